#include "OwnWindowsOnTop.h"

#include "PlasmaShellWindow.h"
#include "SwayIpc.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <unistd.h>

namespace {

// How often and how far apart a window sway does not show yet is looked for again.
constexpr int kSwayTries = 40;
constexpr int kSwayRetryMs = 50;

// A palette: a top-level window of ours that must never take the focus.
bool isPalette(const QObject* watched) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget && widget->isWindow() &&
           widget->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

} // namespace

std::unique_ptr<OwnWindowsOnTop> OwnWindowsOnTop::install(bool plasmaShell) {
    std::unique_ptr<SwayIpc> sway = plasmaShell ? nullptr : SwayIpc::connect();
    if (!plasmaShell && !sway)
        return nullptr;
    std::unique_ptr<OwnWindowsOnTop> watcher(new OwnWindowsOnTop(plasmaShell, std::move(sway)));
    qApp->installEventFilter(watcher.get());
    return watcher;
}

OwnWindowsOnTop::OwnWindowsOnTop(bool plasmaShell, std::unique_ptr<SwayIpc> sway)
    : m_plasmaShell(plasmaShell), m_sway(std::move(sway)) {}

OwnWindowsOnTop::~OwnWindowsOnTop() {
    if (qApp)
        qApp->removeEventFilter(this);
}

QString OwnWindowsOnTop::way() const {
    return m_plasmaShell ? QStringLiteral("plasma shell") : QStringLiteral("sway IPC");
}

bool OwnWindowsOnTop::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() != QEvent::Show && event->type() != QEvent::Move) || !isPalette(watched))
        return false;
    auto* window = static_cast<QWidget*>(watched);
    QPointer<QWidget> guard(window);
    if (event->type() == QEvent::Show) {
        // The surface is made while the window shows; give it its role once Qt has sent it.
        QTimer::singleShot(0, this, [this, guard] {
            if (guard && guard->isVisible())
                onTop(*guard);
        });
    } else if (window->isVisible()) {
        place(*window);
    }
    return false;
}

void OwnWindowsOnTop::onTop(QWidget& window, int tries) {
    if (m_plasmaShell) {
        std::shared_ptr<PlasmaShellWindow> shell = PlasmaShellWindow::attach(window.windowHandle());
        if (!shell)
            return;
        shell->setRole(PlasmaShellWindow::Role::Panel);
        shell->setPanelTakesFocus(false);
        shell->setSkipTaskbar(true);
        shell->setSkipSwitcher(true);
        m_shells.insert(&window, shell);
        connect(&window, &QObject::destroyed, this, [this, w = &window] { m_shells.remove(w); });
    } else {
        m_swayIds.remove(&window);
        const qint64 id = swayIdOf(window);
        if (!id) {
            // sway shows the window once Qt has answered its first configure, from the event
            // loop: look again a moment later.
            if (tries < kSwayTries) {
                QPointer<QWidget> guard(&window);
                QTimer::singleShot(kSwayRetryMs, this, [this, guard, tries] {
                    if (guard && guard->isVisible())
                        onTop(*guard, tries + 1);
                });
            }
            return;
        }
        m_swayIds.insert(&window, id);
        connect(&window, &QObject::destroyed, this, [this, w = &window] { m_swayIds.remove(w); });
        m_sway->run(
            QStringLiteral("[con_id=%1] floating enable, sticky enable, border none").arg(id));
    }
    place(window);
}

void OwnWindowsOnTop::place(QWidget& window) {
    const QPoint topLeft = window.frameGeometry().topLeft();
    if (m_plasmaShell) {
        if (const auto shell = m_shells.value(&window)) {
            shell->setPosition(topLeft);
            shell->sync(500);
        }
        return;
    }
    if (const qint64 id = m_swayIds.value(&window))
        m_sway->run(QStringLiteral("[con_id=%1] move position %2 %3")
                        .arg(id)
                        .arg(topLeft.x())
                        .arg(topLeft.y()));
}

qint64 OwnWindowsOnTop::swayIdOf(const QWidget& window) {
    for (const SwayIpc::Window& w : m_sway->windows()) {
        if (w.pid == getpid() && w.name == window.windowTitle())
            return w.id;
    }
    return 0;
}
