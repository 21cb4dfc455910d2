#pragma once

#include <QString>
#include <ostream>
#include <vector>

// HTML that names a file in each way HTML and CSS can name a resource, for the tests that
// check no route of HTML into the program ever opens it.
namespace ResourceHtml {

struct Form {
    const char* name; // the test's name
    const char* html; // %1 stands for the file's address; the HTML's text is "x"
    // Whether Qt's own importer opens the file when nothing stops it: the rows that would
    // catch a route that parses without the program's safe document.
    bool readByQt;
};

inline void PrintTo(const Form& form, std::ostream* os) {
    *os << form.name;
}

// Every form: the background attributes, the CSS properties and rules, style sheets linked
// and imported, and pictures and other elements a browser would load.
const std::vector<Form>& forms();

// Returns the form's HTML once for each spelling of the address of the file called name in
// folder: the path, a file: URL, the path with its slashes as character references, and the
// bare name, which Qt resolves against the current folder (make it folder for the test).
QString naming(const Form& form, const QString& folder, const QString& name);

} // namespace ResourceHtml

// Tells whether a file was opened since the watch began, by this or any other process
// (inotify), without touching the file.
class OpenWatch final {
public:
    explicit OpenWatch(const QString& path);
    ~OpenWatch();
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Returns whether the watch could be set up.
    bool valid() const { return m_watch >= 0; }

    // Returns whether the file was opened or read since the watch began or the last call.
    bool opened();

private:
    int m_fd = -1;
    int m_watch = -1;
};

// The current folder, switched for the life of the object: Qt resolves a relative address
// against it.
class CurrentFolder final {
public:
    explicit CurrentFolder(const QString& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString m_before;
};
