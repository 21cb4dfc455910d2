/*
 * Returns the four registered file types from a function-local static vector, built on the first
 * call and shared by reference afterwards. Only the text type has an extension; the others hold an
 * empty QString.
 */
#include "FileTypes.h"

namespace FileTypes {

const std::vector<FileType>& all() {
    static const std::vector<FileType> types = {
        {QStringLiteral("text"), QStringLiteral("????"), QStringLiteral("TEXT"),
         QStringLiteral(".txt")},
        {QStringLiteral("text clipping"), QStringLiteral("drag"), QStringLiteral("clpt"),
         QString()},
        {QStringLiteral("MyPrefs"), QStringLiteral("ttxt"), QStringLiteral("TEXT"), QString()},
        {QStringLiteral("VelloraPreferences"), QStringLiteral("ttxt"), QStringLiteral("TEXT"),
         QString()},
    };
    return types;
}

} // namespace FileTypes
