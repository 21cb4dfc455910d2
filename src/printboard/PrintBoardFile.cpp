#include "PrintBoardFile.h"

#include "BoardEnd.h"
#include "BoardParagraphs.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileLock.h"
#include "platform/Files.h"
#include "platform/Material.h"
#include "platform/Memory.h"
#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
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
// The last append loaded the whole board.
bool g_loadedWhole = false;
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

// The font under which the file's head has its body read: the text of the paragraph first
// loaded after the head has what the head gives it. What the head leaves open is given values no
// text has, so that a text of the entry that has such a property writes it, and reads back the
// same in whatever field the board is loaded.
QFont headFont(const QTextDocument& loaded) {
    QFont open(QStringLiteral("Vellora: no family"));
    open.setPointSizeF(0.25);
    open.setWeight(QFont::Weight(1));
    const QTextBlock first = loaded.begin();
    const QTextCharFormat given =
        first.begin().atEnd() ? first.charFormat() : first.begin().fragment().charFormat();
    return given.font().resolve(open);
}

// A file the field wrote (its own mark in the head) is read at its two ends only: its head and
// its end from the last paragraph that begins a line, as one document, when that end is whole
// in itself (its tags pair up; a paragraph in a table is followed by the table's end and is not
// one). The field writes only whole documents whose tags pair up. Nothing otherwise.
std::optional<QByteArray> endOfFieldFile(qint64 size) {
    const std::optional<QByteArray> start = Files::readStart(Settings::PrintBoard, 64 * 1024);
    if (!start || !start->contains("<meta name=\"qrichtext\""))
        return std::nullopt;
    const qsizetype bodyTag = start->indexOf("<body");
    const qsizetype headEnd = bodyTag < 0 ? -1 : start->indexOf('>', bodyTag);
    if (headEnd < 0)
        return std::nullopt;
    for (qint64 reach = 64 * 1024;; reach *= 4) {
        const std::optional<QByteArray> tail = Files::readEnd(Settings::PrintBoard, reach);
        if (!tail)
            return std::nullopt;
        const qsizetype from = tail->lastIndexOf("\n<p ");
        // The end read must begin after the head.
        if (from >= 0 && size - tail->size() + from > headEnd) {
            QByteArray ends = start->left(headEnd + 1) + tail->mid(from);
            if (BoardEnd::find(ends))
                return ends;
        }
        if (reach >= size)
            return std::nullopt;
    }
}

// Gives the text from..to of document, paragraph marks with it, what it lacks of font: the text
// an entry brings without a font of its own takes the field's, as it would in a board loaded
// whole, not that of the head it is written under.
void fillFont(QTextDocument& document, int from, int to, const QFont& font) {
    const auto lacking = [&font](const QTextCharFormat& format) {
        QTextCharFormat fill;
        if (!format.hasProperty(QTextFormat::FontFamilies) &&
            !format.hasProperty(QTextFormat::FontFamily))
            fill.setFontFamilies(font.families());
        if (!format.hasProperty(QTextFormat::FontPointSize) &&
            !format.hasProperty(QTextFormat::FontPixelSize) &&
            !format.hasProperty(QTextFormat::FontSizeAdjustment))
            fill.setFontPointSize(font.pointSizeF());
        if (!format.hasProperty(QTextFormat::FontWeight))
            fill.setFontWeight(font.weight());
        if (!format.hasProperty(QTextFormat::FontItalic))
            fill.setFontItalic(font.italic());
        return fill;
    };
    QTextCursor cursor(&document);
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start >= end)
                continue;
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(lacking(fragment.charFormat()));
        }
        if (block.position() >= from) {
            QTextCharFormat mark = block.charFormat();
            mark.merge(lacking(mark));
            QTextCursor(block).setBlockCharFormat(mark);
        }
    }
}

