#pragma once

#include "AppIdentity.h"

#include <QString>

// A window of an application as the desktop names it: a job keeps the one in front to bring
// that very window back when it ends, and asks it what the application is (a terminal, a
// browser, Vellora itself). A value; the default one is no window.
class AppWindow final {
public:
    AppWindow() = default;
    // id is the desktop's own name for the window (0 where it has none), creator the
    // application's code (AppIdentity).
    AppWindow(quint64 id, const QString& creator, bool terminal = false)
        : m_id(id), m_creator(creator), m_terminal(terminal) {}

    quint64 id() const { return m_id; }
    const QString& creator() const { return m_creator; }

    // Returns whether this names no window at all.
    bool isNone() const { return m_creator.isEmpty(); }
    // Returns whether the window is one of this application's own.
    bool isVellora() const;
    // Returns whether the application is a terminal emulator (its copy command differs).
    bool isTerminal() const { return m_terminal; }
    AppIdentity::Browser browser() const { return AppIdentity::browserOf(m_creator); }

    bool operator==(const AppWindow& other) const {
        return m_id == other.m_id && m_creator == other.m_creator;
    }
    bool operator!=(const AppWindow& other) const { return !(*this == other); }

private:
    quint64 m_id = 0;
    QString m_creator;
    bool m_terminal = false;
};
