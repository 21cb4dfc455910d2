// Benchmarks timed from the outside on the private desktop: the print cycle of the No Stamp
// button in a real editor, and Vellora's start-up beside two peer editors. They print their
// figures as "BENCH" lines (median, min and max over the runs) and assert only that the work was
// done. VELLORA_BENCH_RUNS sets the runs; one by default, so that the test suite runs each once.

#include "E2eTest.h"

#include "../support/ProcessMemory.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <poll.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using WindowId = PrivateDesktop::WindowId;

int benchRuns() {
    return soakRounds("VELLORA_BENCH_RUNS", 1);
}

// Milliseconds on one monotonic clock, shared with the reader thread below.
class Clock {
public:
    Clock() { m_timer.start(); }
    double ms() const { return double(m_timer.nsecsElapsed()) / 1e6; }
    // Checks condition every 2 ms; returns the moment of the first check that found it true,
    // or -1 after timeoutMs. The moment is known to within one check.
    double whenHolds(const std::function<bool()>& condition, int timeoutMs) const {
        const QDeadlineTimer deadline(timeoutMs);
        for (double at = ms(); !deadline.hasExpired(); QThread::msleep(2), at = ms()) {
            if (condition())
                return at;
        }
        return -1;
    }

private:
    QElapsedTimer m_timer;
};

// Follows a window property of the root window through xprop's spy mode. A thread of its own
// waits on xprop and stamps each change as it arrives: a window manager's change is timed to the
// millisecond without polling, which would take the processor from the programs being timed,
// even while the test waits on another tool.
class RootWindowSpy {
public:
    struct Change {
        double ms;
        QList<WindowId> windows; // the property's windows; none when it is unset
    };

    RootWindowSpy(const PrivateDesktop& desk, const QString& property, const Clock& clock)
        : m_clock(clock) {
        m_reader = std::thread(
            [this, environment = desk.environment(), property] { read(environment, property); });
    }
    ~RootWindowSpy() {
        m_stop = true;
        m_reader.join();
    }
    RootWindowSpy(const RootWindowSpy&) = delete;
    RootWindowSpy& operator=(const RootWindowSpy&) = delete;

    // Waits until xprop has told the value it starts from.
    bool ready() { return waitForMoreThan(0, 10000); }
    qsizetype count() const {
        std::lock_guard lock(m_mutex);
        return m_changes.size();
    }
    Change at(qsizetype i) const {
        std::lock_guard lock(m_mutex);
        return m_changes.at(i);
    }
    // Waits until more than n changes have come; returns whether they did in time.
    bool waitForMoreThan(qsizetype n, int timeoutMs) {
        std::unique_lock lock(m_mutex);
        return m_arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return m_changes.size() > n; });
    }
    // Returns the index of the first change from index from on whose windows satisfy accepts,
    // waiting for more changes as they come; -1 when none did within timeoutMs.
    qsizetype first(qsizetype from, const std::function<bool(const QList<WindowId>&)>& accepts,
                    int timeoutMs) {
        QElapsedTimer waited;
        waited.start();
        for (qsizetype i = from;; ++i) {
            const qint64 left = timeoutMs - waited.elapsed();
            if (left <= 0 || !waitForMoreThan(i, int(left)))
                return -1;
            if (accepts(at(i).windows))
                return i;
        }
    }

private:
    void read(const QProcessEnvironment& environment, const QString& property) {
        QProcess xprop;
        xprop.setProcessEnvironment(environment);
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("-spy"), property});
        if (!xprop.waitForStarted(10000))
            return;
        static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
        QByteArray pending;
        while (!m_stop) {
            // A short wait, only so that the end of the test is noticed; data wakes it at once.
            if (!xprop.waitForReadyRead(100)) {
                if (xprop.state() == QProcess::NotRunning)
                    return;
                continue;
            }
            const double arrived = m_clock.ms();
            pending += xprop.readAllStandardOutput();
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
                // "NAME(WINDOW): window id # 0x800003, 0x800004", or "NAME:  not found."
                const QString line = QString::fromLatin1(pending.left(end));
                Change change{arrived, {}};
                for (auto it = id.globalMatch(line); it.hasNext();) {
                    if (const WindowId w = it.next().captured(0).toULong(nullptr, 16))
                        change.windows << w;
                }
                std::lock_guard lock(m_mutex);
                m_changes << change;
            }
            m_arrived.notify_all();
        }
        xprop.kill();
        xprop.waitForFinished(3000);
    }

    const Clock& m_clock;
    std::atomic<bool> m_stop = false;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    QList<Change> m_changes;
    std::thread m_reader;
};

