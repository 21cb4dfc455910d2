/*
 * Reads the page address and link address that browsers attach to copied or dragged data, decoding
 * their bytes as UTF-16 or UTF-8; note stores what addressIn finds in one file-level text, which
 * lastAddress returns and forget empties.
 */
#include "SourcePage.h"

#include <QMimeData>
#include <QUrl>

namespace {

QString g_last;

// Firefox writes its own formats in UTF-16; Chromium in UTF-8.
QString decode(const QByteArray& bytes) {
    // An even byte count whose second byte is NUL is read as UTF-16: the bytes "h", NUL, "t", NUL
    // give "ht".
    if (bytes.size() >= 2 && bytes.size() % 2 == 0 && bytes.at(1) == '\0') {
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                  bytes.size() / 2);
    }
    return QString::fromUtf8(bytes);
}

} // namespace

namespace SourcePage {

QString addressIn(const QMimeData& data) {
    for (const char* format : {"text/x-moz-url-priv", "chromium/x-source-url"}) {
        const QString name = QString::fromLatin1(format);
        if (!data.hasFormat(name))
            continue;
        QString address = decode(data.data(name)).section(QLatin1Char('\n'), 0, 0).trimmed();
        address.remove(QChar(0));
        const QUrl url(address, QUrl::TolerantMode);
        // A text without a scheme is not taken as an address, and the next format is tried.
        if (url.isValid() && !url.scheme().isEmpty())
            return address;
    }
    return QString();
}

QString linkIn(const QMimeData& data) {
    for (const char* format : {"text/x-moz-url", "_NETSCAPE_URL"}) {
        const QByteArray bytes = data.data(QString::fromLatin1(format));
        if (!bytes.isEmpty())
            return decode(bytes).section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    return QString();
}

void note(const QMimeData& data) {
    // Overwritten on every call, so data that names no page empties it.
    g_last = addressIn(data);
}

QString lastAddress() {
    return g_last;
}

void forget() {
    g_last.clear();
}

} // namespace SourcePage
