#pragma once

#include <QString>

// Text comparisons of the application ignore the case of letters: creator codes, settings
// values, the repeat test of a print job, shortcut letters.
inline bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
