#include "FuzzSupport.h"

#include "dropintake/DragItem.h"
#include "platform/Clipboard.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// HTML that another program (a web page) leaves on the Clipboard without plain text, read for
// its text as a print job reads the user's Clipboard and as a drop is read. Nothing it names is
// ever opened. The current folder here is the scratch folder: a FIFO in it, "pipe", would block
// the read for good (a timeout), the dictionary's /dev/zero would be read until memory runs out,
// and "secret.png" beside them is watched, so that opening it fails at once.
namespace {

int g_watch = -1;

bool secretOpened() {
    bool any = false;
    alignas(inotify_event) char events[4096];
    while (g_watch >= 0 && ::read(g_watch, events, sizeof events) > 0)
        any = true;
    return any;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::start(argc, argv);
    const QString folder = FuzzSupport::folder();
    if (!QDir::setCurrent(folder) ||
        ::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe")).constData(), 0600) != 0)
        FuzzSupport::fail("cannot make the FIFO in the scratch folder");
    const QString secret = FuzzSupport::writeInput(
        reinterpret_cast<const uint8_t*>("\x89PNG\r\n\x1a\n"), 8, QStringLiteral("secret.png"));
    g_watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (g_watch < 0 ||
        inotify_add_watch(g_watch, QFile::encodeName(secret).constData(), IN_OPEN | IN_ACCESS) < 0)
        FuzzSupport::fail("cannot watch the scratch folder's file");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QMimeData mime;
    mime.setHtml(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    const bool offers = MimeText::offersText(mime);
    const QString text = MimeText::textIn(mime);
    if (offers == text.trimmed().isEmpty())
        FuzzSupport::fail("the Clipboard offers text it does not give, or gives text it does not "
                          "offer");
    if (text.contains(QChar::ObjectReplacementCharacter) || text.contains(QLatin1Char('\n')))
        FuzzSupport::fail("the Clipboard's text holds a picture's placeholder or an LF");
    const DragItem dropped = DragItem::from(mime);
    if (!dropped.hasText || (offers && dropped.text != text))
        FuzzSupport::fail("a drop of the HTML reads other text than the Clipboard");
    if (secretOpened())
        FuzzSupport::fail("a file that the HTML names was opened");
    return 0;
}
