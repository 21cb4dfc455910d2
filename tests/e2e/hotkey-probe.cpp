// Registers Ctrl+Alt+<letter> as the application's hot-key control does and reports on
// standard output what happens: "registration: <result>" once, then "released: <key code>"
// for every HotKeyReleased. With "window" it also shows a window that reports the text of
// every key it gets as "window key: <text>". Runs until it is ended.
#include "platform/Backends.h"
#include "platform/GlobalHotKey.h"
#include "platform/HotKeys.h"
#include "platform/KeyCodes.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QRasterWindow>
#include <cstdio>

namespace {

const char* nameOf(HotKeyResult result) {
    switch (result) {
    case HotKeyResult::Registered:
        return "Registered";
    case HotKeyResult::HeldElsewhere:
        return "HeldElsewhere";
    case HotKeyResult::Unavailable:
        break;
    }
    return "Unavailable";
}

class KeyWindow final : public QRasterWindow {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        std::printf("window key: %s\n", qPrintable(event->text()));
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    installHotKeys(hotKeysForPlatform());
    const QStringList arguments = QGuiApplication::arguments();
    const char letter = arguments.size() > 1 ? arguments.at(1).at(0).toLatin1() : 'p';

    GlobalHotKey control(QStringLiteral("GlobalHotKey1"));
    QObject::connect(&control, &GlobalHotKey::HotKeyReleased, [](int keyCode) {
        std::printf("released: %d\n", keyCode);
        std::fflush(stdout);
    });
    control.UnregisterHotkey();
    control.RegisterHotKey(QStringLiteral("Test"), QStringLiteral("Print"),
                           KeyCodes::forLetter(letter),
                           GlobalHotKey::GetControlKeyValue() + GlobalHotKey::GetOptionKeyValue());
    std::printf("registration: %s\n", nameOf(control.registration()));
    std::fflush(stdout);

    KeyWindow window;
    if (arguments.contains(QStringLiteral("window"))) {
        window.resize(200, 100);
        window.show();
    }
    return app.exec();
}
