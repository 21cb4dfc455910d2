/*
 * Keeps the shortcut bookkeeping that every service shares: validation, the map from id to letter
 * and the filter on signals. The bind and unbind of a subclass do the talking to the service.
 * registerShortcut is the only path that adds to the map, and it does so only after bind succeeds.
 */
#include "GlobalShortcuts.h"

GlobalShortcuts::~GlobalShortcuts() = default;

QString GlobalShortcuts::invalidShortcut(const QString& id, QChar letter) {
    if (id.isEmpty())
        return QStringLiteral("a shortcut needs an id");
    // The id travels into a sway command line and kglobalaccel's names: nothing a shell or a
    // path could read otherwise.
    for (const QChar c : id) {
        // Only ASCII counts: "copy-text" passes, "copy text" fails on the space, and a letter
        // outside ASCII fails too.
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.');
        if (!plain)
            return QStringLiteral("the shortcut id \"%1\" may hold only letters, digits, '-', "
                                  "'_' and '.'")
                .arg(id);
    }
    // Lower case is folded up first, so 'p' passes as 'P'; a letter outside ASCII stays outside A
    // to Z and fails.
    const QChar upper = letter.toUpper();
    const bool key = (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z')) ||
                     (upper >= QLatin1Char('0') && upper <= QLatin1Char('9'));
    if (!key)
        return QStringLiteral("Ctrl+Alt+%1 is no letter or digit key").arg(letter);
    return QString();
}

QString GlobalShortcuts::keysText(QChar letter) {
    return QStringLiteral("Ctrl+Alt+") + letter.toUpper();
}

QString GlobalShortcuts::registerShortcut(const QString& id, QChar letter,
                                          const QString& description) {
    const QString invalid = invalidShortcut(id, letter);
    if (!invalid.isEmpty())
        return invalid;
    // The id's old keys are given back before new ones are asked for, so when bind fails the id
    // has none.
    unregisterShortcut(id);
    const QString why = bind(id, letter.toUpper(), description);
    if (why.isEmpty())
        m_letters.insert(id, letter.toUpper());
    return why;
}

void GlobalShortcuts::unregisterShortcut(const QString& id) {
    // unbind is called only for an id that was in force.
    if (m_letters.remove(id) > 0)
        unbind(id);
}

void GlobalShortcuts::tellActivated(const QString& id) {
    if (m_letters.contains(id))
        Q_EMIT activated(id);
}

void GlobalShortcuts::tellReleased(const QString& id) {
    if (m_letters.contains(id))
        Q_EMIT released(id);
}
