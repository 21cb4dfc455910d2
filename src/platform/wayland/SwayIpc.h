#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>
#include <memory>
#include <vector>

// A client of sway's IPC socket ($SWAYSOCK, i3's message framing): commands on windows, the
// window tree, and system-wide key bindings added and removed at run time. sway gives a normal
// window what Qt cannot ask for on Wayland (floating, sticky, a place on the screen).
class SwayIpc final {
public:
    // sway's message types in use.
    enum MessageType : quint32 { RunCommand = 0, GetTree = 4, GetVersion = 7 };

    struct Reply {
        bool ok = false; // a reply arrived in time
        QByteArray payload;
    };

    struct Window {
        qint64 id = 0;
        QString appId; // empty for an XWayland window
        qint64 pid = 0;
        QString name;
        bool focused = false;
        bool floating = false;
        QRect rect; // the window's content on the screen, below its title bar if it has one
    };

    // Connects to the socket at path (empty: $SWAYSOCK); nullptr, with the reason in error,
    // when there is none or it does not answer.
    static std::unique_ptr<SwayIpc> connect(const QString& path = {}, QString* error = nullptr);
    ~SwayIpc();

    // Sends one message and returns its reply; not ok when none came within timeoutMs (the
    // connection is then closed, since a late reply would answer the next message).
    Reply request(quint32 type, const QByteArray& payload, int timeoutMs = 2000);
    // Runs sway commands ("[pid=42] floating enable, sticky enable"); returns an empty text, or
    // the first error sway reported.
    QString run(const QString& commands, int timeoutMs = 2000);
    // Returns the windows of the tree (all workspaces), or none when sway did not answer.
    std::vector<Window> windows(int timeoutMs = 2000);
    // Adds a binding that runs command (through sway's shell: give it no user data) when the
    // chord ("ctrl+alt+p") is released; returns an empty text, or why sway refused it. An
    // earlier binding of the same chord is replaced, as sway does.
    QString bindOnRelease(const QString& chord, const QString& command);
    // Removes that binding; returns an empty text, or why sway refused.
    QString unbindOnRelease(const QString& chord);

    // The message as sent on the socket: "i3-ipc", length and type in the machine's byte order,
    // the payload.
    static QByteArray frame(quint32 type, const QByteArray& payload);
    // Returns the payload length of a reply header (14 bytes), or -1 when it is no header.
    static qint64 payloadLength(const QByteArray& header);
    // Returns an empty text when every command of a RUN_COMMAND reply succeeded, else the first
    // error; a reply that is no JSON list is an error too.
    static QString commandError(const QByteArray& reply);
    // Returns the windows of a GET_TREE reply: the nodes with an app_id or a pid, floating ones
    // included.
    static std::vector<Window> windowsOfTree(const QByteArray& tree);

private:
    explicit SwayIpc(int fd);
    int m_fd;
};
