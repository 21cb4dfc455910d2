#include "E2eTest.h"

#include "../support/ProcessMemory.h"

#include <cstdio>

namespace {

const QString kParagraph = QStringLiteral("Seven quick zebras jump over the lazy brown dog\n"
                                          "while the river keeps running under the old bridge");
const QString kUsersClipboard =
    QStringLiteral("The user's own Clipboard: Gr\u00fc\u00dfe, caf\u00e9\nand its second line");

// Five cycles among the end-to-end tests; `make soak-x11` asks for five hundred.
class NoStampSoak : public E2eTest {};

// No Stamp again and again in a real editor: every cycle prints the selection and gives the
// user's own Clipboard back; the figures say whether memory stays where it was.
TEST_F(NoStampSoak, EveryCyclePrintsAndGivesTheUsersClipboardBack) {
    ASSERT_NO_FATAL_FAILURE(typeIntoEditor(kParagraph));
    const int cycles = soakRounds("VELLORA_SOAK_CYCLES", 5);
    const long startKb = residentKb(QString::number(vellora->processId()));
    long afterFirstKb = startKb;
    for (int i = 0; i < cycles; ++i) {
        const QString users = kUsersClipboard + QStringLiteral(" %1").arg(i);
        // A print of the material of a recent one is refused as a repeat: each cycle prints a
        // line of its own, typed over the last.
        const QString line = QStringLiteral("Cycle %1: ").arg(i) + kParagraph.section('\n', 0, 0);
        ASSERT_TRUE(desk.activate(editorWindow));
        desk.key(QStringLiteral("ctrl+a"));
        desk.type(line);
        ASSERT_TRUE(desk.setClipboard(users));
        desk.key(QStringLiteral("ctrl+a"));
        ASSERT_TRUE(editorIsActive()) << "cycle " << i;
        const QSet<QString> before = pdfFiles();
        clickPalette(PaletteControls::NoStamp);
        ASSERT_NE(waitForActivePrintDialog(), 0u) << "cycle " << i;
        desk.key(QStringLiteral("Return"));
        ASSERT_EQ(linesOf(waitForNewPdfText(before)), QStringList{line}) << "cycle " << i;
        expectGivenBack(users);
        ASSERT_FALSE(HasFailure()) << "cycle " << i;
        // Each PDF is checked once; the folder is kept small so that listing it stays quick.
        for (const QString& pdf : pdfFiles())
            QFile::remove(pdf);
        if (i == 0)
            afterFirstKb = residentKb(QString::number(vellora->processId()));
        // A long run reports as it goes, so that a run cut short still has its figures.
        if ((i + 1) % 50 == 0 && i + 1 < cycles) {
            std::printf("x11 soak: %d cycles, %ld kB\n", i + 1,
                        residentKb(QString::number(vellora->processId())));
            std::fflush(stdout);
        }
    }
    const long endKb = residentKb(QString::number(vellora->processId()));
    std::printf("x11 soak: %d No Stamp cycles, Vellora's resident memory %ld kB at the start, "
                "%ld kB after the first cycle, %ld kB at the end\n",
                cycles, startKb, afterFirstKb, endKb);
    RecordProperty("cycles", cycles);
    RecordProperty("startKb", int(startKb));
    RecordProperty("endKb", int(endKb));
}

} // namespace
