/*
 * Caches the --press command names from Commands once and checks names against them or against the
 * "ctrl-alt-" shortcut form. perform() triggers the matching action and does nothing for an
 * unknown name.
 */
#include "PressCommand.h"

#include "core/Commands.h"

#include <QAction>

namespace PressCommand {

const QStringList& names() {
    static const QStringList all = Commands::pressNames();
    return all;
}

bool isCommand(const QString& name) {
    return names().contains(name);
}

bool isShortcut(const QString& name) {
    static const QString prefix = QStringLiteral("ctrl-alt-");
    // "ctrl-alt-p" and "ctrl-alt-7" pass; "ctrl-alt-P" and "ctrl-alt-pp" do not.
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

void perform(const Commands& commands, const QString& name) {
    if (QAction* command = commands.byPressName(name))
        command->trigger();
}

} // namespace PressCommand
