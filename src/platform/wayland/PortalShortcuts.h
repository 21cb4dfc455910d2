#pragma once

#include "GlobalShortcuts.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QHash>
#include <QVariantMap>
#include <functional>
#include <memory>

class QDBusMessage;

// Ctrl+Alt+letter through the desktop's GlobalShortcuts portal (org.freedesktop.portal.Desktop),
// whatever backend answers it: GNOME from 48, Plasma 6, Hyprland. The backend may ask the user
// first, or bind nothing (Plasma 5.27 opens its shortcut settings instead and binds none), so a
// registration says what the portal answered. Lives on the QCoreApplication's thread; its waits
// handle this object's own signals only, and activations come from the event loop.
class PortalShortcuts final : public GlobalShortcuts {
    Q_OBJECT
public:
    // Opens a shortcuts session with the portal on bus; nullptr, with the reason in error, when
    // the portal has no GlobalShortcuts or did not open one within answerMs. A program outside a
    // sandbox is named appId (a desktop file's name without .desktop) where the portal can be
    // told (its host registry, from xdg-desktop-portal 1.19); each answer is waited for at most
    // answerMs, and a backend that asks the user takes longer.
    static std::unique_ptr<PortalShortcuts>
    create(const QString& appId, QString* error = nullptr,
           const QDBusConnection& bus = QDBusConnection::sessionBus(), int answerMs = 5000);
    // Closes the session, which gives every shortcut back.
    ~PortalShortcuts() override;

    QString mechanism() const override { return QStringLiteral("GlobalShortcuts portal"); }

    // Returns the portal's version of GlobalShortcuts on bus, or 0 when it offers none.
    static uint portalVersion(const QDBusConnection& bus = QDBusConnection::sessionBus());
    // Returns the trigger the portal is offered for Ctrl+Alt+letter, in the shortcuts spec's
    // terms: "CTRL+ALT+p".
    static QString triggerOf(QChar letter);
    // Returns the path of the Request a call made with token answers on, for a connection of
    // that unique name (":1.42" and "t" give .../request/1_42/t).
    static QString requestPath(const QString& uniqueName, const QString& token);

    // The portal's answer to a request.
    struct Answer {
        bool came = false;
        uint response = 2; // 0 done, 1 cancelled by the user, 2 refused
        QVariantMap results;
    };

protected:
    QString bind(const QString& id, QChar letter, const QString& description) override;
    void unbind(const QString& id) override;

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap& results, const QDBusMessage& message);
    void onActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                     const QVariantMap& options);
    void onDeactivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                       const QVariantMap& options);

private:
    struct Wanted {
        QChar letter;
        QString description;
    };

    PortalShortcuts(const QDBusConnection& bus, int answerMs);
    // Calls a method of the portal whose options (its last argument) get a handle token, and
    // waits for the Request's answer.
    Answer ask(const QString& method, QVariantList arguments);
    QString openSession();
    void closeSession();
    // Binds every wanted shortcut in the session; returns why id is not bound, or an empty text.
    QString bindAll(const QString& id);

    QDBusConnection m_bus;
    int m_answerMs;
    int m_tokens = 0;
    QString m_session;
    QHash<QString, Wanted> m_wanted;
    QHash<QString, Answer> m_answers; // by Request path
};
