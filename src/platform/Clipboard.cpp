#include "Clipboard.h"

#include "Desktop.h"
#include "SourcePage.h"
#include "StyledHtml.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>

namespace {

// The last object this application handed to the Clipboard, to tell our content from others'.
QPointer<QMimeData> g_ours;

QClipboard* board() {
    return QGuiApplication::clipboard();
}

// Whether the Clipboard is reached through the desktop: on Wayland Qt's own reaches it only from
// a window with the keyboard focus, and believes it owns a Clipboard the compositor refused it.
bool throughDesktop() {
    return desktopInstalled() && desktop().servesClipboardItself();
}

// What the desktop serves for us, and the last content read from another program through it.
std::unique_ptr<QMimeData>& served() {
    static std::unique_ptr<QMimeData> data;
    return data;
}
std::unique_ptr<QMimeData>& lastRead() {
    static std::unique_ptr<QMimeData> data;
    return data;
}

void put(QMimeData* data) {
    g_ours = data;
    if (throughDesktop()) {
        served().reset(data);
        desktop().serveClipboard(ClipboardSnapshot::of(*data));
        return;
    }
    board()->setMimeData(data);
}

} // namespace

namespace Clipboard {

bool offersText() {
    return MimeText::offersText(*mimeData());
}

bool offersPicture() {
    return !MimeText::pictureIn(*mimeData()).isNull();
}

QString text() {
    return MimeText::textIn(*mimeData());
}

QImage picture() {
    return MimeText::pictureIn(*mimeData());
}

void setText(const QString& text) {
    auto* d = new QMimeData;
    d->setText(MimeText::toDesktop(text));
    put(d);
}

void setPicture(const QImage& picture) {
    auto* d = new QMimeData;
    d->setImageData(picture);
    put(d);
}

void setMimeData(QMimeData* data) {
    put(data);
}

const QMimeData* mimeData() {
    static QMimeData empty;
    if (throughDesktop()) {
        if (g_ours && desktop().servingClipboard())
            return g_ours;
        if (!board()->ownsClipboard()) {
            const std::optional<ClipboardSnapshot> read = desktop().readClipboard(kReadMs);
            lastRead() = read ? read->toMimeData() : std::make_unique<QMimeData>();
            return lastRead().get();
        }
    }
    const QMimeData* d = board()->mimeData();
    return d ? d : &empty;
}

QMimeData* snapshot() {
    return MimeText::copyOf(*mimeData());
}

std::optional<ClipboardSnapshot> snapshotWithin(int ms) {
    // Our own content is at hand; asking the X server for it would only wait on ourselves.
    if (heldByUs())
        return ClipboardSnapshot::of(*mimeData());
    return desktop().readClipboard(ms);
}

void release() {}

quint64 changesByOthers() {
    static quint64 changes = 0;
    static const bool counting = [] {
        QObject::connect(board(), &QClipboard::changed, board(), [](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard && !heldByUs())
                ++changes;
        });
        return true;
    }();
    Q_UNUSED(counting);
    return changes;
}

bool heldByUs() {
    if (throughDesktop() && g_ours && desktop().servingClipboard())
        return true;
    // A copy in one of our own fields or message boxes goes straight to Qt, not through put().
    if (board()->ownsClipboard())
        return true;
    const QMimeData* d = board()->mimeData();
    return d && g_ours && d == g_ours.data();
}

} // namespace Clipboard

namespace MimeText {

QString toInternal(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

QString toDesktop(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMimeData* copyOf(const QMimeData& data) {
    auto* copy = new QMimeData;
    const QStringList formats = data.formats();
    bool pictureBytes = false;
    for (const QString& f : formats) {
        // Qt's own picture format is an image object, not bytes; it is copied as a picture below.
        if (f == QLatin1String("application/x-qt-image"))
            continue;
        copy->setData(f, data.data(f));
        pictureBytes = pictureBytes || f.startsWith(QLatin1String("image/"));
    }
    // Qt offers its picture object beside any picture bytes, decoded from them: the bytes are
    // what was there, and a picture that does not decode would come back as empty pictures.
    if (data.hasImage() && !pictureBytes) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        if (!image.isNull())
            copy->setImageData(image);
    }
    return copy;
}

namespace {

// The characters of styled text that comes without plain text; pictures do not count. A print
// job reads them from the user's own Clipboard, whatever a web page left there.
QString htmlCharacters(const QMimeData& d) {
    return d.hasHtml() ? StyledHtml::plainTextOf(d.html()) : QString();
}

bool hasPlainText(const QMimeData& d) {
    return d.hasFormat(QStringLiteral("text/plain")) ||
           d.hasFormat(QStringLiteral("text/plain;charset=utf-8"));
}

} // namespace

bool offersText(const QMimeData& data) {
    return hasPlainText(data) || !htmlCharacters(data).trimmed().isEmpty();
}

QString textIn(const QMimeData& data) {
    if (hasPlainText(data))
        return toInternal(data.text());
    const QString text = htmlCharacters(data);
    return text.trimmed().isEmpty() ? QString() : toInternal(text);
}

QImage pictureIn(const QMimeData& data) {
    if (data.hasImage()) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        if (!image.isNull())
            return image;
    }
    for (const char* format : {"image/png", "image/jpeg", "image/bmp", "image/gif"}) {
        const QString name = QString::fromLatin1(format);
        if (data.hasFormat(name)) {
            QImage image;
            if (image.loadFromData(data.data(name)))
                return image;
        }
    }
    return QImage();
}

} // namespace MimeText
