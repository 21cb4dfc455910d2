// Save to PrintBoard and opening the PrintBoard window, the two operations that load the whole
// board, on boards of 10, 1000 and 10000 entries, to show how they grow with the board.

#include "BenchDocument.h"
#include "BenchSupport.h"

#include "app/Startup.h"
#include "core/MainPalette.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Material.h"
#include "platform/Memory.h"
#include "platform/SafeTextDocument.h"
#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"
#include "platform/sim/SimDesktop.h"
#include "printboard/BoardEditor.h"
#include "printboard/PrintBoardFile.h"
#include "printboard/PrintBoardWindow.h"
#include "printboard/SaveToPrintBoard.h"
#include "printjob/PrintJobs.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <map>
#include <string>

namespace {

// The application on the simulated desktop with the manual clock, started once, in the scratch
// folder that the file benchmarks use too.
MainPalette& application() {
    static MainPalette* main = [] {
        QDir().mkpath(BenchSupport::scratchPath(QStringLiteral("Vellora Resources")));
        Clock::install(new ManualClock);
        installDesktop(std::make_unique<SimDesktop>());
        startVellora();
        simDesktop().addApp(QStringLiteral("mousepad"));
        simDesktop().setFront(QStringLiteral("mousepad"));
        return &MainPalette::instance();
    }();
    return *main;
}

JobContext& jobs() {
    return application().findChild<PrintJobs*>()->context();
}

// The entry's material as the Clipboard offers it.
std::unique_ptr<QMimeData> offered(const BenchDocument::BoardEntry& entry) {
    auto data = std::make_unique<QMimeData>();
    if (!entry.picture.isNull()) {
        data->setImageData(entry.picture);
    } else {
        data->setText(entry.text);
        if (!entry.html.isEmpty())
            data->setHtml(entry.html);
    }
    return data;
}

void putOnClipboard(const BenchDocument::BoardEntry& entry) {
    Clipboard::setMimeData(offered(entry).release());
}

struct Board {
    QString path;
    qint64 bytes = 0;
};

// A board file of entries, built once per size. Adding each through Save to PrintBoard would
// write the board at every entry; this builds each entry as it does (the material and " \r\r"
// in a document of its own, added at the end of the board) and saves the board once.
const Board& board(int entries) {
    static std::map<int, Board> boards;
    Board& b = boards[entries];
    if (!b.path.isEmpty())
        return b;
    StyledTextField field(QStringLiteral("board"), QStringLiteral("Lucida Grande"), 12);
    field.makeWorkingField();
    QTextCursor end(field.document());
    for (int i = 0; i < entries; ++i) {
        std::unique_ptr<SafeTextDocument> entry = JobContext::newDocument();
        QTextCursor at(entry.get());
        Material::insert(at, *offered(BenchDocument::boardEntry(i)), jobs().plainStyle());
        at.insertText(QStringLiteral(" \n\n"), jobs().plainStyle());
        Material::insertDocument(end, *entry);
    }
    b.path = BenchSupport::scratchPath(QStringLiteral("board-%1.html").arg(entries));
    if (!field.SaveFile(b.path))
        qFatal("cannot write the benchmark board");
    b.bytes = QFileInfo(b.path).size();
    return b;
}

// Puts the benchmark board of entries in place as the user's PrintBoard.
bool installBoard(const Board& b) {
    const QString target = Files::resolve(Settings::PrintBoard);
    QFile::remove(target);
    return QFile::copy(b.path, target);
}

void setBoardCounters(benchmark::State& state, int entries, const Board& b) {
    state.counters["entries"] = entries;
    state.counters["pictures"] = BenchDocument::boardPictures(entries);
    state.counters["file_MB"] = double(b.bytes) / 1e6;
}

// The second argument is what is saved: 0 text, 1 a picture of 300 x 200; the third how: 1 the
// entry spliced onto the file, 0 the whole board loaded and saved (as before the splice).
void BM_SaveToPrintBoard(benchmark::State& state) {
    const int entries = int(state.range(0));
    PrintBoardFile::setSplices(state.range(2) != 0);
    const Board& b = board(entries);
    // An entry past the board's, so its picture is not one the board already holds.
    const int next = state.range(1) ? BenchDocument::kBoardPictureEvery * 1000 + 9 : 1;
    const BenchDocument::BoardEntry material = BenchDocument::boardEntry(next);
    SimDesktop& sim = simDesktop();
    // One run first, untimed: the hidden field then holds a board of this size, as it does from
    // one run to the next, and each run starts by emptying it.
    if (!installBoard(b)) {
        state.SkipWithError("cannot put the board in place");
        return;
    }
    putOnClipboard(material);
    SaveToPrintBoard::run(jobs());
    qint64 saved = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!installBoard(b)) {
            state.SkipWithError("cannot put the board in place");
            break;
        }
        putOnClipboard(material);
        sim.clearRecord();
        const double before = BenchSupport::startPeak();
        state.ResumeTiming();
        SaveToPrintBoard::run(jobs());
        state.PauseTiming();
        peak = std::max(peak, BenchSupport::statusBytes("VmHWM") - before);
        saved = QFileInfo(Files::resolve(Settings::PrintBoard)).size();
        if (!sim.messages().isEmpty() || saved <= b.bytes) {
            state.SkipWithError("Save to PrintBoard did not add to the board");
            break;
        }
        state.ResumeTiming();
    }
    setBoardCounters(state, entries, b);
    state.counters["saved_MB"] = double(saved) / 1e6;
    // The highest resident set of a run above the one it started with.
    state.counters["peak_MiB"] = peak / (1024 * 1024);
    PrintBoardFile::setSplices(true);
    // What the board's pictures' embedded forms take while the hidden field holds the board.
    state.counters["kept_MB"] = double(StyledHtml::embeddedPictureBytes()) / 1e6;
    state.SetLabel(std::string(state.range(1) ? "a picture" : "text") +
                   (state.range(2) ? ", spliced" : ", board loaded whole"));
}

