/*
 * Tests MimeText::copyOf, which copies clipboard mime data, and the KeeperPayload block encoding.
 * ForeignClipboard mimics Qt's view of another program's Clipboard: it reports an extra image
 * format that is decoded from the PNG bytes on request. The copy must hold exactly the raw
 * formats, whether the PNG is valid or cut short. The payload test round-trips names and bytes,
 * including NUL bytes and an empty value. It then checks that decode rejects damaged blocks and
 * leaves its output untouched.
 */
#include "platform/Clipboard.h"
#include "platform/KeeperPayload.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// Another program's Clipboard as Qt presents it: beside the picture bytes it offers its own
// picture object, decoded from those bytes on request.
class ForeignClipboard final : public QMimeData {
public:
    explicit ForeignClipboard(std::map<QString, QByteArray> formats)
        : m_formats(std::move(formats)) {}

    QStringList formats() const override {
        QStringList out;
        for (const auto& [name, bytes] : m_formats)
            out << name;
        // Reported beside the raw formats but with no bytes in m_formats; retrieveData builds it
        // from image/png.
        out << QStringLiteral("application/x-qt-image");
        return out;
    }

protected:
    // A cut-short PNG decodes to a null QImage. Any other format is looked up, and an unknown one
    // gives an empty QVariant.
    QVariant retrieveData(const QString& format, QMetaType) const override {
        if (format == QLatin1String("application/x-qt-image")) {
            QImage image;
            image.loadFromData(m_formats.at(QStringLiteral("image/png")));
            return image;
        }
        const auto it = m_formats.find(format);
        return it == m_formats.end() ? QVariant() : QVariant(it->second);
    }

private:
    std::map<QString, QByteArray> m_formats;
};

// Reads every format the object lists, so a map compare catches any format that was added, dropped
// or changed.
std::map<QString, QByteArray> formatsOf(const QMimeData& data) {
    std::map<QString, QByteArray> out;
    const QStringList formats = data.formats();
    for (const QString& f : formats)
        out[f] = data.data(f);
    return out;
}

// A real 3 by 2 PNG, encoded in memory.
QByteArray png() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(MimeTextCopyOf, GivesBackOnlyThePictureBytesThatWereThere) {
    // Runs once with a valid PNG and once with a truncated one.
    for (const QByteArray& picture : {png(), QByteArray("\x89PNG but cut short", 18)}) {
        const std::map<QString, QByteArray> offered = {
            {QStringLiteral("image/png"), picture},
            {QStringLiteral("text/plain"), QByteArray("caption")}};
        const ForeignClipboard foreign(offered);
        const std::unique_ptr<QMimeData> copy(MimeText::copyOf(foreign));
        // The whole map must match: the decoded-image format must not show up in the copy, and
        // image/png must keep its original bytes.
        EXPECT_EQ(formatsOf(*copy), offered);
    }
}

// When the picture exists only as an image object with no raw bytes, the copy must still carry a
// picture of the same size.
TEST(MimeTextCopyOf, KeepsAPictureThatIsOnlyAnImageObject) {
    QMimeData ours;
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ours.setImageData(image);
    const std::unique_ptr<QMimeData> copy(MimeText::copyOf(ours));
    EXPECT_EQ(MimeText::pictureIn(*copy).size(), QSize(5, 4));
}

} // namespace

namespace {

TEST(KeeperPayload, CarriesEveryFormatByteForByteAndRefusesAnythingElse) {
    const std::vector<KeeperPayload::Format> formats = {
        {"text/plain", "caf\xc3\xa9\n"},
        {"image/png", std::string("\x89PNG\0\x01", 6)},
        {"application/x-empty", ""}};
    // The encoded block must decode back to the same names and bytes, in the same order.
    const std::string block = KeeperPayload::encode(formats);
    std::vector<KeeperPayload::Format> read;
    ASSERT_TRUE(KeeperPayload::decode(block, read));
    ASSERT_EQ(read.size(), formats.size());
    for (size_t i = 0; i < formats.size(); ++i) {
        EXPECT_EQ(read[i].name, formats[i].name);
        EXPECT_EQ(read[i].bytes, formats[i].bytes);
    }
    // Cut short anywhere, longer than it says, or not a payload at all.
    for (const std::string& bad :
         {block.substr(0, block.size() - 1), block + "x",
          std::string("VLKEEP1\n\xff\xff\xff\xff\xff\xff\xff\xff", 16), std::string("garbage")}) {
        // On failure, decode must leave the vector as it was: one entry, neither cleared nor
        // partly filled.
        std::vector<KeeperPayload::Format> untouched{{"kept", "as it was"}};
        EXPECT_FALSE(KeeperPayload::decode(bad, untouched));
        EXPECT_EQ(untouched.size(), 1u);
    }
}

} // namespace