// Tells the moment a file of a folder is closed after a write, as the kernel reports it
// (inotify), so that the end of a write is timed without polling the folder.
class ClosedFiles {
public:
    explicit ClosedFiles(const QString& folder)
        : m_folder(folder), m_fd(inotify_init1(IN_CLOEXEC)) {
        if (m_fd >= 0 && inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                           IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~ClosedFiles() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ClosedFiles(const ClosedFiles&) = delete;
    ClosedFiles& operator=(const ClosedFiles&) = delete;

    bool watching() const { return m_fd >= 0; }
    // Waits until files are closed after a write, or written whole unnamed or under another name
    // and then put in place; returns their paths and the moment, or no paths after timeoutMs.
    std::pair<QStringList, double> next(const Clock& clock, int timeoutMs) {
        pollfd ready{m_fd, POLLIN, 0};
        if (::poll(&ready, 1, timeoutMs) <= 0)
            return {{}, 0};
        const double at = clock.ms();
        alignas(inotify_event) char buffer[4096];
        const ssize_t size = ::read(m_fd, buffer, sizeof buffer);
        QStringList paths;
        for (ssize_t offset = 0; offset + ssize_t(sizeof(inotify_event)) <= size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            if (event->len > 0)
                paths << m_folder + QLatin1Char('/') + QFile::decodeName(event->name);
            offset += ssize_t(sizeof(inotify_event) + event->len);
        }
        return {paths, at};
    }

private:
    QString m_folder;
    int m_fd;
};

// The figures of one benchmark, printed together at its end as
//   BENCH <benchmark>/<figure>  median <m>  min <a>  max <b>  <unit>  (<n> runs)
class Figures {
public:
    explicit Figures(std::string benchmark) : m_benchmark(std::move(benchmark)) {}

    void add(const std::string& figure, const char* unit, double value) {
        auto it = std::find_if(m_rows.begin(), m_rows.end(),
                               [&](const Row& row) { return row.figure == figure; });
        if (it == m_rows.end())
            it = m_rows.insert(m_rows.end(), Row{figure, unit, {}});
        it->values.push_back(value);
    }
    // A figure over another, run by run; a run where the other is nothing has none.
    void addRatio(const std::string& figure, const std::string& over, const std::string& under) {
        const std::vector<double>& a = valuesOf(over);
        const std::vector<double>& b = valuesOf(under);
        Row row{figure, "x", {}};
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            if (b[i] > 0)
                row.values.push_back(a[i] / b[i]);
        }
        m_rows.push_back(row);
    }
    // A line that says what the benchmark did, before its figures.
    void describe(const std::string& text) { m_description = text; }

    void print() const {
        if (!m_description.empty())
            std::printf("BENCH %s: %s\n", m_benchmark.c_str(), m_description.c_str());
        for (const Row& row : m_rows) {
            const std::string key = m_benchmark + '/' + row.figure;
            if (row.values.empty()) {
                std::printf("BENCH %-60s none: its divisor was 0 in every run\n", key.c_str());
                continue;
            }
            std::vector<double> v = row.values;
            std::sort(v.begin(), v.end());
            const std::size_t n = v.size();
            const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
            const int decimals = std::string(row.unit) == "x" ? 2 : 1;
            std::printf("BENCH %-60s median %8.*f  min %8.*f  max %8.*f  %s  (%zu runs)\n",
                        key.c_str(), decimals, median, decimals, v.front(), decimals, v.back(),
                        row.unit, n);
        }
        std::fflush(stdout);
    }

private:
    struct Row {
        std::string figure;
        const char* unit;
        std::vector<double> values;
    };
    const std::vector<double>& valuesOf(const std::string& figure) const {
        static const std::vector<double> none;
        for (const Row& row : m_rows) {
            if (row.figure == figure)
                return row.values;
        }
        return none;
    }

    std::string m_benchmark;
    std::string m_description;
    std::vector<Row> m_rows;
};

// Numbered lines of text of the same length, one to a printed line.
QStringList numberedLines(const QString& pattern, int count) {
    QStringList lines;
    lines.reserve(count);
    for (int i = 1; i <= count; ++i)
        lines << pattern.arg(i, 4, 10, QLatin1Char('0'));
    return lines;
}

// ---- The print cycle ----

// One page of the print field holds 56 of these lines; 6,000 make 110 A4 pages.
constexpr int kLinesOnAPage = 50;
constexpr int kLinesOnAHundredPages = 6000;
constexpr int kSmallClipboardLines = 2;
// Both of Vellora's timers: the editor's second to settle, then the second for its copy.
constexpr double kTimersMs = 2000;

const QString kSelectionLine =
    QStringLiteral("Line %1 of the selection: seven quick zebras jump over the lazy dog");
const QString kClipboardLine =
    QStringLiteral("The user's own Clipboard, line %1: Gr\u00fc\u00dfe, caf\u00e9 and tea");

struct CycleCase {
    std::string name;
    int selectedLines;
    int clipboardLines;      // the user's own Clipboard before the job
    bool byShortcut = false; // started by Ctrl+Alt+P instead of a click on No Stamp
};

void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}

