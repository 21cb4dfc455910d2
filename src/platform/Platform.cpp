#include "Platform.h"

#include <QWidget>
#include <QWindow>

#include "Backends.h"
#include "Desktop.h"
#include "HotKeys.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>

namespace {

bool g_helpTags = true;
int g_helpTagSwitchError = 0;

// Swallows tool-tip events while help tags are off.
class HelpTagFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip && !g_helpTags)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

void substituteFonts() {
    // The stored styles keep the old desktop's names; show them in installed sans-serif fonts.
    const QStringList installed = QFontDatabase::families();
    QStringList sans;
    for (const char* candidate : {"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans"}) {
        if (installed.contains(QString::fromLatin1(candidate)))
            sans << QString::fromLatin1(candidate);
    }
    if (sans.isEmpty())
        return;
    for (const char* name : {"Geneva", "Lucida Grande", "System", "Helvetica"}) {
        if (!installed.contains(QString::fromLatin1(name)))
            QFont::insertSubstitutions(QString::fromLatin1(name), sans);
    }
}

// The X11 platform's own numbers for the window types it writes.
constexpr int kDockType = 0x4;
constexpr int kUtilityType = 0x20;

void declareWindowType(QWidget& window, int type) {
    window.winId();
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    // The X11 platform reads this property whenever it writes the window's flags. Other
    // platforms ignore it.
    handle->setProperty("_q_xcb_wm_window_type", type);
    const Qt::WindowFlags flags = handle->flags();
    handle->setFlags(flags ^ Qt::WindowTitleHint);
    handle->setFlags(flags);
}

} // namespace

namespace Platform {

void initialize() {
    // Tests install the simulated desktop and keyboard before.
    if (!desktopInstalled())
        installDesktop(desktopForPlatform());
    if (!hotKeysInstalled())
        installHotKeys(hotKeysForPlatform());
    substituteFonts();
    static HelpTagFilter* filter = nullptr;
    if (!filter) {
        filter = new HelpTagFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

void makeUtilityWindow(QWidget& window) {
    declareWindowType(window, kUtilityType);
}

void makeDockWindow(QWidget& window) {
    declareWindowType(window, kDockType);
}

bool helpTagsShown() {
    return g_helpTags;
}

int setHelpTagsShown(bool shown) {
    if (g_helpTagSwitchError != 0)
        return g_helpTagSwitchError;
    g_helpTags = shown;
    return 0;
}

void setHelpTagSwitchFails(int error) {
    g_helpTagSwitchError = error;
}

} // namespace Platform
