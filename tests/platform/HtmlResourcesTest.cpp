#include "ResourceHtml.h"
#include "VelloraTest.h"

#include "platform/Clipboard.h"
#include "platform/Printing.h"
#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QMimeData>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ResourceHtml::Form;

// Every way HTML from outside enters the program: the text of Clipboard HTML (which a print job
// reads even from the user's own Clipboard), a paste, a loaded document, a fragment for any
// document, and printing what was pasted.
struct Route {
    const char* name;
    std::function<void(const QString& html)> take;
};

QMimeData* htmlOnly(const QString& html) {
    auto* mime = new QMimeData;
    mime->setHtml(html);
    return mime;
}

void pasteAndPrint(const QString& html, const QString& pdf) {
    StyledTextField field(QStringLiteral("pasted"), QStringLiteral("Geneva"), 12);
    const std::unique_ptr<QMimeData> mime(htmlOnly(html));
    field.PasteFrom(*mime);
    field.document()->adjustSize();
    QPdfWriter writer(pdf);
    EXPECT_TRUE(Printing::render(*field.document(), writer));
}

std::vector<Route> routes(const QString& folder) {
    return {
        {"plainTextOf",
         [](const QString& html) {
             EXPECT_TRUE(StyledHtml::plainTextOf(html).contains(QLatin1Char('x')));
         }},
        {"MimeText::textIn",
         [](const QString& html) {
             const std::unique_ptr<QMimeData> mime(htmlOnly(html));
             EXPECT_TRUE(MimeText::offersText(*mime));
             EXPECT_TRUE(MimeText::textIn(*mime).contains(QLatin1Char('x')));
         }},
        {"toFragment into a plain document",
         [](const QString& html) {
             QTextDocument plain;
             QTextCursor(&plain).insertFragment(StyledHtml::toFragment(html, plain));
         }},
        {"LoadHtml",
         [](const QString& html) {
             StyledTextField loaded(QStringLiteral("loaded"), QStringLiteral("Geneva"), 12);
             EXPECT_TRUE(loaded.LoadHtml(html, 0, 0));
             loaded.document()->adjustSize();
         }},
        {"paste and print",
         [folder](const QString& html) {
             pasteAndPrint(html, folder + QStringLiteral("/out.pdf"));
         }},
    };
}

class HtmlNamingAFile : public VelloraTest, public ::testing::WithParamInterface<Form> {};
class OutsideHtml : public VelloraTest {};

TEST_P(HtmlNamingAFile, IsNeverOpenedByAnyRouteIntoTheProgram) {
    const Form& form = GetParam();
    QTemporaryDir outside; // apart from the files the routes write
    const QString file = outside.path() + QStringLiteral("/secret.png");
    ASSERT_TRUE(picture(20, 20, Qt::red).save(file));
    OpenWatch watch(file);
    if (!watch.valid())
        GTEST_SKIP() << "inotify cannot watch files here";
    const CurrentFolder current(outside.path());
    const QString html = ResourceHtml::naming(form, outside.path(), QStringLiteral("secret.png"));

    // The row names the file where Qt's importer looks for it, unless it is a row Qt ignores.
    (void)QTextDocumentFragment::fromHtml(html).toPlainText();
    ASSERT_EQ(watch.opened(), form.readByQt) << "Qt's own importer and the row disagree";

    for (const Route& route : routes(folder())) {
        SCOPED_TRACE(route.name);
        route.take(html);
        EXPECT_FALSE(watch.opened());
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, HtmlNamingAFile, ::testing::ValuesIn(ResourceHtml::forms()),
                         [](const ::testing::TestParamInfo<Form>& p) {
                             return std::string(p.param.name);
                         });

// A FIFO blocks whoever opens it until a writer comes, and a character device is read until
// memory runs out: named in every way, neither is opened.
TEST_F(OutsideHtml, NamingAFifoOrADeviceNeitherFreezesNorAborts) {
    ASSERT_EQ(mkfifo(QFile::encodeName(folder() + QStringLiteral("/pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder() + QStringLiteral("/zero")));
    const CurrentFolder current(folder());
    alarm(60); // a hang ends the test program instead of the run
    for (const char* name : {"pipe", "zero"}) {
        for (const Form& form : ResourceHtml::forms()) {
            const QString html = ResourceHtml::naming(form, folder(), QString::fromLatin1(name));
            SCOPED_TRACE(html.toStdString());
            for (const Route& route : routes(folder()))
                route.take(html);
        }
    }
    alarm(0);
}

// A title in pasted HTML becomes the field's tool tip. Shown as HTML, the tip would read the
// files it names the moment the pointer rests on the text.
TEST_F(OutsideHtml, ATitleIsShownAsItsTextNeverAsHtml) {
    const QString file = folder() + QStringLiteral("/secret.png");
    ASSERT_TRUE(picture(20, 20, Qt::red).save(file));
    OpenWatch watch(file);
    if (!watch.valid())
        GTEST_SKIP() << "inotify cannot watch files here";
    const QString title =
        QStringLiteral("<table background=\"%1\"><tr><td>tip<img src=\"%1\"></td></tr></table>")
            .arg(file);
    StyledTextField field(QStringLiteral("shown"), QStringLiteral("Geneva"), 12);
    field.resize(300, 100);
    field.show();
    const std::unique_ptr<QMimeData> mime(htmlOnly(
        QStringLiteral("<p><span title=\"%1\">hover here</span></p>").arg(title.toHtmlEscaped())));
    field.PasteFrom(*mime);
    QTextCursor over(field.document());
    over.setPosition(3);
    const QPoint at = field.cursorRect(over).center();
    QHelpEvent hover(QEvent::ToolTip, at, field.viewport()->mapToGlobal(at));
    QApplication::sendEvent(field.viewport(), &hover);
    EXPECT_FALSE(watch.opened());
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(StyledHtml::plainTextOf(QToolTip::text()), title);
    QToolTip::hideText();
}

} // namespace
