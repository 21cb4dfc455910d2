// Pictures of Vellora's windows for the README, drawn offscreen on the simulated desktop:
// every display mode, the PrintBoard, the help and About windows. Run by `make screenshots`
// (not a test: it checks nothing).
#include "VelloraTest.h"

#include "display/DrawerWindow.h"
#include "display/FullDisplay.h"
#include "help/AboutVelloraWindow.h"
#include "help/HelpDisplayWindow.h"
#include "platform/Files.h"
#include "platform/StyledTextField.h"
#include "printboard/BoardEditor.h"
#include "printboard/PrintBoardWindow.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeData>

namespace {

class Screenshots : public VelloraTest {
protected:
    // show and one round of events come before grab, so the picture holds the laid-out, painted
    // window. The SCREENSHOTS variable picks the output folder, "." when unset, and mkpath creates
    // any missing levels. A failed save stops the test and reports the path.
    void save(QWidget& window, const QString& name) {
        window.show();
        QCoreApplication::processEvents();
        const QString folder = qEnvironmentVariable("SCREENSHOTS", QStringLiteral("."));
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        ASSERT_TRUE(window.grab().save(path)) << path.toStdString();
    }
};

TEST_F(Screenshots, Windows) {
    // Copies each shipped help file into the temporary application folder, so the help window has
    // text to show. section takes the part after the last colon of the setting.
    for (const QString& help : {Settings::MainHelp, Settings::PrintBoardHelp}) {
        const QString shipped = QStringLiteral(VELLORA_BUNDLE) +
                                QStringLiteral("/Vellora Resources/") +
                                help.section(QLatin1Char(':'), -1);
        QFile::copy(shipped, Files::resolve(help));
    }
    save(main(), QStringLiteral("full-display"));
    // The second picture shows the full display after its printer button is pressed.
    main().PrinterIconButton->click();
    save(main(), QStringLiteral("desktop-printer"));
    displays().viewDrawer();
    // existing() may return null; the drawer picture is then skipped and the rest still runs.
    if (DrawerWindow* drawer = DrawerWindow::existing()) {
        // As it shows once the pointer has raised it.
        drawer->setHeight(115);
        save(*drawer, QStringLiteral("drawer"));
    }
    // Returns to the full display before the PrintBoard is opened.
    displays().viewFullDisplay();

    main().OpenPrintBoardButton->click();
    PrintBoardWindow& board = PrintBoardWindow::instance();
    QMimeData material;
    material.setHtml(QStringLiteral(
        "<p><b>Friday, December 11, 2026  9:30:00 AM</b><br>https://vellora.org/news</p>"
        "<p>Collected from three programs this morning: the meeting notes, the address of the "
        "article about paper sizes, and the figures from the spreadsheet.</p>"
        "<p><i>Print the whole board or only the selection.</i></p>"));
    // The HTML goes in through the editor's own paste path, so it is shown as a user's paste would
    // be.
    board.BoardEditorField->PasteFrom(material);
    save(board, QStringLiteral("printboard"));

    save(HelpDisplayWindow::open(), QStringLiteral("help"));
    save(AboutVelloraWindow::open(), QStringLiteral("about"));
}

} // namespace