// No Stamp in mousepad over a document it opened from a file, the selection being all of it.
class PrintCycleBench : public E2eTest, public ::testing::WithParamInterface<CycleCase> {
protected:
    QString documentFile() const { return desk.home() + QStringLiteral("/selection.txt"); }
    QStringList editorArguments() const override { return {documentFile()}; }
    void prepareHome() override {
        QFile file(documentFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document().join(QLatin1Char('\n')).toUtf8());
    }
    QStringList document() const { return numberedLines(kSelectionLine, GetParam().selectedLines); }
    bool isPrintDialog(WindowId w) const {
        return w && desk.windowName(w) == QLatin1String("Print") &&
               desk.windowPid(w) == vellora->processId();
    }
    // Waits until Vellora closes a new PDF it has written whole; returns the moment, or -1.
    double pdfFinished(ClosedFiles& closed, const QSet<QString>& before) {
        QElapsedTimer waited;
        waited.start();
        for (qint64 left; (left = 60000 - waited.elapsed()) > 0;) {
            const auto [paths, at] = closed.next(clock, int(left));
            for (const QString& path : paths) {
                QFile pdf(path);
                // The PDF writer ends a document with its trailer; a file that lacks it was only
                // tried, not written.
                if (!before.contains(path) && path.endsWith(QLatin1String(".pdf")) &&
                    pdf.open(QIODevice::ReadOnly) && pdf.size() > 32 && pdf.seek(pdf.size() - 32) &&
                    pdf.read(32).contains("%%EOF"))
                    return at;
            }
        }
        return -1;
    }

    Clock clock;
};

