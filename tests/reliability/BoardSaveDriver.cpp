// Saves and appends to a large PrintBoard without end, with the program's own board file code, so
// that scripts/kill-saves can kill it at any moment; and checks what a killed run left.
//
//   board-save-driver run FOLDER     start as Vellora does, then save and append until killed;
//                                    prints "begin N HASH" before each write (HASH: the bytes
//                                    it is about to write) and "done N" after it
//   board-save-driver check FOLDER LOG
//                                    the board must be, byte for byte, the last written one or
//                                    the one being written when the run was killed, and load
//                                    whole; prints the temporary files a killed save left
//   board-save-driver race COPIES ENTRIES
//                                    starts COPIES copies of itself at once on one new folder,
//                                    each writing ENTRIES entries of its own (every other copy
//                                    by Save to PrintBoard's append, the others by whole saves
//                                    as the window makes them); then every entry must be in the
//                                    board once, each copy's in its order
#include "app/Startup.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"
#include "platform/sim/SimDesktop.h"
#include "printboard/BoardParagraphs.h"
#include "printboard/PrintBoardFile.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

// Entries the board starts with, and one picture in this many of them: a board of some 1 MB.
constexpr int kFirstEntries = 240;
constexpr int kPictureEvery = 20;

QByteArray hashOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// A picture whose PNG is about as large as a screenshot's part: noise does not compress.
QImage noisyPicture(int seed) {
    QImage image(160, 120, QImage::Format_RGB32);
    QRandomGenerator random(quint32(seed + 1));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    return image;
}

// The entry numbered n, as the user pastes it: a picture, or styled text.
std::unique_ptr<QMimeData> entry(int n) {
    auto mime = std::make_unique<QMimeData>();
    if (n % kPictureEvery == kPictureEvery - 1) {
        mime->setImageData(noisyPicture(n));
        return mime;
    }
    static const char* const fonts[] = {"Serif", "Sans", "Monospace"};
    const QString text = QStringLiteral("Entry %1: the quick brown fox jumps over the lazy dog, "
                                        "and the board keeps every word of it.")
                             .arg(n);
    mime->setText(text);
    mime->setHtml(QStringLiteral("<p><span style=\"font-family:%1; font-size:%2pt; color:#%3\">"
                                 "<b>Entry %4</b></span> <i>%5</i></p>")
                      .arg(QLatin1String(fonts[n % 3]))
                      .arg(9 + n % 12)
                      .arg((unsigned(n) * 0x2f3b1u) & 0xffffffu, 6, 16, QLatin1Char('0'))
                      .arg(n)
                      .arg(text.toHtmlEscaped()));
    return mime;
}

void say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QStringList leftovers(const QString& folder) {
    QStringList found = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    found.removeAll(QStringLiteral("PrintBoard"));
    return found;
}

StyledTextField* newField() {
    return new StyledTextField(QStringLiteral("board"), QStringLiteral("Geneva"), 12);
}

