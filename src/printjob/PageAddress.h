#pragma once

#include <QString>

class AppWindow;
class ClipboardLoan;

// The address of the web page that material came from, for the stamps of the browsers'
// material.
namespace PageAddress {

// Returns the address of the page that material from browser came from: attached, when the
// browser named it in the material itself; else the address the browser copies from its
// address bar, which it is brought forward for when the user went elsewhere meanwhile (and the
// user's application after). That copy goes through the Clipboard, which loan holds. Returns a
// null text when the browser could not be asked or did not answer.
QString of(const AppWindow& browser, const QString& attached, ClipboardLoan& loan);

// The same for material that borrows the Clipboard only for this: it is borrowed only when the
// address bar must be asked. A Clipboard that cannot be kept aside gives a null text.
QString of(const AppWindow& browser, const QString& attached);

} // namespace PageAddress
