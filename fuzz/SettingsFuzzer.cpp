/*
 * Writes one input as a settings file and reads it as a position, as a value from kValues and as a
 * letter. Each read that succeeds must keep its own limit and come back unchanged after being
 * written to a second file and read again. That second file is emptied for every input, so an
 * earlier input never leaves its contents there.
 */
#include "FuzzSupport.h"

#include "settings/Settings.h"

// One settings file read by every reader of settings. What a reader accepts, its writer must
// write back so that the reader finds the same value again.
namespace {

// readValue must return one of these strings, and the run fails on anything else.
const QStringList kValues = {QStringLiteral("KsEnabledTrue"), QStringLiteral("DWMinimizeTrue"),
                             QStringLiteral("Full"), QStringLiteral("Ärger")};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("Setting"));
    const QString back = FuzzSupport::writeInput(nullptr, 0, QStringLiteral("WrittenBack"));

    if (const auto position = Settings::readPosition(path)) {
        if (size != 4)
            FuzzSupport::fail("a position read from a file that is not four bytes");
        // The optionals are compared, so a read-back that gives no position also counts as a
        // mismatch.
        if (!Settings::writePosition(back, *position) || Settings::readPosition(back) != position)
            FuzzSupport::fail("a position does not read back as written");
    }
    if (const auto value = Settings::readValue(path, kValues)) {
        if (!kValues.contains(*value))
            FuzzSupport::fail("a value that is not in the list");
        if (!Settings::writeValue(back, *value) || Settings::readValue(back, kValues) != value)
            FuzzSupport::fail("a value does not read back as written");
        if (!Settings::holds(path, *value))
            FuzzSupport::fail("a file read as a value does not hold it");
    }
    if (const auto letter = Settings::readLetter(path)) {
        if (letter->size() > 1)
            FuzzSupport::fail("a letter of more than one character");
        if (!Settings::writeLetter(back, *letter) || Settings::readLetter(back) != letter)
            FuzzSupport::fail("a letter does not read back as written");
    }
    return 0;
}
