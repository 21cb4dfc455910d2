/*
 * Sets up the shared setting for the benchmark programs and reads memory figures of the running
 * process. prepareEnvironment must run before the QApplication exists. scratchPath creates one
 * temporary folder on first use, and the application folder points into it. The resident set comes
 * from getrusage, /proc/self/statm and /proc/self/status, and the heap in use from mallinfo2.
 */
#include "BenchSupport.h"

#include "platform/Files.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <fstream>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace BenchSupport {

void prepareEnvironment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QString scratchPath(const QString& name) {
    // The static QTemporaryDir is created on the first call and removed at exit; the lambda runs
    // once, so the application folder is set only then.
    static QTemporaryDir folder;
    static const bool once = [] {
        Files::setApplicationFolder(folder.path());
        return true;
    }();
    Q_UNUSED(once);
    return folder.filePath(name);
}

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long currentRssKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return -1;
    // The second statm field counts resident pages; with 4096-byte pages, 3000 pages give 3000 * 4
    // = 12000 KiB.
    return fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

long heapInUseKiB() {
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

double statusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string name;
    double kib = 0;
    // Lines read like "VmRSS:   1234 kB"; a line whose first word does not match is skipped whole,
    // and a missing key gives 0.
    while (status >> name) {
        if (name == key + ":" && status >> kib)
            return kib * 1024;
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

double startPeak() {
    malloc_trim(0);
    // Writing 5 to clear_refs resets VmHWM to the current resident set.
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusBytes("VmRSS");
}

} // namespace BenchSupport
