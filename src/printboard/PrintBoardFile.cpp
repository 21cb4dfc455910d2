#include "PrintBoardFile.h"

#include "BoardParagraphs.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileLock.h"
#include "platform/Files.h"
#include "platform/Material.h"
#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextCursor>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace PrintBoardFile {

namespace {

// The file as this run last loaded or saved it: a save over anything else would lose another
// program's change.
Files::Identity g_known;
// A file that could not be read and stays where it is: never saved over.
std::optional<Files::Identity> g_untouchable;
QString g_cause;
// The last save was refused because the board would hold more text than the window can show.
bool g_tooLarge = false;
bool g_splices = true;
Bounds g_bounds;

Saved saveLocked(const StyledTextField& field, bool overChanges);

void tell(const QString& message) {
    desktop().beep();
    desktop().showMessage(message);
}

QString because(const QString& cause) {
    return cause.isEmpty() ? QString() : QStringLiteral(" because %1").arg(cause);
}

QString setAsideMessage(const QString& cause, const QString& asideName) {
    return QStringLiteral("The PrintBoard file could not be read%1, so Vellora has kept it as "
                          "\"%2\" in the folder \"Vellora Resources\" and started a new "
                          "PrintBoard.  Nothing of the old file has been changed.")
        .arg(because(cause), asideName);
}

QString leftAloneMessage(const QString& cause, const QString& renameCause) {
    return QStringLiteral("The PrintBoard file could not be read%1, and Vellora could not set it "
                          "aside either (%2).  Nothing was changed; the PrintBoard opens empty "
                          "and will not be saved over the file.")
        .arg(because(cause), renameCause);
}

// Returns whether a board of this many characters of text is more than the window can show, and
// then says so as the failure's cause.
bool tooLargeToWrite(qsizetype characters) {
    if (characters <= g_bounds.board)
        return false;
    g_cause = QStringLiteral("it would then hold ") + moreTextThanShown(characters);
    g_tooLarge = true;
    return true;
}

QString tooLargeMessage(qsizetype characters, const QString& asideName) {
    return QStringLiteral("The PrintBoard file holds %1, so Vellora has kept it as \"%2\" in the "
                          "folder \"Vellora Resources\" and started a new PrintBoard.  Nothing of "
                          "the old file has been changed; a web browser opens it, so that you can "
                          "copy what you want to keep from it.")
        .arg(moreTextThanShown(characters), asideName);
}

const QString kNotOrdinary = QStringLiteral(
    "The PrintBoard file \"PrintBoard\" in the folder \"Vellora Resources\" is not an ordinary "
    "file (a folder, a device, a pipe, or a link to one or to nothing), so Vellora leaves it as it "
    "is.  The PrintBoard opens empty and will not be saved over it.");

// Renames the board aside as "PrintBoard (why <date>)"; returns the new name, or nothing with
// *cause set.
std::optional<QString> renameAside(const QString& path, const QString& why, QString* cause) {
    const QString aside =
        path +
        QStringLiteral(" (%1 %2)")
            .arg(why, Clock::current().now().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
    if (QFileInfo::exists(aside)) {
        *cause =
            QStringLiteral("a file named \"%1\" is already there").arg(QFileInfo(aside).fileName());
        return std::nullopt;
    }
    // Not QFile::rename, which copies when renaming fails and would leave two files.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) !=
        0) {
        *cause = errno == EACCES || errno == EPERM || errno == EROFS
                     ? QStringLiteral("the folder \"Vellora Resources\" cannot be written to")
                     : QString::fromLocal8Bit(strerror(errno));
        return std::nullopt;
    }
    return QFileInfo(aside).fileName();
}

// Appending to a board read only at its two ends: the head the board field writes, and the last
// paragraph, which the entry may join. That paragraph is loaded into board, the entry pasted
// after it, and what board then writes after its head replaces the paragraph in the file, so
// the file reads as if the whole board had been loaded, added to and saved. Nothing when the
// file is not one this can add to so (written by another field, ending in a list or a table,
// unreadable); the caller then loads the whole board.
std::optional<Saved> splice(StyledTextField& board,
                            const std::function<void(StyledTextField&)>& pasteEntry) {
    const Files::Identity before = Files::identity(Settings::PrintBoard);
    if (!before.exists || Files::kind(Settings::PrintBoard) != Files::Kind::Regular ||
        (g_untouchable && before == *g_untouchable) || !folderExists() ||
        before.size > StyledTextField::kMaxFileBytes)
        return std::nullopt;
    board.SetText(QString());
    const QString empty = StyledHtml::fromDocument(*board.document());
    static const QRegularExpression bodyTag(QStringLiteral("<body[^>]*>"));
    const auto body = bodyTag.match(empty);
    if (!body.hasMatch())
        return std::nullopt;
    const QByteArray head = empty.left(body.capturedEnd()).toUtf8();
    const QByteArray end = QByteArrayLiteral("</body></html>");
    if (Files::readStart(Settings::PrintBoard, head.size()) != head)
        return std::nullopt;
    // The last paragraph, a child of the body: no list, table or rule after its start.
    static const QRegularExpression lastParagraph(
        QStringLiteral("\n<p [^>]*>((?!</?(p|li|ul|ol|table|tr|td|th|hr|div|h[1-6]|pre|blockquote)"
                       "\\b).)*</p></body></html>$"),
        QRegularExpression::DotMatchesEverythingOption);
    std::optional<QByteArray> tail;
    for (qint64 reach = 64 * 1024;; reach *= 4) {
        tail = Files::readEnd(Settings::PrintBoard, reach);
        if (!tail || !tail->endsWith(end))
            return std::nullopt;
        if (tail->lastIndexOf("\n<p ") >= 0 || reach >= before.size)
            break;
    }
    const qsizetype from = tail->lastIndexOf("\n<p ");
    if (from < 0)
        return std::nullopt;
    const QString paragraph = QString::fromUtf8(tail->mid(from));
    // A load gives the first paragraph the format of the field's empty one: a paragraph of no
    // consequence goes first, so that the last one keeps its own.
    const QString first = QStringLiteral("\n<p>-</p>");
    if (!lastParagraph.match(paragraph).hasMatch() ||
        !board.LoadHtml(QString::fromUtf8(head) + first + paragraph, 0, 0))
        return std::nullopt;
    board.SetSelection(board.GetTextLength(), board.GetTextLength());
    pasteEntry(board);
    // The entry has left its field: from here on it is written or the board stays as it was.
    const QByteArray written = StyledHtml::fromDocument(*board.document()).toUtf8();
    const qint64 keep = before.size - (tail->size() - from);
    const qsizetype firstEnd = written.indexOf("</p>", head.size());
    if (!written.startsWith(head) || firstEnd < 0) {
        g_cause = QStringLiteral("its beginning changed while it was being written");
        return Saved::Failed;
    }
    const QByteArray newTail = written.mid(firstEnd + 4);
    // Every character takes a byte at least: only a file that large needs counting.
    qsizetype characters = BoardParagraphs::textCharacters(newTail.constData(), newTail.size());
    if (keep + characters > g_bounds.board) {
        const std::optional<QByteArray> kept = Files::readStart(Settings::PrintBoard, keep);
        if (!kept || kept->size() != keep) {
            g_cause = Files::lastFailure();
            return Saved::Failed;
        }
        characters += BoardParagraphs::bodyCharacters(*kept);
    }
    if (tooLargeToWrite(characters))
        return Saved::Failed;
    if (!Files::replaceTail(Settings::PrintBoard, keep, newTail)) {
        g_cause = Files::lastFailure();
        return Saved::Failed;
    }
    g_known = Files::identity(Settings::PrintBoard);
    return Saved::Done;
}

} // namespace