TEST_P(PrintCycleBench, PrintsTheSelectionAndGivesTheClipboardAndTheEditorBack) {
    const CycleCase& c = GetParam();
    RootWindowSpy active(desk, QStringLiteral("_NET_ACTIVE_WINDOW"), clock);
    ASSERT_TRUE(active.ready()) << "xprop does not follow the active window";
    const auto isEditor = [&](const QList<WindowId>& w) { return w.value(0) == editorWindow; };
    const int runs = benchRuns();
    Figures figures("print/" + c.name);
    int pages = 0;
    // The shortcuts are registered about a second after the palette shows.
    if (c.byShortcut)
        QThread::msleep(2000);
    for (int run = 0; run < runs; ++run) {
        // A job that prints what the last one did is refused as a repeat: each run has a first
        // line of its own.
        QStringList selection = document();
        selection.first() = QStringLiteral("Run %1").arg(run + 1);
        ASSERT_TRUE(desk.activate(editorWindow));
        desk.key(QStringLiteral("ctrl+Home shift+End"));
        desk.type(selection.first());
        QString users = numberedLines(kClipboardLine, c.clipboardLines).join(QLatin1Char('\n'));
        users += QStringLiteral(" (run %1)").arg(run + 1);
        ASSERT_TRUE(desk.setClipboard(users));
        desk.key(QStringLiteral("ctrl+a"));
        ASSERT_TRUE(editorIsActive()) << "run " << run;
        const QSet<QString> before = pdfFiles();
        if (!c.byShortcut) {
            ASSERT_TRUE(desk.movePointer(onPalette(PaletteControls::NoStamp)));
        }

        // Each moment is taken as the xdotool that acts starts, its own start of a few
        // milliseconds included.
        const qsizetype seen = active.count();
        const double clicked = clock.ms();
        if (c.byShortcut)
            desk.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"),
                          QStringLiteral("ctrl+alt+p")});
        else
            desk.xdotool({QStringLiteral("click"), QStringLiteral("--delay"), QStringLiteral("0"),
                          QStringLiteral("1")});
        const qsizetype dialog = active.first(
            seen, [&](const auto& w) { return isPrintDialog(w.value(0)); }, 20000);
        ASSERT_GE(dialog, 0) << "run " << run << ": the Print dialog did not become active";
        const double shown = active.at(dialog).ms;

        ClosedFiles closed(desk.home() + QStringLiteral("/Documents"));
        ASSERT_TRUE(closed.watching());
        const double pressed = clock.ms();
        desk.xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"),
                      QStringLiteral("Return")});
        const double printed = pdfFinished(closed, before);
        ASSERT_GE(printed, 0) << "run " << run << ": no PDF came";

        // Read with xclip, which takes 5 to 15 ms a time on a busy machine: the moment is late
        // by up to one reading.
        const double clipboardBack =
            clock.whenHolds([&] { return desk.clipboard() == users; }, 20000);
        ASSERT_GE(clipboardBack, 0) << "run " << run << ": the user's Clipboard did not come back";
        // The editor is active for good from the first of the changes that leave it so; the
        // window manager may have made it active once before, as the dialog closed.
        ASSERT_TRUE(
            waitUntil([&] { return isEditor(active.at(active.count() - 1).windows); }, 10000))
            << "run " << run << ": the editor did not become active again";
        qsizetype since = active.count() - 1;
        while (since > dialog + 1 && isEditor(active.at(since - 1).windows))
            --since;
        const double editorBack = active.at(since).ms;

        const double back = std::max(clipboardBack, editorBack);
        figures.add("before-dialog-beyond-timers", "ms", shown - clicked - kTimersMs);
        figures.add("return-to-pdf", "ms", printed - pressed);
        figures.add("pdf-to-clipboard-back", "ms", clipboardBack - printed);
        figures.add("pdf-to-editor-active", "ms", editorBack - printed);
        figures.add("pdf-to-given-back", "ms", back - printed);
        // All that is Vellora's: the user's time in the dialog left out.
        figures.add("beyond-timers-in-all", "ms", (shown - clicked - kTimersMs) + (back - pressed));

        const QString pdf = waitForNewPdfText(before);
        ASSERT_FALSE(pdf.isNull()) << "run " << run << ": the PDF does not read";
        // Every line once, the lines that start pages too.
        ASSERT_EQ(linesOf(pdf), selection) << "run " << run;
        pages = int(pdf.count(QLatin1Char('\f')));
        for (const QString& file : pdfFiles())
            QFile::remove(file);
    }
    if (c.selectedLines == kLinesOnAPage) {
        EXPECT_EQ(pages, 1);
    }
    figures.describe(std::to_string(c.selectedLines) +
                     " lines selected in mousepad; PDF pages: " + std::to_string(pages) +
                     "; the user's Clipboard: " + std::to_string(c.clipboardLines) + " lines");
    figures.print();
}

