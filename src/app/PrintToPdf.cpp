#include "PrintToPdf.h"

#include "platform/DroppedFile.h"
#include "platform/Files.h"
#include "platform/Material.h"
#include "platform/Printing.h"
#include "platform/SafeTextDocument.h"
#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"
#include "printjob/Stamp.h"

#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace PrintToPdf {

namespace {

int usage(const std::string& problem) {
    std::fprintf(stderr, "vellora: %s\nUsage: vellora --print-to-pdf OUT.pdf FILE|- [--stamp]\n",
                 problem.c_str());
    return 2;
}

int failed(const QString& problem) {
    std::fprintf(stderr, "vellora: %s\n", problem.toLocal8Bit().constData());
    return 1;
}

// HTML by its name or by how it starts; anything else is text, as a selection copied from an
// editor would be.
bool isHtml(const QString& name, const QByteArray& bytes) {
    if (name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive))
        return true;
    const QByteArray start = bytes.left(256).trimmed().toLower();
    return start.startsWith("<!doctype html") || start.startsWith("<html");
}

// More is refused: the layout of 256 MB of text takes gigabytes, and a text document holds at
// most 2^31 characters.
constexpr qint64 kMaxInputBytes = qint64(256) * 1024 * 1024;
// The start of the input is judged before the rest is read: binary data from a device or a
// pipe is refused at once.
constexpr qint64 kFirstBytes = 64 * 1024;

// The toolkit's own notices ("XDG_RUNTIME_DIR not set") are nothing to a script: the command
// says one line, and only when it fails.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "vellora: %s\n", message.toLocal8Bit().constData());
}

// What is read and why it cannot be printed, if it cannot.
struct Input {
    QString text;
    bool html = false;
    int exitCode = 0;
    QString problem;
};

Input refused(int exitCode, const QString& problem) {
    return {QString(), false, exitCode, problem};
}

// Opens the input, a file or a pipe that is not the output (by any name: printing would replace
// it) or standard input.
Input openInput(const QString& in, const QString& out, QFile& file) {
    struct stat input {};
    const bool standard = in == QLatin1String("-");
    const int found = standard ? ::fstat(STDIN_FILENO, &input)
                               : ::stat(QFile::encodeName(in).constData(), &input);
    if (found != 0) {
        const int error = errno;
        return refused(1,
                       QStringLiteral("cannot read %1: %2")
                           .arg(in, error == ENOENT ? QStringLiteral("it is missing")
                                                    : Files::cause(error, qt_error_string(error))));
    }
    struct stat output {};
    if (::stat(QFile::encodeName(out).constData(), &output) == 0 && output.st_dev == input.st_dev &&
        output.st_ino == input.st_ino)
        return refused(2, QStringLiteral("%1 is also the output: printing would replace it")
                              .arg(standard ? QStringLiteral("standard input") : in));
    if (!standard && S_ISDIR(input.st_mode))
        return refused(1, QStringLiteral("%1 is not a file to print: it is a folder").arg(in));
    if (!standard && !S_ISREG(input.st_mode) && !S_ISFIFO(input.st_mode))
        return refused(1, QStringLiteral("%1 is not a file to print: it is a device").arg(in));
    const bool opened = standard ? file.open(stdin, QIODevice::ReadOnly)
                                 : (file.setFileName(in), file.open(QIODevice::ReadOnly));
    if (!opened) {
        const int error = errno;
        return refused(
            1,
            QStringLiteral("cannot read %1: %2").arg(in, Files::cause(error, file.errorString())));
    }
    return {};
}

// Reads the input whole and judges it as a dropped file is judged: text (or HTML), or refused.
Input readInput(const QString& in, QFile& file) {
    const QString name = in == QLatin1String("-") ? QString() : in;
    const QString shown = name.isEmpty() ? QStringLiteral("standard input") : in;
    const auto notText = [&shown] {
        return refused(1, QStringLiteral("%1 does not hold text").arg(shown));
    };
    const auto tooLarge = [&shown] {
        return refused(1, QStringLiteral("%1 is larger than %2 MB, more than Vellora prints")
                              .arg(shown)
                              .arg(kMaxInputBytes / (1024 * 1024)));
    };
    QByteArray bytes;
    if (!file.isSequential()) {
        if (file.size() > kMaxInputBytes)
            return tooLarge();
        bytes.reserve(file.size());
    }
    bool judged = false;
    for (;;) {
        const QByteArray block = file.read(kFirstBytes * 16);
        if (block.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return refused(1,
                               QStringLiteral("cannot read %1: %2").arg(shown, file.errorString()));
            break;
        }
        bytes += block;
        if (bytes.size() > kMaxInputBytes)
            return tooLarge();
        if (!judged && bytes.size() >= kFirstBytes) {
            QString start;
            if (DroppedFile::judgeText(name, bytes, start) != DroppedFile::Result::Text)
                return notText();
            judged = true;
        }
    }
    Input input;
    if (DroppedFile::judgeText(name, bytes, input.text) != DroppedFile::Result::Text)
        return notText();
    input.html = isHtml(name, bytes);
    return input;
}

int print(const std::string& out, const std::string& in, bool stamp) {
    qInstallMessageHandler(quiet);
    const QString inName = QString::fromLocal8Bit(in.c_str());
    const QString outName = QString::fromLocal8Bit(out.c_str());
    QFile file;
    Input input = openInput(inName, outName, file);
    if (input.exitCode == 0)
        input = readInput(inName, file);
    file.close();
    if (input.exitCode == 2)
        return usage(input.problem.toStdString());
    if (input.exitCode != 0)
        return failed(input.problem);
    // Offscreen: no display is needed, and none is touched when there is one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "vellora";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    // The print job's own field, font and page: what arrives is pasted as into it, into a
    // document of its kind that the print then lays out as it is, with no copy.
    StyledTextField field(QStringLiteral("printField"), QStringLiteral("Lucida Grande"), 12);
    field.makeWorkingField();
    std::unique_ptr<SafeTextDocument> document = SafeTextDocument::emptyLike(*field.document());
    document->setUndoRedoEnabled(false);
    QTextCursor end(document.get());
    {
        QMimeData mime;
        if (input.html)
            mime.setHtml(std::exchange(input.text, QString()));
        else
            mime.setText(std::exchange(input.text, QString()));
        Material::insert(end, mime, field.typingStyle());
    }
    if (stamp) {
        QMimeData line;
        line.setText(QStringLiteral("\n\n") + Stamp::dateAndTime(QDateTime::currentDateTime()) +
                     QLatin1Char('\n') + Stamp::PrintSeparator);
        Material::insert(end, line, field.typingStyle());
    }
    const PrintResult printed =
        Printing::print(std::move(document), Printing::PdfFile{outName, field.pageSetup().layout,
                                                               1200, QStringLiteral("Vellora")});
    if (printed.code != PrintCode::Done)
        return failed(QStringLiteral("cannot write %1: %2").arg(outName, printed.failure));
    return 0;
}

} // namespace

std::optional<int> handle(int argc, const char* const* argv) {
    bool asked = false;
    bool stamp = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--print-to-pdf")
            asked = true;
        else if (arg == "--stamp")
            stamp = true;
        else
            paths.emplace_back(arg);
    }
    if (!asked)
        return std::nullopt;
    if (paths.size() != 2)
        return usage("--print-to-pdf takes an output file and an input file (or -)");
    if (paths[0].empty() || paths[0] == "-" || (paths[0].size() > 1 && paths[0][0] == '-'))
        return usage("'" + paths[0] + "' is no output file");
    return print(paths[0], paths[1], stamp);
}

} // namespace PrintToPdf