bool exists() {
    return Files::exists(Settings::PrintBoard);
}

bool folderExists() {
    return Settings::folderExists();
}

Loaded load(StyledTextField& field) {
    const Files::Kind kind = Files::kind(Settings::PrintBoard);
    if (kind == Files::Kind::Missing) {
        g_known = Files::identity(Settings::PrintBoard);
        return Loaded::Missing;
    }
    const Files::Identity before = Files::identity(Settings::PrintBoard);
    if (kind == Files::Kind::Other) {
        g_untouchable = before;
        tell(kNotOrdinary);
        return Loaded::Refused;
    }
    // A board the window cannot take is no board to load, here or there.
    const std::optional<QByteArray> bytes =
        Files::readAll(Settings::PrintBoard, StyledTextField::kMaxFileBytes);
    const qsizetype characters = bytes ? BoardParagraphs::bodyCharacters(*bytes) : 0;
    const bool tooLarge = characters > g_bounds.board;
    const bool readOnly = field.ReadOnly();
    field.SetReadOnly(false);
    const bool loaded = !tooLarge && field.LoadFile(Settings::PrintBoard, 0, field.GetTextLength());
    const QString cause = tooLarge ? QStringLiteral("it holds ") + moreTextThanShown(characters)
                                   : Files::lastFailure();
    field.SetReadOnly(readOnly);
    if (loaded) {
        g_known = before;
        return Loaded::Whole;
    }
    QString renameCause;
    if (const auto aside = renameAside(
            Files::resolve(Settings::PrintBoard),
            tooLarge ? QStringLiteral("too large") : QStringLiteral("unreadable"), &renameCause)) {
        g_known = Files::identity(Settings::PrintBoard);
        tell(tooLarge ? tooLargeMessage(characters, *aside) : setAsideMessage(cause, *aside));
        return Loaded::SetAside;
    }
    g_untouchable = before;
    tell(leftAloneMessage(cause, renameCause));
    return Loaded::Refused;
}

