#pragma once

#include <QtGlobal>
#include <algorithm>

// How long a Clipboard read waits for the owner: a program that says nothing for silenceMs has
// stopped answering, but one that keeps sending (a large picture rendered slowly) is given up
// to totalMs in all.
struct ReadPatience {
    int silenceMs;
    int totalMs;

    // Returns how long to wait now, given the time since the read began and since the owner last
    // sent anything; 0 when it is time to give up.
    qint64 waitLeft(qint64 sinceStartMs, qint64 sinceProgressMs) const {
        return std::max<qint64>(
            0, std::min<qint64>(silenceMs - sinceProgressMs, totalMs - sinceStartMs));
    }
};