int run(const QString& resources) {
    startVellora();
    // An append reads the whole board into the field, so that the driver knows the bytes it
    // writes and the saves after it write the whole board; a splice would copy most of them.
    PrintBoardFile::setSplices(false);
    // What a start leaves beside the board: nothing, whatever a killed run left there.
    say("ready " + leftovers(resources).join(QLatin1Char('|')).toUtf8());
    std::unique_ptr<StyledTextField> field(newField());
    QRandomGenerator random(quint32(QCoreApplication::applicationPid()));
    const auto writing = [](int n, const StyledTextField& f) {
        say("begin " + QByteArray::number(n) + ' ' +
            hashOf(StyledHtml::fromDocument(*f.document()).toUtf8()));
    };
    int n = int(random.bounded(1000000));
    if (!PrintBoardFile::exists()) {
        // The large board, built at once rather than by hundreds of appends.
        for (int i = 0; i < kFirstEntries; ++i) {
            field->SetSelection(field->GetTextLength(), field->GetTextLength());
            field->PasteFrom(*entry(n + i));
        }
        writing(n, *field);
        if (PrintBoardFile::save(*field) != PrintBoardFile::Saved::Done)
            return 1;
        say("done " + QByteArray::number(n++));
    }
    // The first write is an append, which reads the board into the field for the saves.
    for (bool first = true;; ++n, first = false) {
        PrintBoardFile::Saved saved;
        if (first || n % 2 == 0) {
            // An append: the board is read back from the file and the entry pasted at its end.
            saved = PrintBoardFile::appendEntry(*field, [&](StyledTextField& board) {
                board.PasteFrom(*entry(n));
                // The entries join one paragraph, which the append breaks where the window
                // would before it writes: the hash is of what it writes.
                BoardParagraphs::breakLong(*board.document(), 0,
                                           PrintBoardFile::bounds().slice.paragraph);
                writing(n, board);
            });
        } else {
            // A save of the whole board as the user edited it: the start of it replaced by an
            // entry, which keeps the board at about its size.
            field->SetSelection(0, 200);
            field->PasteFrom(*entry(n));
            writing(n, *field);
            saved = PrintBoardFile::save(*field);
        }
        if (saved != PrintBoardFile::Saved::Done) {
            say("failed " + PrintBoardFile::failureCause().toUtf8());
            return 1;
        }
        if (!simDesktop().messages().isEmpty()) {
            say("unloadable " + simDesktop().messages().join(QLatin1Char('|')).toUtf8());
            return 1;
        }
        say("done " + QByteArray::number(n));
    }
}

int check(const QString& resources, const QString& logPath) {
    // The log of every run so far, this check's finding added for the next one.
    QFile log(logPath);
    if (!log.open(QIODevice::ReadWrite | QIODevice::Append)) {
        say("no log");
        return 1;
    }
    // The hashes the board may have: the last one written whole, and the one being written.
    QByteArray last, begun;
    log.seek(0);
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 3 && words[0] == "begin")
            begun = words[2];
        else if (words.size() == 2 && words[0] == "done")
            last = begun;
        else if (words.size() == 2 && words[0] == "settled")
            last = begun = words[1];
    }
    const QString leftOver = leftovers(resources).join(QLatin1Char('|'));
    QFile board(resources + QStringLiteral("/PrintBoard"));
    if (!board.open(QIODevice::ReadOnly)) {
        // No board is the old state only while no write has finished: a kill in the very first
        // write leaves none.
        say(last.isEmpty() ? "fine " + leftOver.toUtf8() : "missing");
        return last.isEmpty() ? 0 : 1;
    }
    const QByteArray now = hashOf(board.readAll());
    const char* which = now == last ? "old" : now == begun ? "new" : nullptr;
    if (!which && !(last.isEmpty() && begun.isEmpty())) {
        say("torn " + now);
        return 1;
    }
    std::unique_ptr<StyledTextField> field(newField());
    if (PrintBoardFile::load(*field) != PrintBoardFile::Loaded::Whole ||
        !simDesktop().messages().isEmpty()) {
        say("unloadable " + simDesktop().messages().join(QLatin1Char('|')).toUtf8());
        return 1;
    }
    log.write("settled " + now + '\n');
    say(QByteArray(which ? which : "first") + ' ' + leftOver.toUtf8());
    return 0;
}

QString raceEntry(const QString& tag, int i) {
    return QStringLiteral("%1 entry %2").arg(tag).arg(i);
}

std::unique_ptr<QMimeData> plainEntry(const QString& text) {
    auto mime = std::make_unique<QMimeData>();
    mime->setText(text + QLatin1Char('\n'));
    return mime;
}

