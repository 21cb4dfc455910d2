#pragma once

#include "../HotKeys.h"

// A desktop without system-wide key grabs: every registration is refused, and said once.
class GenericHotKeys final : public HotKeys {
protected:
    HotKeyResult grab(int modifiers, int keyCode) override;
    void ungrab(int modifiers, int keyCode) override;
};
