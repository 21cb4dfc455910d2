#pragma once

#include "GlobalShortcuts.h"

#include <QDBusConnection>
#include <memory>

// Ctrl+Alt+letter through KDE's shortcut service over D-Bus (org.kde.kglobalaccel: inside KWin
// on Plasma 5.27, its own daemon on Plasma 6). No dialog is shown; keys another program holds are
// refused with the holder's name. The shortcuts show as this program's component in the user's
// shortcut settings until they are given back; the letter registered wins over keys those
// settings keep for it, since the program has its own setting for them. Lives on the
// QCoreApplication's thread; the signals come from its event loop.
class KGlobalAccelShortcuts final : public GlobalShortcuts {
    Q_OBJECT
public:
    // Returns the shortcuts of component (its name in kglobalaccel, shown to the user as
    // friendlyName), or nullptr with the reason in error when kglobalaccel is not on bus.
    static std::unique_ptr<KGlobalAccelShortcuts>
    create(const QString& component, const QString& friendlyName, QString* error = nullptr,
           const QDBusConnection& bus = QDBusConnection::sessionBus());
    // Gives every shortcut back.
    ~KGlobalAccelShortcuts() override;

    QString mechanism() const override { return QStringLiteral("kglobalaccel"); }

    // Returns the key code kglobalaccel keeps for Ctrl+Alt+letter (Qt's modifiers and key).
    static int keyCodeOf(QChar letter);

protected:
    QString bind(const QString& id, QChar letter, const QString& description) override;
    void unbind(const QString& id) override;

private Q_SLOTS:
    void onPressed(const QString& component, const QString& id, qlonglong timestamp);
    void onReleased(const QString& component, const QString& id, qlonglong timestamp);

private:
    KGlobalAccelShortcuts(const QDBusConnection& bus, const QString& component,
                          const QString& friendlyName);
    QStringList actionId(const QString& id, const QString& description) const;
    // Returns who holds the key code, as the user reads it, or an empty text.
    QString holderOf(int keyCode);
    void listenToComponent();

    QDBusConnection m_bus;
    QString m_component;
    QString m_friendlyName;
    bool m_listening = false;
};
