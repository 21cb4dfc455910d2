#include "KeyChords.h"

namespace KeyChords {

QList<KeyChord> copy(WindowKind kind) {
    if (kind == WindowKind::Terminal)
        return {{{QStringLiteral("Control_L"), QStringLiteral("Shift_L"), QStringLiteral("c")}}};
    return {{{QStringLiteral("Control_L"), QStringLiteral("c")}}};
}

QList<KeyChord> copyAddress() {
    return {{{QStringLiteral("Control_L"), QStringLiteral("l")}},
            {{QStringLiteral("Control_L"), QStringLiteral("c")}},
            {{QStringLiteral("Escape")}}};
}

} // namespace KeyChords
