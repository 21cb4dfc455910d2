/*
 * Gives the Desktop defaults that work through Qt alone: the clipboard through the Clipboard
 * helper, documents and addresses through QDesktopServices, and messages through the subclass's
 * presentMessage. The one desktop for the run is held here, and installDesktop must set it before
 * desktop() is called.
 */
#include "Desktop.h"

#include "Clipboard.h"
#include "Wording.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMimeData>
#include <QUrl>

namespace {
// Owns the installed desktop; installing another one destroys the one before.
std::unique_ptr<Desktop> g_desktop;
} // namespace

Desktop::~Desktop() = default;

DesktopAbilities Desktop::abilities() const {
    DesktopAbilities all;
    all.session = QStringLiteral("X11");
    // By default every ability is claimed, as on X11.
    all.seesFrontWindow = all.bringsWindowBack = all.postsCopyKeys = all.readsClipboard = true;
    all.keepsClipboardAfterQuit = all.keepsPaletteOnTop = true;
    return all;
}

bool Desktop::servesClipboardItself() const {
    return false;
}

bool Desktop::serveClipboard(const ClipboardSnapshot&) {
    return false;
}

bool Desktop::servingClipboard() const {
    return false;
}

// The time limit is not used here: Qt's clipboard is read directly, so a snapshot is always
// returned.
std::optional<ClipboardSnapshot> Desktop::readClipboard(int) {
    return ClipboardSnapshot::of(*Clipboard::mimeData());
}

bool Desktop::writeClipboard(const ClipboardSnapshot& snapshot) {
    Clipboard::setMimeData(snapshot.toMimeData().release());
    return true;
}

quint64 Desktop::clipboardChanges() {
    return Clipboard::changesByOthers();
}

bool Desktop::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool Desktop::openAddress(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

void Desktop::showMessage(const QString& text) {
    // The text is put into this desktop's wording before the subclass shows it.
    presentMessage(Wording::forDesktop(text));
}

bool Desktop::waitUnderWay() const {
    // By default only a Qt modal widget counts as a wait; a subclass can also count its own waits.
    return QApplication::activeModalWidget() != nullptr;
}

bool Desktop::keepsWindowsOnScreen() const {
    return false;
}

Desktop& desktop() {
    Q_ASSERT_X(g_desktop, "desktop()", "used before the platform's start-up installed one");
    return *g_desktop;
}

bool desktopInstalled() {
    return bool(g_desktop);
}

void installDesktop(std::unique_ptr<Desktop> d) {
    g_desktop = std::move(d);
}
