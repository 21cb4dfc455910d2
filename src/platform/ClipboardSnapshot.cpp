#include "ClipboardSnapshot.h"

#include <QBuffer>
#include <QMimeData>

namespace {
const QString kQtImage = QStringLiteral("application/x-qt-image");
} // namespace

ClipboardSnapshot ClipboardSnapshot::of(const QMimeData& data) {
    ClipboardSnapshot snapshot;
    bool pictureBytes = false;
    const QStringList formats = data.formats();
    for (const QString& f : formats) {
        // Qt's own picture format is an image object, not bytes; it is kept as a picture below.
        if (f == kQtImage)
            continue;
        snapshot.add(f, data.data(f));
        pictureBytes = pictureBytes || f.startsWith(QLatin1String("image/"));
    }
    // Qt offers its picture object beside any picture bytes, decoded from them: the bytes are
    // what was there, and a picture that does not decode would come back as empty pictures.
    if (data.hasImage() && !pictureBytes) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        if (!image.isNull())
            snapshot.m_picture = image;
    }
    return snapshot;
}

std::unique_ptr<QMimeData> ClipboardSnapshot::toMimeData() const {
    auto data = std::make_unique<QMimeData>();
    for (const Format& f : m_formats)
        data->setData(f.name, f.bytes);
    if (!m_picture.isNull())
        data->setImageData(m_picture);
    return data;
}

std::vector<ClipboardSnapshot::Format> ClipboardSnapshot::withPictureBytes() const {
    std::vector<Format> formats = m_formats;
    if (!m_picture.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        m_picture.save(&buffer, "PNG");
        formats.push_back({QStringLiteral("image/png"), png});
    }
    return formats;
}

qint64 ClipboardSnapshot::byteCount() const {
    qint64 bytes = 0;
    for (const Format& f : m_formats)
        bytes += f.bytes.size();
    return bytes;
}

bool ClipboardSnapshot::operator==(const ClipboardSnapshot& other) const {
    return m_formats == other.m_formats && m_picture == other.m_picture;
}
