#include "FuzzSupport.h"

#include "platform/StyledHtml.h"
#include "platform/WASTEfield.h"

// The PrintBoard file as the loader reads it from disk: the whole file into an empty field, and
// into the middle of a field's text. What loads must save as a document that loads again.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("PrintBoard"));

    WASTEfield whole(QStringLiteral("board"), QStringLiteral("DejaVu Sans"), 12);
    if (!whole.LoadFile(path, 0, 0))
        return 0;
    const QString saved = FuzzSupport::writeInput(nullptr, 0, QStringLiteral("Saved"));
    if (!whole.SaveFile(saved))
        FuzzSupport::fail("a loaded board could not be saved");
    WASTEfield again(QStringLiteral("again"), QStringLiteral("DejaVu Sans"), 12);
    if (!again.LoadFile(saved, 0, 0))
        FuzzSupport::fail("a saved board does not load again");

    WASTEfield inside(QStringLiteral("inside"), QStringLiteral("DejaVu Sans"), 12);
    inside.SetText(QStringLiteral("before\rafter"));
    if (!inside.LoadFile(path, 3, 8))
        FuzzSupport::fail("a board loads whole but not into a selection");
    return 0;
}
