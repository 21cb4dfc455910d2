/*
 * Binds Ctrl+Alt+letter in sway for each id, each binding running this program again with "--press
 * ID", and forwards that press as a release. m_chords maps each id to its letter. bind() uses it
 * to refuse a letter already taken, unbind() uses it to find the chord to remove, and the
 * destructor uses it to drop what is left. create() connects to sway before an object exists, so
 * every object has a live socket.
 */
#include "SwayShortcuts.h"

#include "SwayIpc.h"

std::unique_ptr<SwayShortcuts> SwayShortcuts::create(const QString& program, QString* error,
                                                     const QString& socket) {
    std::unique_ptr<SwayIpc> ipc = SwayIpc::connect(socket, error);
    if (!ipc)
        return nullptr;
    return std::unique_ptr<SwayShortcuts>(new SwayShortcuts(std::move(ipc), program));
}

SwayShortcuts::SwayShortcuts(std::unique_ptr<SwayIpc> ipc, const QString& program)
    : m_ipc(std::move(ipc)), m_program(program) {}

SwayShortcuts::~SwayShortcuts() {
    for (const QString& id : registered())
        unbind(id);
}

QString SwayShortcuts::chordOf(QChar letter) {
    return QStringLiteral("ctrl+alt+") + letter.toLower();
}

QString SwayShortcuts::commandOf(const QString& program, const QString& id) {
    // A path holding any of these is refused, not escaped. "/usr/bin/app" with id "copy" gives
    // "'/usr/bin/app' --press copy" wrapped in double quotes.
    for (const QChar c : {QLatin1Char('\''), QLatin1Char('"'), QLatin1Char('\\'), QLatin1Char('$')})
        if (program.contains(c))
            return QString();
    return QStringLiteral("\"'%1' --press %2\"").arg(program, id);
}

QString SwayShortcuts::bind(const QString& id, QChar letter, const QString&) {
    // sway would replace the other binding without a word.
    for (auto it = m_chords.cbegin(); it != m_chords.cend(); ++it)
        if (it.value() == letter)
            return QStringLiteral("%1 is held by this program's \"%2\"")
                .arg(keysText(letter), it.key());
    const QString command = commandOf(m_program, id);
    if (command.isEmpty())
        return QStringLiteral("sway cannot run a program whose path holds a quote, a backslash "
                              "or a '$': %1")
            .arg(m_program);
    const QString why = m_ipc->bindOnRelease(chordOf(letter), command);
    if (!why.isEmpty())
        return QStringLiteral("sway refused %1: %2").arg(keysText(letter), why);
    // Recorded only after sway accepted, so unbind() never removes a chord this object did not
    // add.
    m_chords.insert(id, letter);
    return QString();
}

void SwayShortcuts::unbind(const QString& id) {
    // take() drops the entry before unbinding. An unknown id does nothing, and sway's answer is
    // ignored.
    if (m_chords.contains(id))
        m_ipc->unbindOnRelease(chordOf(m_chords.take(id)));
}

void SwayShortcuts::pressed(const QString& id) {
    tellReleased(id);
}
