#pragma once

#include "platform/AppWindow.h"

// The window of the application the user works in: where a job returns the user when it ends.
// Vellora's own windows never count.
class UserWindow final {
public:
    const AppWindow& window() const { return m_window; }

    // Makes window the one to return to; Vellora's own windows and none change nothing.
    void remember(const AppWindow& window) {
        if (!window.isNone() && !window.isVellora())
            m_window = window;
    }

private:
    AppWindow m_window;
};
