#pragma once

#include "core/Controls.h"
#include "core/SingletonWindow.h"

#include <QLabel>
#include <QLineEdit>

class Session;
namespace Shortcuts {
struct Function;
}

// "Set System-Wide Keyboard Shortcuts": one field and one "Okay" button per shortcut. A letter
// is compared with the other two, kept in its file and put into force at once.
class KeyboardShortcutWindow final : public SingletonWindow<KeyboardShortcutWindow> {
    Q_OBJECT
public:
    KeyboardShortcutWindow();

    QLabel* StaticText1;
    Separator* Separator6;
    QLabel* StaticText2;
    QLineEdit* PrintKeyboardShortcutEditField;
    QPushButton* PrintShortcutOKPushButton;
    Separator* Separator2;
    QLabel* StaticText3;
    QLineEdit* ClipboardToPrintBoardEditField;
    QPushButton* SaveClipToPrintOKPushButton;
    Separator* Separator1;
    QLabel* StaticText4;
    QLineEdit* CMKeyBoardShortcutEditField;
    QPushButton* CMShortcutOKPushButtonPushButton;

    // The letter each function had when the user last pressed the mouse button in its field.
    QString OldPrintLetter;
    QString OldShowHideLetter;
    QString OldSaveLetter;

    // Returns the field of a function.
    QLineEdit* field(const Shortcuts::Function& function) const;

    // A new run: the letters and commands are the session's.
    static void install(Session& session);

    // The start-up step, a second after the palette opened: registers the shortcuts.
    static void registerAtLaunch();

protected:
    void Open() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void okay(const Shortcuts::Function& function);
    QString& oldValue(const Shortcuts::Function& function);
};
