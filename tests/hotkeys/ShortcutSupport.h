#pragma once

#include "VelloraTest.h"

#include "app/Startup.h"
#include "core/SingletonWindow.h"
#include "platform/Files.h"
#include "platform/GlobalHotKey.h"
#include "platform/KeyCodes.h"
#include "platform/Wording.h"
#include "settings/Settings.h"

#include <QFile>

// A run whose letter files and shortcuts preference are set before it starts, with helpers to
// read the files and to ask which combinations the application holds.
class ShortcutTest : public VelloraTest {
protected:
    static constexpr const char* kMissing = "<missing>";

    // Starts a fresh run with these letter files (kMissing: no file) and the shortcuts
    // preference, and lets the start-up step register the shortcuts.
    void startWith(const char* print, const char* display, const char* save, bool enabled) {
        WindowRegistry::destroyAll();
        put(Settings::PrintingHotkey, print);
        put(Settings::DisplayHotkey, display);
        put(Settings::SaveHotkey, save);
        put(Settings::Shortcuts, enabled ? "KsEnabledTrue\n" : "KsEnabledFalse\n");
        restartVellora();
        settle();
    }

    static void put(const QString& name, const char* bytes) {
        QFile f(Files::resolve(name));
        if (QByteArray(bytes) == kMissing) {
            f.remove();
            return;
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray file(const QString& name) {
        QFile f(Files::resolve(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(kMissing);
    }

    static int ctrlAlt() {
        return GlobalHotKey::GetControlKeyValue() + GlobalHotKey::GetOptionKeyValue();
    }
    // Returns whether Ctrl+Alt+letter is the application's now.
    bool holds(char letter) { return keys().grabbed(ctrlAlt(), KeyCodes::forLetter(letter)); }
    // The letters of a..z whose combination the application holds.
    QString heldLetters() {
        QString held;
        for (char c = 'a'; c <= 'z'; ++c) {
            if (holds(c))
                held += QLatin1Char(c);
        }
        return held;
    }

    static QString shown(const QString& text) { return Wording::forDesktop(text); }
};