// Appending to a board by rewriting only its end: the last top-level block of its body
// (BoardEnd) is loaded into board after the file's own head, the entry pasted after it, and what
// board then writes after its first paragraph replaces that block in the file, so the file reads
// as if the whole board had been loaded, added to and saved, whoever wrote it. Nothing when the
// file is not one that loads, or its end cannot be told from its bytes; the caller then loads the
// whole board.
std::optional<Saved> splice(StyledTextField& board,
                            const std::function<void(StyledTextField&)>& pasteEntry) {
    const Files::Identity before = Files::identity(Settings::PrintBoard);
    if (!before.exists || Files::kind(Settings::PrintBoard) != Files::Kind::Regular ||
        (g_untouchable && before == *g_untouchable) || !folderExists() ||
        before.size > StyledTextField::kMaxFileBytes)
        return std::nullopt;
    std::optional<QByteArray> file = endOfFieldFile(before.size);
    if (!file) {
        file = Files::readAll(Settings::PrintBoard, StyledTextField::kMaxFileBytes);
        if (!file || !StyledHtml::isWholeDocument(*file, nullptr))
            return std::nullopt;
    }
    const std::optional<BoardEnd> end = BoardEnd::find(*file);
    if (!end)
        return std::nullopt;
    // What is left out of a file read at its two ends lies before the block: it is kept.
    const qint64 skipped = before.size - file->size();
    // A load gives the first paragraph the format of the field's empty one: a paragraph of no
    // consequence goes first, so that the last block keeps its own.
    // Blanks after the body's end tag join its last paragraph as they do in the whole file.
    const QString ending =
        QString::fromUtf8(file->constData(), end->headEnd) + QStringLiteral("\n<p>-</p>") +
        QString::fromUtf8(file->constData() + end->lastBlock, file->size() - end->lastBlock);
    if (!board.LoadHtml(ending, 0, board.GetTextLength()))
        return std::nullopt;
    const QFont fieldFont = board.document()->defaultFont();
    const QFont underHead = headFont(*board.document());
    const int entryFrom = board.GetTextLength();
    board.SetSelection(entryFrom, entryFrom);
    pasteEntry(board);
    // The entry has left its field: from here on it is written or the board stays as it was.
    fillFont(*board.document(), entryFrom, board.GetTextLength(), fieldFont);
    board.document()->setDefaultFont(underHead);
    const QByteArray written = StyledHtml::fromDocument(*board.document()).toUtf8();
    board.document()->setDefaultFont(fieldFont);
    const qsizetype bodyTag = written.indexOf("<body");
    const qsizetype firstEnd =
        bodyTag < 0 ? -1 : written.indexOf("</p>", written.indexOf('>', bodyTag));
    if (firstEnd < 0) {
        g_cause = QStringLiteral("its end could not be written");
        return Saved::Failed;
    }
    const QByteArray newTail = written.mid(firstEnd + 4);
    const qint64 keep = skipped + end->lastBlock;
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
    g_loadedWhole = false;
    if (const auto spliced = g_splices ? splice(board, pasteAndBreak) : std::nullopt)
        return *spliced;
    g_loadedWhole = true;
    board.SetText(QString());
    load(board);
    board.SetSelection(board.GetTextLength(), board.GetTextLength());
    pasteAndBreak(board);
    return saveLocked(board, false);
}

Saved appendEntry(const QTextDocument& entry) {
    Saved saved;
    {
        // The board is read into a field of its own, which lives only for the append.
        StyledTextField board(QStringLiteral("board"), QStringLiteral("Lucida Grande"), 12);
        board.makeWorkingField();
        saved = appendEntry(board, [&entry](StyledTextField& into) {
            QTextCursor at = into.textCursor();
            Material::insertDocument(at, entry);
            into.setTextCursor(at);
        });
    }
    // A board loaded whole for the append leaves its memory freed but held.
    if (g_loadedWhole)
        Memory::giveBackFreed();
    return saved;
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

void giveBackMemorySoon() {
    // The window's document goes with its children, after the window's own destructor: what it
    // holds is free only once the deletions now posted have run.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &Memory::giveBackFreed,
                              Qt::QueuedConnection);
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
