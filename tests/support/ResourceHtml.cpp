/*
 * Supplies the HTML forms that name a file as a resource, and builds one document per form holding
 * four spellings of that file's address. OpenWatch and CurrentFolder are scoped helpers for the
 * tests that use those documents: the watch is set up before the HTML is handled and asked
 * afterwards, and the current folder is switched for as long as the bare name must resolve to the
 * test's folder.
 */
#include "ResourceHtml.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace ResourceHtml {

const std::vector<Form>& forms() {
    // A function-local static, built on the first call and kept until exit, so every caller and
    // every parameterised test sees the same rows in the same order.
    static const std::vector<Form> all = {
        {"BodyBackground", "<body background=\"%1\">x</body>", true},
        {"QtBackground", "<qt background='%1'>x</qt>", true},
        {"TableBackground", "<table background=%1><tr><td>x</td></tr></table>", true},
        {"RowBackground", "<table><tr background=\"%1\"><td>x</td></tr></table>", true},
        {"CellBackground", "<table><tr><td background=\"%1\">x</td></tr></table>", true},
        {"HeaderCellBackground", "<table><tr><th background=\"%1\">x</th></tr></table>", true},
        {"CssBackgroundImage", "<p style=\"background-image:url(%1)\">x</p>", true},
        {"CssBackgroundImageQuoted", "<span style=\"background-image: url('%1')\">x</span>", true},
        {"CssBackground", "<p style=\"background:url(%1)\">x</p>", true},
        {"CssBackgroundShorthand",
         "<table><tr><td style=\"background: #ffe url(&quot;%1&quot;) no-repeat\">x</td></tr>"
         "</table>",
         true},
        {"CssTableBackground",
         "<table style=\"background-image:url(%1)\"><tr><td>x</td></tr></table>", true},
        {"StyleBlockBackground", "<style>p { background-image: url(%1) }</style><p>x</p>", true},
        {"StyleBlockBodyBackground",
         "<style>body { background: url(\"%1\") }</style><body>x</body>", true},
        {"StyleImport", "<style>@import url(%1);</style><p>x</p>", true},
        {"StyleImportString", "<style>@import \"%1\" screen;</style><p>x</p>", true},
        {"LinkedStyleSheet",
         "<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></link><p>x</p>", true},
        {"LinkedStyleSheetWithoutType", "<link rel=stylesheet href=\"%1\"></link><p>x</p>", false},
        {"ListStyleImage", "<ul style=\"list-style-image:url(%1)\"><li>x</li></ul>", false},
        {"ListStyleShorthand", "<ul style=\"list-style: url(%1) disc\"><li>x</li></ul>", false},
        {"Picture", "<img src=\"%1\">x", false},
        {"PictureSrcset", "<img srcset=\"%1 2x\" alt=\"\">x", false},
        {"ImageInput", "<input type=image src=\"%1\">x", false},
        {"OtherElements",
         "<object data=\"%1\"></object><embed src=\"%1\"><video poster=\"%1\" src=\"%1\">"
         "</video><audio src=\"%1\"></audio><iframe src=\"%1\"></iframe><script src=\"%1\">"
         "</script><svg><image href=\"%1\"/></svg>x",
         false},
        {"OtherCss",
         "<style>@font-face { font-family: f; src: url(%1) } p { cursor: url(%1), auto }</style>"
         "<p style=\"border-image:url(%1) 30; content:url(%1); mask-image:url(%1)\">x</p>",
         false},
    };
    return all;
}

QString naming(const Form& form, const QString& folder, const QString& name) {
    const QString path = folder + QLatin1Char('/') + name;
    QString encoded = path;
    // Only this third spelling is changed; the other two keep their slashes.
    encoded.replace(QLatin1Char('/'), QStringLiteral("&#47;"));
    QString html;
    for (const QString& address : {path, QStringLiteral("file://") + path, encoded, QString(name)})
        html += QString::fromUtf8(form.html).arg(address);
    return html;
}

} // namespace ResourceHtml

OpenWatch::OpenWatch(const QString& path) {
    // IN_NONBLOCK keeps opened() from waiting when no event is queued. If either call fails,
    // m_watch stays negative and valid() reports false.
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
}

OpenWatch::~OpenWatch() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool OpenWatch::opened() {
    bool any = false;
    // Each read takes as many queued events as fit; their contents are never looked at, since any
    // event counts.
    alignas(inotify_event) char events[4096];
    // Reading until the non-blocking descriptor has nothing left empties the queue, so the next
    // call reports only opens that happen after this one.
    while (m_fd >= 0 && ::read(m_fd, events, sizeof events) > 0)
        any = true;
    return any;
}

// The previous folder is taken in the initialiser list, before the switch, so the destructor can
// put it back.
CurrentFolder::CurrentFolder(const QString& folder) : m_before(QDir::currentPath()) {
    QDir::setCurrent(folder);
}

CurrentFolder::~CurrentFolder() {
    QDir::setCurrent(m_before);
}
