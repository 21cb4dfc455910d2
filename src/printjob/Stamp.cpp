#include "Stamp.h"

#include "ClipboardSteps.h"
#include "core/Module1.h"
#include "platform/Clipboard.h"
#include "platform/CreatorCodes.h"
#include "platform/Desktop.h"
#include "platform/SourcePage.h"
#include "platform/WASTEfield.h"

#include <QLocale>

namespace Stamp {

namespace {

// The address script of browser when creator is that browser, else an empty text.
QString scriptIfBrowser(const QString& creator, const char* browser) {
    return sameText(creator, QLatin1String(browser)) ? CreatorCodes::addressScriptFor(creator)
                                                     : QString();
}

} // namespace

QString dateText(const QDateTime& moment) {
    return QLocale().toString(moment.date(), QLocale::LongFormat);
}

QString timeText(const QDateTime& moment) {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // The long time format ends with the time zone; a stamp shows the time of day only.
    format.remove(QLatin1Char('t'));
    format = format.trimmed();
    return QLocale().toString(moment.time(), format);
}

QString dateAndTime(const QDateTime& moment) {
    return dateText(moment) + QStringLiteral("  ") + timeText(moment);
}

QString boardStampLine(const QDateTime& moment) {
    return dateAndTime(moment) + QLatin1Char('\r') + PrintBoardSeparator + QStringLiteral("\r\r");
}

void appendClipboardText(WASTEfield& field) {
    field.SetText(field.Text() + Clipboard::text());
}

void addAddress(WASTEfield& stampField, const QString& script) {
    addAddress(stampField, script, SourcePage::lastAddress());
}

void addAddress(WASTEfield& stampField, const QString& script, const QString& attached) {
    Clipboard::setText(QStringLiteral("\r\r"));
    appendClipboardText(stampField);
    ClipboardSteps::expectJobCopy();
    desktop().runAddressScript(script, attached);
    ClipboardSteps::markJobContent();
    appendClipboardText(stampField);
}

void composeAndAdd(WASTEfield& stampField, WASTEfield& printField, const QDateTime& moment,
                   const QString& safariCreator, const QString& firefoxCreator,
                   const QString* note) {
    // Each browser is looked for in the creator the job tests for it, Safari first.
    QString script = scriptIfBrowser(safariCreator, CreatorCodes::Safari);
    if (script.isEmpty())
        script = scriptIfBrowser(firefoxCreator, CreatorCodes::Firefox);
    if (!script.isEmpty())
        addAddress(stampField, script);

    QString text = stampField.Text() + QStringLiteral("\r\r");
    if (note)
        text += QStringLiteral("Note: ") + *note + QStringLiteral("\r\r");
    text += dateAndTime(moment) + QLatin1Char('\r') + PrintSeparator;
    stampField.SetText(text);
    Clipboard::release();

    stampField.SetSelection(0, stampField.GetTextLength());
    stampField.Copy();
    printField.Paste();
}

} // namespace Stamp