std::optional<BoardSlices> readInSlices() {
    const Files::Identity before = Files::identity(Settings::PrintBoard);
    if (!before.exists || before.size > StyledTextField::kMaxFileBytes ||
        Files::kind(Settings::PrintBoard) != Files::Kind::Regular ||
        (g_untouchable && before == *g_untouchable))
        return std::nullopt;
    std::optional<QByteArray> bytes =
        Files::readAll(Settings::PrintBoard, StyledTextField::kMaxFileBytes);
    // What the whole load would refuse is left to it, with its message.
    // Every character takes a byte at least: only a file that large needs counting.
    if (!bytes || !StyledHtml::isWholeDocument(*bytes, nullptr) ||
        (bytes->size() > g_bounds.board &&
         BoardParagraphs::bodyCharacters(*bytes) > g_bounds.board))
        return std::nullopt;
    std::optional<BoardSlices> slices = sliced(std::move(*bytes));
    if (!slices)
        return std::nullopt;
    g_known = before;
    return slices;
}

std::optional<BoardSlices> sliced(QByteArray bytes) {
    std::optional<BoardSlices> slices = BoardSlices::cut(std::move(bytes), g_bounds.slice);
    if (!slices || (slices->count() < 2 && !slices->brokeParagraphs()))
        return std::nullopt;
    return slices;
}

Files::Identity knownVersion() {
    return g_known;
}

void setKnownVersion(const Files::Identity& version) {
    g_known = version;
}

std::optional<QString> setAside(const QString& relativePath, const QString& why, QString* cause) {
    return renameAside(Files::resolve(relativePath), why, cause);
}

void setBounds(const Bounds& bounds) {
    g_bounds = bounds;
}

const Bounds& bounds() {
    return g_bounds;
}

Saved appendEntry(StyledTextField& board, const std::function<void(StyledTextField&)>& pasteEntry) {
    g_cause.clear();
    g_tooLarge = false;
    // Another copy's append or save between the read and the write here would be lost.
    const FileLock lock(Settings::PrintBoard, FileLock::kWaitMs);
    if (!lock.locked()) {
        g_cause = lock.failure();
        return Saved::Failed;
    }
    // A one-line clipping of megabytes would be one paragraph the window lays out whole.
    const auto pasteAndBreak = [&pasteEntry](StyledTextField& into) {
        const int from = into.SelStart();
        pasteEntry(into);
        BoardParagraphs::breakLong(*into.document(), from, g_bounds.slice.paragraph);
    };
    if (const auto spliced = g_splices ? splice(board, pasteAndBreak) : std::nullopt)
        return *spliced;
    board.SetText(QString());
    load(board);
    board.SetSelection(board.GetTextLength(), board.GetTextLength());
    pasteAndBreak(board);
    return saveLocked(board, false);
}