INSTANTIATE_TEST_SUITE_P(
    , PrintCycleBench,
    ::testing::Values(CycleCase{"one-page", kLinesOnAPage, kSmallClipboardLines},
                      CycleCase{"one-page-large-clipboard", kLinesOnAPage, kLinesOnAHundredPages},
                      CycleCase{"hundred-pages", kLinesOnAHundredPages, kSmallClipboardLines},
                      CycleCase{"one-page-by-shortcut", kLinesOnAPage, kSmallClipboardLines, true}),
    [](const auto& p) {
        std::string name = p.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// ---- Start-up ----

struct Program {
    std::string name;
    QString path;
    QProcess* process = nullptr;
};

// Processor time a process has used, in seconds, from the kernel's account of it; -1 when gone.
double processorSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // Fields from the state on, after the program's name, which may hold spaces.
    const QByteArray all = stat.readAll();
    const QList<QByteArray> fields = all.mid(all.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    // utime and stime, the 14th and 15th fields, in clock ticks.
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// Vellora as the end-to-end tests start it, then featherpad and mousepad, each started in turn
// on an empty private desktop, the order turned by one every run.
class StartupBench : public E2eTest {
protected:
    // The peers as well as the desktop's tools: without them there is nothing to compare.
    void SetUp() override { startDesktop({kFeatherpad.program, kMousepad.program}); }

    // Starts the program and waits until a window of its process is viewable; returns the
    // milliseconds from the start to the window manager's showing it, or -1.
    double startToWindow(Program& program, RootWindowSpy& clients) {
        const QList<WindowId> earlier = clients.at(clients.count() - 1).windows;
        const qsizetype seen = clients.count();
        const double started = clock.ms();
        program.process = desk.launch(program.path);
        if (!program.process)
            return -1;
        const qint64 pid = program.process->processId();
        WindowId window = 0;
        const qsizetype shown = clients.first(
            seen,
            [&](const QList<WindowId>& windows) {
                for (WindowId w : windows) {
                    if (!earlier.contains(w) && desk.windowPid(w) == pid)
                        window = w;
                }
                return window != 0;
            },
            20000);
        if (shown < 0)
            return -1;
        // The window manager lists a window as it takes it on and maps it at once.
        const double viewable = isViewable(window)
                                    ? clients.at(shown).ms
                                    : clock.whenHolds([&] { return isViewable(window); }, 10000);
        return viewable < 0 ? -1 : viewable - started;
    }
    bool isViewable(WindowId window) const {
        return desk
            .run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)})
            .out.contains("Map State: IsViewable");
    }

    Clock clock;
};

TEST_F(StartupBench, TheWindowOnScreenThenIdleMemoryAndProcessor) {
    std::vector<Program> programs{{"vellora", velloraProgram()},
                                  {"featherpad", kFeatherpad.program},
                                  {"mousepad", kMousepad.program}};
    ASSERT_FALSE(HasFailure());
    RootWindowSpy clients(desk, QStringLiteral("_NET_CLIENT_LIST"), clock);
    ASSERT_TRUE(clients.ready()) << "xprop does not follow the window manager's windows";
    const int runs = benchRuns();
    Figures figures("startup");
    // A first start of each, not counted, reads the programs and their libraries from the disk
    // as a user's earlier session would have.
    for (int run = -1; run < runs; ++run) {
        std::vector<double> windowMs(programs.size()), mib(programs.size()), cpu(programs.size());
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t i = (k + std::size_t(std::max(run, 0))) % programs.size();
            windowMs[i] = startToWindow(programs[i], clients);
            ASSERT_GE(windowMs[i], 0) << programs[i].name << " showed no window";
        }
        if (run >= 0) {
            // Each has had two seconds or more to settle; then three seconds idle.
            QThread::msleep(2000);
            std::vector<double> seconds(programs.size());
            for (std::size_t i = 0; i < programs.size(); ++i) {
                mib[i] =
                    double(residentKb(QString::number(programs[i].process->processId()))) / 1024.0;
                seconds[i] = processorSeconds(programs[i].process->processId());
            }
            const double from = clock.ms();
            QThread::msleep(3000);
            const double idleSeconds = (clock.ms() - from) / 1000.0;
            for (std::size_t i = 0; i < programs.size(); ++i) {
                const double now = processorSeconds(programs[i].process->processId());
                ASSERT_TRUE(now >= 0 && mib[i] > 0) << programs[i].name << " ended";
                cpu[i] = 100.0 * (now - seconds[i]) / idleSeconds;
            }
            for (std::size_t i = 0; i < programs.size(); ++i) {
                figures.add(programs[i].name + "/window-on-screen", "ms", windowMs[i]);
                figures.add(programs[i].name + "/idle-rss", "MiB", mib[i]);
                figures.add(programs[i].name + "/idle-cpu", "%", cpu[i]);
            }
        }
        for (Program& program : programs)
            desk.end(std::exchange(program.process, nullptr));
    }
    for (const char* figure : {"window-on-screen", "idle-rss", "idle-cpu"})
        figures.addRatio(std::string("vellora-per-featherpad/") + figure,
                         std::string("vellora/") + figure, std::string("featherpad/") + figure);
    figures.describe("from the process's start to its first window viewable, then resident "
                     "memory after 2 s or more and processor use over 3 s idle; each start in "
                     "turn on the private desktop after one start of each not counted");
    figures.print();
}

} // namespace
