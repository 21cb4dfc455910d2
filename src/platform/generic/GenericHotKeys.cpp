/*
 * Refuses every system-wide key grab and warns about it only once, on the first refusal.
 */
#include "GenericHotKeys.h"

#include <QtDebug>

HotKeyResult GenericHotKeys::grab(int, int) {
    static bool told = false;
    if (!told) {
        told = true;
        qWarning("System-wide keyboard shortcuts need an X11 desktop; they are off.");
    }
    return HotKeyResult::Unavailable;
}

void GenericHotKeys::ungrab(int, int) {}