// One racing copy: its entries, one write each, as the appends and the window's saves make them.
int add(const QString& tag, int entries, bool wholeSaves) {
    startVellora();
    std::unique_ptr<StyledTextField> field(newField());
    for (int i = 1; i <= entries; ++i) {
        const std::unique_ptr<QMimeData> mime = plainEntry(raceEntry(tag, i));
        PrintBoardFile::Saved saved;
        if (wholeSaves) {
            // The window's way: read the board, add at its end, save; a board another copy
            // changed meanwhile is read again rather than saved over.
            do {
                field->SetText(QString());
                PrintBoardFile::load(*field);
                field->SetSelection(field->GetTextLength(), field->GetTextLength());
                field->PasteFrom(*mime);
                saved = PrintBoardFile::save(*field);
            } while (saved == PrintBoardFile::Saved::ChangedOnDisk);
        } else {
            saved = PrintBoardFile::appendEntry(
                *field, [&mime](StyledTextField& board) { board.PasteFrom(*mime); });
        }
        if (saved != PrintBoardFile::Saved::Done) {
            say("failed " + tag.toUtf8() + ' ' + PrintBoardFile::failureCause().toUtf8());
            return 1;
        }
    }
    return simDesktop().messages().isEmpty() ? 0 : 1;
}

int race(int copies, int entries) {
    QTemporaryDir folder;
    QDir(folder.path()).mkpath(QStringLiteral("Vellora Resources"));
    std::vector<std::unique_ptr<QProcess>> running;
    for (int k = 0; k < copies; ++k) {
        auto copy = std::make_unique<QProcess>();
        copy->setProcessChannelMode(QProcess::ForwardedOutputChannel);
        copy->setStandardErrorFile(QProcess::nullDevice());
        copy->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("add"), folder.path(), QStringLiteral("copy%1").arg(k),
                     QString::number(entries),
                     k % 2 ? QStringLiteral("saves") : QStringLiteral("appends")});
        running.push_back(std::move(copy));
    }
    int failed = 0;
    for (const auto& copy : running) {
        copy->waitForFinished(-1);
        failed += copy->exitStatus() != QProcess::NormalExit || copy->exitCode() != 0;
    }
    Files::setApplicationFolder(folder.path());
    std::unique_ptr<StyledTextField> field(newField());
    if (PrintBoardFile::load(*field) != PrintBoardFile::Loaded::Whole) {
        say("no board");
        return 1;
    }
    const QString text = field->Text();
    int lost = 0;
    int doubled = 0;
    int misplaced = 0;
    for (int k = 0; k < copies; ++k) {
        qsizetype last = -1;
        for (int i = 1; i <= entries; ++i) {
            const QString line = raceEntry(QStringLiteral("copy%1").arg(k), i) + QLatin1Char('\r');
            const qsizetype at = text.indexOf(line);
            lost += at < 0;
            doubled += at >= 0 && text.indexOf(line, at + 1) >= 0;
            misplaced += at >= 0 && at < last;
            last = std::max(last, at);
        }
    }
    say(QStringLiteral("copies %1, entries %2: failed copies %3, lost %4, doubled %5, out of "
                       "order %6")
            .arg(copies)
            .arg(copies * entries)
            .arg(failed)
            .arg(lost)
            .arg(doubled)
            .arg(misplaced)
            .toUtf8());
    return failed + lost + doubled + misplaced == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("race")) {
        installDesktop(std::make_unique<SimDesktop>());
        return race(args[2].toInt(), args[3].toInt());
    }
    const QStringList modes = {QStringLiteral("run"), QStringLiteral("check"),
                               QStringLiteral("add")};
    if (args.size() < 3 || !modes.contains(args[1])) {
        std::fputs("usage: board-save-driver run FOLDER | check FOLDER LOG | race COPIES ENTRIES\n",
                   stderr);
        return 2;
    }
    const QString folder = QDir(args[2]).absolutePath();
    QDir(folder).mkpath(QStringLiteral("Vellora Resources"));
    Files::setApplicationFolder(folder);
    installDesktop(std::make_unique<SimDesktop>());
    const QString resources = folder + QStringLiteral("/Vellora Resources");
    if (args[1] == QLatin1String("run"))
        return run(resources);
    if (args[1] == QLatin1String("add"))
        return args.size() == 6 ? add(args[3], args[4].toInt(), args[5] == QLatin1String("saves"))
                                : 2;
    return args.size() > 3 ? check(resources, args[3]) : 2;
}
