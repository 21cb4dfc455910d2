#pragma once

#include "core/SingletonWindow.h"

class GlobalHotKey;
namespace Shortcuts {
struct Function;
}

// The window the user never sees that holds the three system-wide hot keys: each new instance
// registers them with the letters as they stand, and closing it gives them back.
class ShortcutKeys final : public SingletonWindow<ShortcutKeys> {
    Q_OBJECT
public:
    ShortcutKeys();

    GlobalHotKey* GlobalHotKey1;
    GlobalHotKey* GlobalHotKey3;
    GlobalHotKey* GlobalHotKeySave;

    // Returns the control of a function.
    GlobalHotKey* control(const Shortcuts::Function& function) const;

    // The hot-key refresh: a fresh instance registers all three with the letters now in force.
    // Then tells the user of every combination another program holds that they have not been
    // told of in this run, and of justSet's again, since the user has just chosen it.
    static void refresh(const Shortcuts::Function* justSet = nullptr);

    // A new run: nothing has been told yet.
    static void resetForNewRun();

protected:
    void Open() override;
    void Close() override;
    void showEvent(QShowEvent* event) override;
};
