/*
 * Reads and writes the small settings files through Files, treating anything unexpected as holding
 * no value, and tells the user about failures through desktop() messages. Two pieces of run-wide
 * state shape those messages: g_reported allows at most one write-failure or cannot-keep message
 * per run, and g_refused remembers which non-ordinary files have already been named.
 * resetForNewRun clears both. Positions are four big-endian bytes, one-line values are matched
 * ignoring case against the caller's list, and a letter file holds one printable character.
 */
#include "Settings.h"

#include "platform/SameText.h"

#include "platform/Desktop.h"
#include "platform/Files.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>

namespace Settings {

namespace {

// Shared by written and reportCannotKeep, so whichever speaks first silences the other for the
// rest of the run.
bool g_reported = false;

// A one-line file's first line is short; reading stops long before a huge file's end.
constexpr qint64 kLineBytes = 4096;
// One character takes at most four UTF-8 bytes; a file larger than sixteen bytes is refused by its
// size before any read.
constexpr qint64 kLetterBytes = 16;

// Only the message is once per file; readable refuses such a file on every call.
QSet<QString> g_refused;

// Keeps what follows the last ':', so ":Vellora Resources:Vellora KS" gives "Vellora KS" for the
// messages.
QString nameOf(const QString& file) {
    return file.section(QLatin1Char(':'), -1);
}

bool written(bool ok, const QString& file) {
    if (ok)
        return true;
    const QString cause = Files::lastFailure();
    // The folder's own trouble has its own message; any other cause is told as it is. Either
    // way once per run, as every later write fails alike.
    if (!folderExists() || cause.contains(QLatin1String("permission")) ||
        cause.contains(QLatin1String("cannot be written")) ||
        cause.contains(QLatin1String("folder that holds it"))) {
        reportCannotKeep();
    } else if (!g_reported) {
        g_reported = true;
        desktop().beep();
        desktop().showMessage(
            QStringLiteral("Vellora could not save the setting file \"%1\" in the folder "
                           "\"Vellora Resources\" because %2.  Vellora goes on with the settings "
                           "it has now.")
                .arg(nameOf(file), cause));
    }
    return false;
}

// A settings file that is no ordinary file (a pipe, a device) counts as missing, is never
// opened and is never replaced; the user is told once which file it is.
bool readable(const QString& file) {
    if (Files::kind(file) != Files::Kind::Other)
        return true;
    if (!g_refused.contains(file)) {
        g_refused.insert(file);
        desktop().beep();
        const bool folder = QFileInfo(Files::resolve(file)).isDir();
        desktop().showMessage(
            QStringLiteral("Vellora cannot use the setting file \"%1\" in the folder \"Vellora "
                           "Resources\": %2, so Vellora leaves it as it is and uses its standard "
                           "setting.")
                .arg(nameOf(file),
                     folder ? QStringLiteral("a folder is in its place")
                            : QStringLiteral("it is not an ordinary file (a device, a pipe, or a "
                                             "link to one or to nothing)")));
    }
    return false;
}

} // namespace

std::optional<QPoint> readPosition(const QString& file) {
    // A file of any size other than four holds no position, so the read never meets a short or
    // padded file.
    if (!readable(file) || Files::size(file) != 4)
        return std::nullopt;
    const auto bytes = Files::readStart(file, 4);
    if (!bytes || bytes->size() != 4)
        return std::nullopt;
    auto word = [&](int at) {
        const auto hi = static_cast<unsigned char>(bytes->at(at));
        const auto lo = static_cast<unsigned char>(bytes->at(at + 1));
        // Each pair is a big-endian signed number: bytes FF F6 make 0xFFF6, which as qint16 is
        // -10, so positions left of or above the origin survive.
        return static_cast<qint16>(static_cast<quint16>((hi << 8) | lo));
    };
    return QPoint(word(0), word(2));
}

std::optional<QPoint> readPlacement(const QString& file, QSize size) {
    const auto at = readPosition(file);
    if (!at)
        return std::nullopt;
    // Enough of the title bar to grab it with the mouse.
    constexpr int kTitleHeight = 20;
    constexpr int kGrip = 40;
    // The desktop's own screen size at the origin is tried along with every Qt screen, and any one
    // of them showing the title is enough.
    QList<QRect> screens{QRect(QPoint(0, 0), desktop().screenSize())};
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    for (const QRect& screen : screens) {
        const QRect title(*at, QSize(size.width(), kTitleHeight));
        const QRect shown = title.intersected(screen);
        // The 20-pixel strip must lie whole within the screen vertically and show at least 40
        // pixels across, or all of a narrower window. A window 300 wide at (1900,100) on a screen
        // 1920 wide shows 20 pixels, so it is rejected.
        if (at->y() >= screen.top() && shown.height() == kTitleHeight &&
            shown.width() >= std::min(kGrip, size.width()))
            return at;
    }
    return std::nullopt;
}

bool writePosition(const QString& file, QPoint position) {
    QByteArray bytes(4, '\0');
    // Going through qint16 keeps the low 16 bits, so -10 is written as FF F6, the form
    // readPosition decodes.
    const auto left = static_cast<quint16>(static_cast<qint16>(position.x()));
    const auto top = static_cast<quint16>(static_cast<qint16>(position.y()));
    bytes[0] = char(left >> 8);
    bytes[1] = char(left & 0xff);
    bytes[2] = char(top >> 8);
    bytes[3] = char(top & 0xff);
    return written(Files::writeAll(file, bytes), file);
}

std::optional<QString> readValue(const QString& file, const QStringList& values) {
    if (!readable(file))
        return std::nullopt;
    const auto bytes = Files::readStart(file, kLineBytes);
    // A NUL anywhere in the bytes read marks the file as binary, so it holds no value.
    if (!bytes || bytes->contains('\0'))
        return std::nullopt;
    // The line ends at the first LF or CR, whichever comes first, so either terminator reads the
    // same.
    qsizetype end = bytes->indexOf('\n');
    const qsizetype cr = bytes->indexOf('\r');
    if (cr >= 0 && (end < 0 || cr < end))
        end = cr;
    if (end < 0 && bytes->size() == kLineBytes)
        return std::nullopt; // no line end in sight: not one of the short values
    // A shorter file without a terminator is taken whole as its line.
    const QString line = QString::fromUtf8(end < 0 ? *bytes : bytes->left(end));
    for (const QString& value : values) {
        if (sameText(line, value))
            return value;
    }
    return std::nullopt;
}

bool holds(const QString& file, const QString& value) {
    return readValue(file, QStringList{value}).has_value();
}

bool writeValue(const QString& file, const QString& value) {
    // Always ends with LF, which readValue accepts as a terminator.
    return written(Files::writeAll(file, value.toUtf8() + '\n'), file);
}

bool shortcutsEnabled() {
    const auto value =
        readValue(Shortcuts, {QStringLiteral("KsEnabledTrue"), QStringLiteral("KsEnabledFalse")});
    if (value)
        return *value == QLatin1String("KsEnabledTrue");
    // Reached when the file holds neither value: a missing file means off, and every other state,
    // a non-ordinary file included, means on.
    return Files::kind(Shortcuts) != Files::Kind::Missing;
}

std::optional<QString> readLetter(const QString& file) {
    // A non-ordinary file is given -1, so the size check refuses it without opening it.
    const qint64 size = readable(file) ? Files::size(file) : -1;
    if (size < 0 || size > kLetterBytes)
        return std::nullopt;
    const auto bytes = Files::readStart(file, kLetterBytes);
    if (!bytes)
        return std::nullopt;
    const QString text = QString::fromUtf8(*bytes);
    // An empty file is a valid no letter, told apart from nullopt for content that is not a
    // letter.
    if (text.isEmpty())
        return QString();
    // Exactly one UTF-16 unit that is printable and not blank: "p" is kept, while "p\n" and " "
    // are refused.
    if (text.size() != 1 || !text.at(0).isPrint() || text.at(0).isSpace())
        return std::nullopt;
    return text;
}

bool writeLetter(const QString& file, const QString& letter) {
    return written(Files::writeAll(file, letter.toUtf8()), file);
}

bool folderExists() {
    return Files::folderExists(Folder);
}

void reportCannotKeep() {
    if (g_reported)
        return;
    g_reported = true;
    desktop().beep();
    desktop().showMessage(
        QStringLiteral("Vellora cannot keep its settings or the PrintBoard.\r\r"
                       "The folder \"Vellora Resources\" beside Vellora is missing or cannot be "
                       "written to, so your preferences, window positions and PrintBoard will not "
                       "be saved.  Vellora will work with its standard settings until the folder "
                       "is back in place."));
}

void resetForNewRun() {
    g_reported = false;
    g_refused.clear();
}

} // namespace Settings
