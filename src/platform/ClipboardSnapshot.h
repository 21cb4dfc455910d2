#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QMimeData;

// What a Clipboard held: every format it offered with its bytes, in the order offered. A value:
// a job keeps the user's Clipboard as one and gives exactly it back.
class ClipboardSnapshot final {
public:
    struct Format {
        QString name;
        QByteArray bytes;
        bool operator==(const Format& other) const {
            return name == other.name && bytes == other.bytes;
        }
    };

    ClipboardSnapshot() = default;

    // Returns every format of data, byte for byte. Qt's own picture object is kept only when data
    // holds no picture bytes and the picture is a real one.
    static ClipboardSnapshot of(const QMimeData& data);

    // Returns the formats as Qt data, for a drop, a paste or Qt's Clipboard.
    std::unique_ptr<QMimeData> toMimeData() const;

    void add(const QString& name, const QByteArray& bytes) { m_formats.push_back({name, bytes}); }
    const std::vector<Format>& formats() const { return m_formats; }
    // Qt's picture object, when the formats held one and no picture bytes.
    const QImage& pictureObject() const { return m_picture; }

    // Returns the formats as other programs get them: Qt's picture object, which has no bytes of
    // its own, as a PNG after the others.
    std::vector<Format> withPictureBytes() const;

    // Returns whether it holds nothing at all.
    bool isEmpty() const { return m_formats.empty() && m_picture.isNull(); }
    // Returns how many bytes its formats hold.
    qint64 byteCount() const;

    // Whether the owner gave every format it offered; false when some were given up on (it was
    // too slow, or its list of formats was broken), so giving this back would lose them.
    bool isWhole() const { return m_whole; }
    void setWhole(bool whole) { m_whole = whole; }

    bool operator==(const ClipboardSnapshot& other) const;
    bool operator!=(const ClipboardSnapshot& other) const { return !(*this == other); }

private:
    std::vector<Format> m_formats;
    QImage m_picture;
    bool m_whole = true;
};
