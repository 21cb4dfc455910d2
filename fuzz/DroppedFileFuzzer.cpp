#include "FuzzSupport.h"

#include "platform/DroppedFile.h"

// A file dropped on the application, under a text name and under a bare name (the type is then
// judged by content alone). Read text holds no NUL and uses CR breaks only.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const QString& name : {QStringLiteral("dropped.txt"), QStringLiteral("dropped")}) {
        const QString path = FuzzSupport::writeInput(data, size, name);
        QString text;
        if (DroppedFile::readText(path, text) != DroppedFile::Result::Text)
            continue;
        if (text.contains(QChar(0)) || text.contains(QLatin1Char('\n')))
            FuzzSupport::fail("read text holds a NUL or an LF");
        if (text.size() > qsizetype(size))
            FuzzSupport::fail("read text is longer than the file");
    }
    return 0;
}
