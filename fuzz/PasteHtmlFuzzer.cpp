#include "FuzzSupport.h"

#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"

#include <QMimeData>

// HTML as another program puts it on the Clipboard, pasted into a selection of a field that
// holds text; the field must then still write itself as a whole document. A working field, as
// the print job's: the parsing and bounding of the HTML take the hostile input, and a layout
// would make each input many times slower.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QMimeData mime;
    mime.setHtml(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));

    StyledTextField field(QStringLiteral("paste"), QStringLiteral("DejaVu Sans"), 12);
    field.makeWorkingField();
    field.SetText(QStringLiteral("before\rafter"));
    field.SetSelection(3, 8);
    field.PasteFrom(mime);
    if (!StyledHtml::isWholeDocument(StyledHtml::fromDocument(*field.document()).toUtf8(), nullptr))
        FuzzSupport::fail("a field with pasted HTML does not write a whole document");
    return 0;
}