// Opening the PrintBoard window up to the window on screen and taking typing; the rest of a
// large board then comes in a slice at a time, timed apart: the whole fill and its longest step,
// which is the longest the window can keep a key press waiting. The second argument 0 loads the
// board whole, as before slices.
void BM_OpenPrintBoard(benchmark::State& state) {
    const int entries = int(state.range(0));
    PrintBoardFile::Bounds bounds;
    if (!state.range(1))
        bounds.slice = {StyledTextField::kMaxFileBytes, StyledTextField::kMaxFileBytes,
                        StyledTextField::kMaxFileBytes};
    PrintBoardFile::setBounds(bounds);
    const Board& b = board(entries);
    if (!installBoard(b)) {
        state.SkipWithError("cannot put the board in place");
        return;
    }
    auto& clock = static_cast<ManualClock&>(Clock::current());
    int length = 0;
    double filled = 0;
    double longest = 0;
    int steps = 0;
    for (auto _ : state) {
        PrintBoardWindow& window = PrintBoardWindow::instance();
        window.show();
        QCoreApplication::processEvents();
        state.PauseTiming();
        QElapsedTimer fill;
        fill.start();
        while (window.loading()) {
            QElapsedTimer step;
            step.start();
            clock.runNextDueNow();
            longest = std::max(longest, step.nsecsElapsed() / 1e6);
            ++steps;
            QCoreApplication::processEvents();
        }
        filled += fill.nsecsElapsed() / 1e6;
        length = window.BoardEditorField->GetTextLength();
        // The board is as loaded, so closing asks nothing; the window goes at the next deletion.
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
        if (PrintBoardWindow::existing()) {
            state.SkipWithError("the PrintBoard window did not close");
            break;
        }
    }
    PrintBoardFile::setBounds({});
    setBoardCounters(state, entries, b);
    state.counters["characters"] = length;
    state.counters["fill_ms"] = benchmark::Counter(filled, benchmark::Counter::kAvgIterations);
    state.counters["longest_step_ms"] = longest;
    state.counters["steps"] = benchmark::Counter(steps, benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(1) ? "in slices" : "whole");
}

// Resident memory kept after the PrintBoard window was opened on a board of n entries, filled
// and closed, against before it opened: as closing leaves it (the window and its document gone)
// and once the freed memory is given back, as the window's closing asks.
void BM_BoardMemoryAfterClose(benchmark::State& state) {
    const int entries = int(state.range(0));
    const Board& b = board(entries);
    if (!installBoard(b)) {
        state.SkipWithError("cannot put the board in place");
        return;
    }
    auto& clock = static_cast<ManualClock&>(Clock::current());
    double closed = 0;
    double givenBack = 0;
    double open = 0;
    for (auto _ : state) {
        Memory::giveBackFreed();
        const double before = BenchSupport::statusBytes("VmRSS");
        PrintBoardWindow& window = PrintBoardWindow::instance();
        window.show();
        QCoreApplication::processEvents();
        while (window.loading()) {
            clock.runNextDueNow();
            QCoreApplication::processEvents();
        }
        open = (BenchSupport::statusBytes("VmRSS") - before) / (1024 * 1024);
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closed = (BenchSupport::statusBytes("VmRSS") - before) / (1024 * 1024);
        PrintBoardFile::giveBackMemorySoon();
        QCoreApplication::processEvents();
        givenBack = (BenchSupport::statusBytes("VmRSS") - before) / (1024 * 1024);
    }
    setBoardCounters(state, entries, b);
    state.counters["open_MiB"] = open;
    state.counters["kept_after_close_MiB"] = closed;
    state.counters["kept_given_back_MiB"] = givenBack;
}

