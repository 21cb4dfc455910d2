/*
 * Checks the platform helpers: creator codes from window names, browser families, letter key
 * codes, desktop wording and colon paths. It then checks the simulated desktop, and the desktop
 * chosen for a platform other than X11. That last group installs desktopForPlatform() and drives
 * its modal message box or print dialog from a zero-delay timer, which runs once the modal loop
 * starts. Afterwards it installs a SimDesktop again so that later tests find the simulated one.
 */
#include "ResourceHtml.h"
#include "VelloraTest.h"

#include "platform/AppIdentity.h"
#include "platform/Backends.h"
#include "platform/Clipboard.h"
#include "platform/Files.h"
#include "platform/KeyCodes.h"
#include "platform/Printing.h"
#include "platform/SourcePage.h"
#include "platform/Wording.h"

#include <QApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <cerrno>

namespace {

// Known names and classes map to fixed family codes. The other rows expect the lowercase program
// name, and empty input gives an empty code.
TEST(AppIdentity, MapWindowClassesToTheFixedFamilies) {
    struct Row {
        const char* name;
        const char* windowClass;
        const char* code;
    } rows[] = {{"Navigator", "firefox-esr", "MOZB"},       {"Navigator", "Firefox", "MOZB"},
                {"chromium", "Chromium", "sfri"},           {"epiphany", "Epiphany", "sfri"},
                {"google-chrome", "Google-chrome", "sfri"}, {"thunar", "Thunar", "MACS"},
                {"nautilus", "org.gnome.Nautilus", "MACS"}, {"mousepad", "Mousepad", "mousepad"},
                {"featherpad", "FeatherPad", "featherpad"}, {"", "", ""}};
    for (const Row& r : rows) {
        EXPECT_EQ(AppIdentity::creatorFor(QString::fromLatin1(r.name),
                                          QString::fromLatin1(r.windowClass)),
                  QString::fromLatin1(r.code))
            << r.windowClass;
    }
    EXPECT_TRUE(AppIdentity::isTerminal(QStringLiteral("xterm"), QStringLiteral("XTerm")));
    EXPECT_FALSE(AppIdentity::isTerminal(QStringLiteral("mousepad"), QStringLiteral("Mousepad")));
}

TEST(AppIdentity, TellsTheTwoBrowserFamiliesByTheirCodesInAnyCase) {
    using Browser = AppIdentity::Browser;
    struct Row {
        const char* creator;
        Browser browser;
    } rows[] = {{"sfri", Browser::WebKit},  {"SFRI", Browser::WebKit},   {"MOZB", Browser::Firefox},
                {"mozb", Browser::Firefox}, {"mousepad", Browser::None}, {"", Browser::None}};
    // Family codes match in either case; an unknown or empty code gives None.
    for (const Row& r : rows)
        EXPECT_EQ(AppIdentity::browserOf(QString::fromLatin1(r.creator)), r.browser) << r.creator;
    EXPECT_TRUE(AppWindow(7, QStringLiteral("VlRa")).isVellora());
    EXPECT_TRUE(AppWindow().isNone());
}

TEST(KeyCodes, TheLetterTableAndTheKeysTheJobsPost) {
    // A letter's code is the same in either case ('H' works), and a character that is not a letter
    // gives -1.
    EXPECT_EQ(KeyCodes::forLetter('p'), 35);
    EXPECT_EQ(KeyCodes::forLetter('H'), 4);
    EXPECT_EQ(KeyCodes::forLetter('s'), 1);
    EXPECT_EQ(KeyCodes::forLetter('1'), -1);
    // keysymFor maps the codes the jobs post to keysyms, and an unknown code gives 0.
    EXPECT_EQ(KeyCodes::keysymFor(8), static_cast<unsigned long>('c'));
    EXPECT_EQ(KeyCodes::keysymFor(123), 0xff51ul);
    EXPECT_EQ(KeyCodes::keysymFor(999), 0ul);
}

// Key names and desktop terms are both rewritten, for example Command-v becomes Ctrl+V.
TEST(Wording, PutsKeyAndDesktopNamesIntoThisDesktopsTerms) {
    EXPECT_EQ(
        Wording::forDesktop(QStringLiteral("Use Option-Control-p, a Command-click or Command-v.")),
        QStringLiteral("Use Ctrl+Alt+p, a Ctrl-click or Ctrl+V."));
    EXPECT_EQ(
        Wording::forDesktop(QStringLiteral("OS X shows it in the Dock; hold the Option key.")),
        QStringLiteral("the desktop shows it in the panel; hold the Alt key."));
}

// Colons separate folder names under the application folder; a '..' component or a slash inside a
// component makes the result empty.
TEST(Files, ResolvesColonPathsInsideTheApplicationFolderOnly) {
    Files::setApplicationFolder(QStringLiteral("/opt/vellora"));
    EXPECT_EQ(Files::resolve(QStringLiteral(":Vellora Resources:Vellora KS")),
              QStringLiteral("/opt/vellora/Vellora Resources/Vellora KS"));
    EXPECT_TRUE(Files::resolve(QStringLiteral(":Vellora Resources:..:..:etc")).isEmpty());
    EXPECT_TRUE(Files::resolve(QStringLiteral(":a/b")).isEmpty());
    // Reset so that later tests resolve without this folder.
    Files::setApplicationFolder(QString());
}

class SimulatedDesktop : public VelloraTest {};

TEST_F(SimulatedDesktop, TheCopyCommandCopiesTheSelectionOfTheApplicationInFront) {
    editorSelects(QStringLiteral("selected"));
    Clipboard::setText(QString());
    // The posted keys are a Command press around C with code 8, and the selection reaches the
    // Clipboard.
    EXPECT_TRUE(sim().postCopyCommand(sim().frontWindow()));
    EXPECT_EQ(Clipboard::text(), QStringLiteral("selected"));
    EXPECT_EQ(sim().postedKeys(),
              (QStringList{"Command down", "C 8 down", "C 8 up", "Command up"}));
}

// Neither a null window nor an unknown one can be brought forward, so the front application stays
// the same.
TEST_F(SimulatedDesktop, AnUnknownOrNoWindowBringsNothingForward) {
    EXPECT_FALSE(sim().activate(AppWindow()));
    EXPECT_FALSE(sim().activate(sim().windowOf(QStringLiteral("nope"))));
    EXPECT_EQ(sim().frontCreator(), QStringLiteral("mousepad"));
}

// Any platform but X11 gets a desktop a user can see: a real message box, nothing found in
// front, no keys posted. The simulated desktop is for tests only; they install it themselves.
TEST(DesktopForPlatform, AnotherPlatformThanX11GetsARealDesktopNotTheSimulatedOne) {
    // The tests run on the offscreen platform, so desktopForPlatform must pick the non-X11
    // desktop.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    installDesktop(desktopForPlatform());
    Desktop& d = desktop();
    EXPECT_EQ(dynamic_cast<SimDesktop*>(&d), nullptr);
    EXPECT_TRUE(d.frontWindow().isNone());
    EXPECT_FALSE(d.activate(AppWindow(1, QStringLiteral("mousepad"))));
    EXPECT_FALSE(d.postCopyCommand(AppWindow(1, QStringLiteral("mousepad"))));

    QString shown;
    // showMessage blocks in the modal box's loop, so a zero-delay timer is the way to read the
    // text and accept the box from within it.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    d.showMessage(QStringLiteral("Nothing was selected."));
    EXPECT_EQ(shown, QStringLiteral("Nothing was selected."));
    // The simulated desktop goes back in, for the tests that follow.
    installDesktop(std::make_unique<SimDesktop>());
}

// A message may hold a name from outside (a dropped file's), and a file's name can be HTML
// that names another file with its slashes as character references: shown as HTML, the message
// box would read that file.
TEST(DesktopForPlatform, AMessageIsShownAsItsTextNeverAsHtml) {
    QTemporaryDir outside;
    const QString file = outside.path() + QStringLiteral("/secret.png");
    ASSERT_TRUE(picture(20, 20, Qt::red).save(file));
    // OpenWatch reports whether the file was ever opened; a box that rendered the message as HTML
    // would load the table background or the image source.
    OpenWatch watch(file);
    if (!watch.valid())
        GTEST_SKIP() << "inotify cannot watch files here";
    QString named = file;
    // The slashes become character references, so the path only turns into a real one if the text
    // is read as HTML.
    named.replace(QLatin1Char('/'), QStringLiteral("&#47;"));
    const QString message =
        QStringLiteral("The file \"<table background=%1><tr><td><img src=%1>.bin\" does not hold "
                       "text.")
            .arg(named);
    installDesktop(desktopForPlatform());
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            format = box->textFormat();
            box->accept();
        }
    });
    desktop().showMessage(message);
    installDesktop(std::make_unique<SimDesktop>());
    EXPECT_FALSE(watch.opened());
    // The message was shown as plain text and the outside file was never opened.
    EXPECT_EQ(format, Qt::PlainText);
}

// A PDF that the Print dialog's print cannot write is an error with the system's number for the
// cause, which the print jobs show as their print error; nothing is left half written.
TEST(DesktopForPlatform, APdfThatCannotBeWrittenIsAPrintError) {
    // Skipped when a printer is installed, because the dialog would then offer the printer instead
    // of a PDF file.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed: the dialog would offer it instead of a PDF file";
    installDesktop(desktopForPlatform());
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // HOME points to an empty temporary folder, which the last check finds still empty, hidden
    // files included.
    qputenv("HOME", home.path().toUtf8());
    QTextDocument document;
    document.setPlainText(QStringLiteral("printed"));
    bool dialogShown = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            dialog->accept();
        }
    });
    // Every file write fails until this is switched off right after the print, so later code
    // writes normally.
    Files::setWritesFail(true);
    const int code = desktop().print(document, PageSetup{});
    Files::setWritesFail(false);
    qputenv("HOME", oldHome);
    installDesktop(std::make_unique<SimDesktop>());

    EXPECT_TRUE(dialogShown);
    // The error comes back as a negated errno, here the one for a full disk.
    EXPECT_EQ(code, -ENOSPC);
    EXPECT_TRUE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
