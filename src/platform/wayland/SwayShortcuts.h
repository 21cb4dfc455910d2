#pragma once

#include "GlobalShortcuts.h"

#include <memory>

class SwayIpc;

// Ctrl+Alt+letter as sway bindings added over its IPC socket. sway runs a command when the keys
// are let go, so the binding runs this program again with "--press ID" (the running copy hears
// of it from that one); activated() is never told, released() when pressed() is called.
class SwayShortcuts final : public GlobalShortcuts {
    Q_OBJECT
public:
    // Returns the shortcuts that run program (an absolute path) over sway's socket at socket
    // (empty: $SWAYSOCK); nullptr, with the reason in error, when sway does not answer there.
    static std::unique_ptr<SwayShortcuts> create(const QString& program, QString* error = nullptr,
                                                 const QString& socket = {});
    // Removes every binding.
    ~SwayShortcuts() override;

    QString mechanism() const override { return QStringLiteral("sway IPC"); }

    // Tells that the binding of id ran (its "--press ID" reached this program): emits
    // released(id) when id is in force.
    void pressed(const QString& id);

    // Returns sway's name of Ctrl+Alt+letter: "ctrl+alt+p".
    static QString chordOf(QChar letter);
    // Returns what a binding gives sway's exec: the program quoted for the shell, "--press" and
    // the id, all in double quotes, which sway's parser takes away once before it keeps the
    // binding. An empty text for a program whose path holds a quote, a backslash or a '$',
    // which sway's parser would change.
    static QString commandOf(const QString& program, const QString& id);

protected:
    QString bind(const QString& id, QChar letter, const QString& description) override;
    void unbind(const QString& id) override;

private:
    SwayShortcuts(std::unique_ptr<SwayIpc> ipc, const QString& program);

    std::unique_ptr<SwayIpc> m_ipc;
    QString m_program;
    QMap<QString, QChar> m_chords; // the letter each id is bound to
};
