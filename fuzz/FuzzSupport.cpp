/*
 * Holds what the fuzz targets share: one QApplication and one scratch folder, each made on first
 * use and kept for the process. start must run first, since it alone stops the run when the folder
 * could not be made.
 */
#include "FuzzSupport.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

namespace {

QTemporaryDir& scratch() {
    static QTemporaryDir dir;
    return dir;
}

} // namespace

void start(int* argc, char*** argv) {
    // Set before the QApplication is built, as the platform is picked when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Lives for the whole run: libFuzzer never returns to tear it down.
    static QApplication* app = new QApplication(*argc, *argv);
    (void)app;
    if (!scratch().isValid())
        fail("no scratch folder");
}

// With a null pointer and zero size it leaves an empty file, which targets use as a path to save
// into.
QString writeInput(const uint8_t* data, size_t size, const QString& name) {
    const QString path = scratch().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        fail("cannot write the input to the scratch folder");
    return path;
}

QString folder() {
    return scratch().path();
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

} // namespace FuzzSupport
