#include "PrintToPdf.h"

#include "platform/Printing.h"
#include "platform/WASTEfield.h"
#include "printjob/Stamp.h"

#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QPrinter>
#include <cstdio>
#include <string>
#include <string_view>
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

std::optional<QByteArray> readInput(const std::string& name) {
    QFile file;
    const bool open = name == "-" ? file.open(stdin, QIODevice::ReadOnly)
                                  : (file.setFileName(QString::fromLocal8Bit(name.c_str())),
                                     file.open(QIODevice::ReadOnly));
    if (!open)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

int print(const std::string& out, const std::string& in, bool stamp) {
    const auto bytes = readInput(in);
    if (!bytes)
        return failed(QStringLiteral("cannot read %1").arg(QString::fromLocal8Bit(in.c_str())));
    // Offscreen: no display is needed, and none is touched when there is one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "vellora";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    // The print job's own field, font and page: what arrives is pasted into it and printed.
    WASTEfield field(QStringLiteral("EditField2"), QStringLiteral("Lucida Grande"), 12);
    field.makeWorkingField();
    QMimeData mime;
    if (isHtml(QString::fromLocal8Bit(in.c_str()), *bytes))
        mime.setHtml(QString::fromUtf8(*bytes));
    else
        mime.setText(QString::fromUtf8(*bytes));
    field.PasteFrom(mime);
    if (stamp) {
        QMimeData line;
        line.setText(QStringLiteral("\n\n") + Stamp::dateAndTime(QDateTime::currentDateTime()) +
                     QLatin1Char('\n') + Stamp::PrintSeparator);
        field.PasteFrom(line);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(field.pageSetup().layout);
    printer.setDocName(QStringLiteral("Vellora"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(out.c_str()));
    if (!Printing::render(*field.document(), printer))
        return failed(QStringLiteral("cannot write %1").arg(printer.outputFileName()));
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
