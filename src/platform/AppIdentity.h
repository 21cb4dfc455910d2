#pragma once

#include <QString>

// How this desktop names applications: by a short code of the application, its creator code,
// kept in this form because stored files and the rules of the jobs (which browser, which file
// manager) are written with them. The code of an application is its window class in lower
// case, but for three families of applications that get fixed codes.
namespace AppIdentity {

constexpr const char* kVellora = "VlRa";        // this application
constexpr const char* kWebKitBrowsers = "sfri"; // GNOME Web, Chromium, Google Chrome
constexpr const char* kFirefox = "MOZB";        // the Firefox family
constexpr const char* kFileManager = "MACS";    // the desktop's file manager

// The browsers that name the page their material came from.
enum class Browser { None, WebKit, Firefox };

// Returns the creator code of an application by its window class (X11's WM_CLASS name and
// class, or a Wayland app_id as both): a fixed code for the browser and file-manager families,
// otherwise the class in lower case; an empty text when both are empty.
QString creatorFor(const QString& name, const QString& windowClass);

// Returns the browser family of a creator code (in any case of letters), or None.
Browser browserOf(const QString& creator);

// Returns whether the window class is a terminal emulator, whose copy shortcut is Ctrl+Shift+C.
bool isTerminal(const QString& name, const QString& windowClass);

} // namespace AppIdentity
