#include "PressCommand.h"

#include "core/Vellora1.h"
#include "hotkeys/ShortcutReleases.h"

#include <QPushButton>

namespace PressCommand {

const QStringList& names() {
    static const QStringList all = {
        QStringLiteral("no-stamp"),        QStringLiteral("date-stamp"),
        QStringLiteral("date-note"),       QStringLiteral("save-to-printboard"),
        QStringLiteral("print-clipboard"), QStringLiteral("clear-clipboard"),
        QStringLiteral("open-printboard"), QStringLiteral("show-hide")};
    return all;
}

bool isCommand(const QString& name) {
    return names().contains(name);
}

bool isShortcut(const QString& name) {
    static const QString prefix = QStringLiteral("ctrl-alt-");
    if (name.size() != prefix.size() + 1 || !name.startsWith(prefix))
        return false;
    const QChar key = name.back();
    return (key >= QLatin1Char('a') && key <= QLatin1Char('z')) ||
           (key >= QLatin1Char('0') && key <= QLatin1Char('9'));
}

QString refusal(const QString& name) {
    if (isCommand(name) || isShortcut(name))
        return QString();
    return QStringLiteral("unknown command '%1' for --press; the commands are: %2")
        .arg(name, names().join(QStringLiteral(", ")));
}

void performPressedCommandStub(const QString& name) {
    Vellora1& main = Vellora1::instance();
    QPushButton* const buttons[] = {main.VLPrintOneCopyNoStamp,
                                    main.VLPrintOneCopy,
                                    main.PrintOneCopyWNote,
                                    main.ClipboardToPrintBoardPushButton,
                                    main.PrintClipboardPushButton,
                                    main.ClearClipboardPushButton,
                                    main.PushButton1};
    const int index = int(names().indexOf(name));
    if (index >= 0 && index < int(std::size(buttons)))
        buttons[index]->click();
    else if (name == QLatin1String("show-hide"))
        ShortcutReleases::displayReleased();
}

} // namespace PressCommand