// A board that is one line of about megabytes characters (words of one to nine letters), as a
// long one-line clipping saved to the board by an earlier version makes it. Built once per size.
const Board& oneLineBoard(int megabytes) {
    static std::map<int, Board> boards;
    Board& b = boards[megabytes];
    if (!b.path.isEmpty())
        return b;
    QString line;
    line.reserve(qsizetype(megabytes) * 1000 * 1000);
    for (quint32 i = 0; line.size() < qsizetype(megabytes) * 1000 * 1000; ++i) {
        line += QString(int(1 + (i * 7) % 9), QChar(u'a' + int(i % 26)));
        line += QLatin1Char(' ');
    }
    StyledTextField field(QStringLiteral("line"), QStringLiteral("Geneva"), 12);
    field.makeWorkingField();
    field.SetText(line);
    b.path = BenchSupport::scratchPath(QStringLiteral("one-line-%1").arg(megabytes));
    if (!field.SaveFile(b.path))
        return b;
    b.bytes = QFileInfo(b.path).size();
    return b;
}

// Opening the PrintBoard on a one-line board of n MB (the first argument), as the user sees it: the
// longest the event loop is kept from the user's keys (showing the window with its first slice, or
// any step of the rest coming in), the whole fill, a key typed into the middle of the line once it
// is in, and the peak memory. A board beyond the window's bound is refused with a message instead;
// the stall is then that refusal.
void BM_OpenOneLineBoard(benchmark::State& state) {
    const Board& b = oneLineBoard(int(state.range(0)));
    // The second argument 0 lifts every bound, as the board opened before them.
    PrintBoardFile::Bounds bounds;
    if (!state.range(1)) {
        bounds.slice = {bounds.slice.bytes, StyledTextField::kMaxFileBytes,
                        StyledTextField::kMaxFileBytes};
        bounds.board = StyledTextField::kMaxFileBytes;
    }
    PrintBoardFile::setBounds(bounds);
    auto& clock = static_cast<ManualClock&>(Clock::current());
    SimDesktop& sim = simDesktop();
    double longest = 0;
    double longestStep = 0;
    double shown = 0;
    double filled = 0;
    double typed = 0;
    double peak = 0;
    int length = 0;
    bool refused = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (!installBoard(b)) {
            state.SkipWithError("cannot put the board in place");
            break;
        }
        sim.clearRecord();
        const double before = BenchSupport::startPeak();
        state.ResumeTiming();
        QElapsedTimer step;
        step.start();
        PrintBoardWindow& window = PrintBoardWindow::instance();
        window.show();
        QCoreApplication::processEvents();
        shown = step.nsecsElapsed() / 1e6;
        longest = std::max(longest, shown);
        QElapsedTimer fill;
        fill.start();
        while (window.loading()) {
            step.restart();
            clock.runNextDueNow();
            QCoreApplication::processEvents();
            longestStep = std::max(longestStep, step.nsecsElapsed() / 1e6);
        }
        longest = std::max(longest, longestStep);
        filled = fill.nsecsElapsed() / 1e6;
        state.PauseTiming();
        refused = !sim.messages().isEmpty();
        BoardEditor& field = *window.BoardEditorField;
        length = field.GetTextLength();
        if (length > 0) {
            field.SetSelection(length / 2, length / 2);
            step.restart();
            QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QCoreApplication::sendEvent(&field, &key);
            QCoreApplication::processEvents();
            typed = step.nsecsElapsed() / 1e6;
            field.Undo();
        }
        peak = std::max(peak, BenchSupport::statusBytes("VmHWM") - before);
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(b.bytes) / 1e6;
    state.counters["characters"] = length;
    state.counters["shown_ms"] = shown;
    state.counters["longest_stall_ms"] = longest;
    state.counters["longest_step_ms"] = longestStep;
    state.counters["fill_ms"] = filled;
    state.counters["typed_ms"] = typed;
    state.counters["peak_MiB"] = peak / (1024 * 1024);
    PrintBoardFile::setBounds({});
    state.SetLabel(std::string(refused ? "refused with a message" : "opened") +
                   (state.range(1) ? "" : ", unbounded as before"));
}

BENCHMARK(BM_SaveToPrintBoard)
    ->ArgsProduct({{10, 1000, 10000}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_OpenPrintBoard)
    ->ArgsProduct({{10, 1000, 10000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BoardMemoryAfterClose)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_OpenOneLineBoard)
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({30, 1})
    ->Args({1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
