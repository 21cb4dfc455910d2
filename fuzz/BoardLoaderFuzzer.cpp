#include "FuzzSupport.h"

#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"
#include "printboard/BoardEnd.h"
#include "printboard/BoardParagraphs.h"
#include "printboard/BoardSlices.h"

// The PrintBoard file as the loader reads it from disk: the whole file into an empty field, and
// into the middle of a field's text. What loads must save as a document that loads again. The
// same file cut into slices of a few characters, its paragraphs broken at a few: the breaks add
// no character of text and take none away, and the slices hold the whole body. Its end as an
// append finds it lies within its body. The fields are working fields: the parsing and bounding
// of what the file holds is what takes hostile input, and laying it out here would make each
// input a hundred times slower.
namespace {

void cutInSlices(const QByteArray& bytes) {
    const qsizetype body = bytes.indexOf("<body");
    const qsizetype headEnd = body < 0 ? -1 : bytes.indexOf('>', body);
    if (headEnd < 0 || !bytes.endsWith("</body></html>"))
        return;
    const QByteArray broken = BoardParagraphs::breakLong(bytes, headEnd + 1, bytes.size() - 14, 30);
    if (BoardParagraphs::bodyCharacters(broken) != BoardParagraphs::bodyCharacters(bytes))
        FuzzSupport::fail("breaking long paragraphs changed the characters of text");
    const std::optional<BoardSlices> slices = BoardSlices::cut(bytes, {64, 40, 30});
    if (!slices)
        return;
    for (qsizetype k = 0; k < slices->count(); ++k)
        slices->html(k);
    if (slices->bodyFrom(0) != broken.mid(headEnd + 1, broken.size() - 14 - headEnd - 1))
        FuzzSupport::fail("the slices do not hold the body of the broken board");
}

void findEnd(const QByteArray& bytes) {
    const std::optional<BoardEnd> end = BoardEnd::find(bytes);
    if (end && !(end->headEnd <= end->lastBlock && end->lastBlock < end->bodyEnd &&
                 end->bodyEnd < bytes.size()))
        FuzzSupport::fail("the end of the board lies outside its body");
}

} // namespace
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("PrintBoard"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    cutInSlices(bytes);
    findEnd(bytes);

    StyledTextField whole(QStringLiteral("board"), QStringLiteral("DejaVu Sans"), 12);
    whole.makeWorkingField();
    if (!whole.LoadFile(path, 0, 0))
        return 0;
    const QString saved = FuzzSupport::writeInput(nullptr, 0, QStringLiteral("Saved"));
    if (!whole.SaveFile(saved))
        FuzzSupport::fail("a loaded board could not be saved");
    StyledTextField again(QStringLiteral("again"), QStringLiteral("DejaVu Sans"), 12);
    again.makeWorkingField();
    if (!again.LoadFile(saved, 0, 0))
        FuzzSupport::fail("a saved board does not load again");

    StyledTextField inside(QStringLiteral("inside"), QStringLiteral("DejaVu Sans"), 12);
    inside.makeWorkingField();
    inside.SetText(QStringLiteral("before\rafter"));
    if (!inside.LoadFile(path, 3, 8))
        FuzzSupport::fail("a board loads whole but not into a selection");
    return 0;
}
