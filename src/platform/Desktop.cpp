#include "Desktop.h"

#include "SameText.h"

#include "Backends.h"
#include "Clipboard.h"
#include "CreatorCodes.h"
#include "SourcePage.h"
#include "Wording.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMimeData>
#include <QUrl>

namespace {
std::unique_ptr<Desktop> g_desktop;
} // namespace

Desktop::~Desktop() = default;

QString Desktop::GetMyCreator() {
    return QStringLiteral("VlRa");
}

void Desktop::runAddressScript(const QString& name) {
    runAddressScript(name, SourcePage::lastAddress());
}

void Desktop::runAddressScript(const QString& name, const QString& attached) {
    // The browser named the source page in the copied or dropped data itself: no keys needed.
    if (!attached.isEmpty()) {
        Clipboard::setText(attached);
        return;
    }
    // Each script asks its own browser, even when the user has gone to another application.
    const QString browser = CreatorCodes::browserOfScript(name);
    if (browser.isEmpty())
        return;
    const QString front = GetFrontProcessCreator();
    const bool elsewhere = !sameText(front, browser);
    if (elsewhere && SetProcessWithCreatorFront(browser) != 0)
        return;
    copyAddressBar();
    if (elsewhere)
        SetProcessWithCreatorFront(front);
}

std::unique_ptr<QMimeData> Desktop::readForeignClipboard(int) {
    return std::unique_ptr<QMimeData>(Clipboard::snapshot());
}

bool Desktop::openDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool Desktop::openAddress(const QUrl& address) {
    return QDesktopServices::openUrl(address);
}

void Desktop::showMessage(const QString& text) {
    presentMessage(Wording::forDesktop(text));
}

bool Desktop::waitUnderWay() const {
    return QApplication::activeModalWidget() != nullptr;
}

Desktop& desktop() {
    if (!g_desktop)
        installDesktopForPlatform();
    return *g_desktop;
}

bool desktopInstalled() {
    return bool(g_desktop);
}

void installDesktop(std::unique_ptr<Desktop> d) {
    g_desktop = std::move(d);
}

void installDesktopForPlatform() {
    installDesktop(desktopForPlatform());
}