Saved appendEntry(const QTextDocument& entry) {
    // The board is read into a field of its own, which lives only for the append.
    StyledTextField board(QStringLiteral("board"), QStringLiteral("Lucida Grande"), 12);
    board.makeWorkingField();
    return appendEntry(board, [&entry](StyledTextField& into) {
        QTextCursor at = into.textCursor();
        Material::insertDocument(at, entry);
        into.setTextCursor(at);
    });
}

void setSplices(bool splices) {
    g_splices = splices;
}

Saved save(const StyledTextField& field, bool overChanges) {
    g_cause.clear();
    g_tooLarge = false;
    // The check for another copy's change and the write are one step for the other copies.
    const FileLock lock(Settings::PrintBoard, FileLock::kWaitMs);
    if (!lock.locked()) {
        g_cause = lock.failure();
        return Saved::Failed;
    }
    return saveLocked(field, overChanges);
}

namespace {

Saved saveLocked(const StyledTextField& field, bool overChanges) {
    const Files::Identity now = Files::identity(Settings::PrintBoard);
    if (g_untouchable && now.exists && now == *g_untouchable) {
        g_cause = QStringLiteral("the PrintBoard file there cannot be used and is left as it "
                                 "is");
        return Saved::Failed;
    }
    if (!overChanges && now != g_known) {
        g_cause = QStringLiteral("another program changed the PrintBoard file meanwhile");
        return Saved::ChangedOnDisk;
    }
    if (!folderExists()) {
        g_cause = QStringLiteral("the folder \"Vellora Resources\" beside Vellora is missing");
        return Saved::Failed;
    }
    const QByteArray bytes = StyledHtml::fromDocument(*field.document()).toUtf8();
    if (bytes.size() > g_bounds.board && tooLargeToWrite(BoardParagraphs::bodyCharacters(bytes)))
        return Saved::Failed;
    if (!Files::writeAll(Settings::PrintBoard, bytes)) {
        g_cause = Files::lastFailure();
        return Saved::Failed;
    }
    g_known = Files::identity(Settings::PrintBoard);
    return Saved::Done;
}

} // namespace

QString moreTextThanShown(qsizetype characters) {
    QLocale english(QLocale::English);
    english.setNumberOptions(QLocale::DefaultNumberOptions);
    return QStringLiteral("%1 characters of text, more than the %2 the PrintBoard can show")
        .arg(english.toString(characters), english.toString(g_bounds.board));
}

QString failureCause() {
    return g_cause;
}

QString notSavedMessage(const QString& consequence) {
    QString message = QStringLiteral("The PrintBoard could not be saved%1, so %2")
                          .arg(because(g_cause), consequence);
    if (g_tooLarge)
        message += QStringLiteral("\r\rPlease remove from the PrintBoard what you no longer need, "
                                  "then try again.");
    else if (g_cause.contains(QLatin1String("folder")) ||
             g_cause.contains(QLatin1String("permission")))
        message += QStringLiteral("\r\rPlease make sure the folder \"Vellora Resources\" beside "
                                  "Vellora is in place and can be written to, then try again.");
    return message;
}

void resetForNewRun() {
    g_known = Files::Identity{};
    g_untouchable.reset();
    g_cause.clear();
    // A save that was killed leaves its temporary file ("PrintBoard.XXXXXX", or "PrintBoard
    // (unsaved changes).XXXXXX" of the copy of unsaved changes) beside the board; it is no board
    // and nothing else will ever remove it. Another copy's save in progress has one too, and
    // holds the lock meanwhile: its files are left alone. A killed copy's lock file goes with
    // this lock.
    const FileLock lock(Settings::PrintBoard, 0);
    if (!lock.locked())
        return;
    const QDir folder(Files::resolve(Settings::Folder));
    static const QRegularExpression temporary(
        QStringLiteral("^PrintBoard( \\(unsaved changes\\))?\\.[A-Za-z0-9]{6}$"));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (temporary.match(name).hasMatch())
            Files::remove(Settings::Folder + QLatin1Char(':') + name);
    }
}

} // namespace PrintBoardFile
