#pragma once

#include <QChar>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// System-wide Ctrl+Alt+letter shortcuts on a Wayland desktop, which no program can grab by
// itself there: each desktop family lends them through its own service (kglobalaccel on KDE,
// sway's bindings, the GlobalShortcuts portal). One small interface over all of them; choosing
// one is ShortcutMechanism's business.
class GlobalShortcuts : public QObject {
    Q_OBJECT
public:
    ~GlobalShortcuts() override;

    // The service behind the shortcuts, for logs and messages ("kglobalaccel", "sway IPC",
    // "GlobalShortcuts portal").
    virtual QString mechanism() const = 0;

    // Registers Ctrl+Alt+letter (A to Z in either case, or a digit) under id (ASCII letters,
    // digits, '-', '_' and '.'), replacing what id had; description names it in the desktop's
    // shortcut settings. Returns an empty text when the shortcut is in force, or why not (a bad
    // id or letter, another program holds the keys, the service refused or did not answer).
    QString registerShortcut(const QString& id, QChar letter, const QString& description);
    // Gives id's shortcut back to the desktop; harmless when id has none.
    void unregisterShortcut(const QString& id);
    // Returns the ids in force, sorted.
    QStringList registered() const { return m_letters.keys(); }

    // Returns why that id and letter cannot be registered anywhere, or an empty text.
    static QString invalidShortcut(const QString& id, QChar letter);
    // Returns the keys as the user reads them: "Ctrl+Alt+P".
    static QString keysText(QChar letter);

Q_SIGNALS:
    // The shortcut of id went down; services that act only on the release never tell this.
    void activated(const QString& id);
    // The shortcut of id was let go: the moment to act, since Wayland tells nobody which keys
    // are still held.
    void released(const QString& id);

protected:
    // Asks the service for the keys of a valid id and letter; returns an empty text, or why not.
    virtual QString bind(const QString& id, QChar letter, const QString& description) = 0;
    // Gives back what bind() took for id.
    virtual void unbind(const QString& id) = 0;

    // Tell the signals, for ids in force only.
    void tellActivated(const QString& id);
    void tellReleased(const QString& id);

private:
    QMap<QString, QChar> m_letters; // the ids in force and their letters
};
