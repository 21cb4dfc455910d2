/*
 * Models a desktop in memory for the tests: applications are keyed by lower-cased creator code,
 * one creator is in front, and activations, posted keys, beeps, messages, prints, page setups,
 * dialogs and opened documents are appended to an event record. postCopyCommand records four key
 * events, then puts the front application's selection on the real Qt clipboard, either at once or
 * after a delay scheduled on Clock. readClipboard wraps the base read to imitate an owner that
 * hangs (no result) or is slow (some formats missing, snapshot marked partial). Scripted results
 * and actions queued by the tests are consumed by print, pageSetup, presentMessage and runModal,
 * which run each action inside a modal moment counted by m_modalDepth.
 */
#include "SimDesktop.h"

#include "../SameText.h"

#include "../Clipboard.h"
#include "../Clock.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <memory>
#include <utility>

namespace {

const QString kCommandDown = QStringLiteral("Command down");
const QString kCommandUp = QStringLiteral("Command up");

// Example: keyName("C", 8, true) gives "C 8 down".
QString keyName(const QString& key, int code, bool down) {
    return QStringLiteral("%1 %2 %3")
        .arg(key)
        .arg(code)
        .arg(down ? QStringLiteral("down") : QStringLiteral("up"));
}

} // namespace

SimDesktop::SimDesktop() = default;

SimDesktop::App& SimDesktop::addApp(const QString& creator) {
    // Keyed by lower case, so "ABCD" and "abcd" are the same app; creator keeps the latest
    // spelling given.
    App& a = m_apps[creator.toLower()];
    a.creator = creator;
    // A window id is handed out only the first time, so adding the app again keeps its id; ids
    // start at 1, leaving 0 for Vellora.
    if (!a.window)
        a.window = m_nextWindow++;
    return a;
}

SimDesktop::App* SimDesktop::app(const QString& creator) {
    auto it = m_apps.find(creator.toLower());
    // std::map keeps the returned pointer valid across later inserts.
    return it == m_apps.end() ? nullptr : &it->second;
}

void SimDesktop::selectText(const QString& creator, const QString& text, const QString& html) {
    App& a = app(creator) ? *app(creator) : addApp(creator);
    a.selection.clear();
    a.selectedPicture = QImage();
    // A null text adds no plain format, but an empty non-null one adds an empty text/plain entry.
    if (!text.isNull())
        a.selection.insert(QStringLiteral("text/plain"), MimeText::toDesktop(text).toUtf8());
    if (!html.isEmpty())
        a.selection.insert(QStringLiteral("text/html"), html.toUtf8());
}

AppWindow SimDesktop::windowOf(const QString& creator) {
    // Vellora's own creator always maps to window 0, whatever m_apps holds.
    if (sameText(creator, QLatin1String(AppIdentity::kVellora)))
        return AppWindow(0, QString::fromLatin1(AppIdentity::kVellora));
    const App* a = app(creator);
    // An unknown creator gives an empty AppWindow.
    return a ? AppWindow(a->window, a->creator, a->terminal) : AppWindow();
}

AppWindow SimDesktop::frontWindow() {
    return windowOf(m_front);
}

bool SimDesktop::activate(const AppWindow& window) {
    const QString& creator = window.creator();
    if (window.isVellora())
        return activateSelf();
    App* a = app(creator);
    // An unknown or refusing application returns false and records no Front event.
    if (!a || a->refusesFront)
        return false;
    m_front = a->creator;
    record(EventKind::Front, m_front);
    return true;
}

bool SimDesktop::activateSelf() {
    m_front = QString::fromLatin1(AppIdentity::kVellora);
    record(EventKind::Front, m_front);
    return true;
}

bool SimDesktop::postCopyCommand(const AppWindow&) {
    // The window argument is ignored; the copy always comes from m_front. A failing post records
    // no keys and copies nothing.
    if (m_keyPostingFails)
        return false;
    for (const QString& key : {kCommandDown, keyName(QStringLiteral("C"), 8, true),
                               keyName(QStringLiteral("C"), 8, false), kCommandUp})
        record(EventKind::Key, key);
    copyFrom(m_front);
    return true;
}

std::optional<ClipboardSnapshot> SimDesktop::readClipboard(int ms) {
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    // m_hungContent is a QPointer, so it turns null once that content is deleted. Returning here
    // skips the base read, so a bounded read never reaches the counted accessors.
    if (m_hungContent && now == m_hungContent.data())
        return std::nullopt;
    std::optional<ClipboardSnapshot> read = Desktop::readClipboard(ms);
    if (m_partContent && now == m_partContent.data()) {
        // The formats it was too slow to give are not there.
        ClipboardSnapshot part;
        // Keeps every format not named slow: with text/plain and text/html present and text/html
        // slow, only text/plain is returned.
        for (const ClipboardSnapshot::Format& f : read->formats()) {
            if (!m_slowFormats.contains(f.name))
                part.add(f.name, f.bytes);
        }
        part.setWhole(false);
        return part;
    }
    return read;
}

namespace {

// The Clipboard of a program that stopped answering: reaching its formats or data counts.
class HungMimeData final : public QMimeData {
public:
    explicit HungMimeData(std::shared_ptr<int> reads) : m_reads(std::move(reads)) {}

    QStringList formats() const override {
        ++*m_reads;
        return QMimeData::formats();
    }
    bool hasFormat(const QString& format) const override {
        ++*m_reads;
        return QMimeData::hasFormat(format);
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        ++*m_reads;
        return QMimeData::retrieveData(format, type);
    }

private:
    // Shared: Qt may keep this after the desktop is gone.
    std::shared_ptr<int> m_reads;
};

} // namespace

// Qt's clipboard takes ownership of content.
void SimDesktop::userCopies(QMimeData* content) {
    QGuiApplication::clipboard()->setMimeData(content);
}

void SimDesktop::clipboardOwnerIsSlowWith(QMimeData* content, const QStringList& slow) {
    // Kept so readClipboard can recognise this exact content by pointer.
    m_partContent = content;
    m_slowFormats = slow;
    QGuiApplication::clipboard()->setMimeData(content);
}

void SimDesktop::clipboardOwnerHangsWith(QMimeData* content) {
    auto* hung = new HungMimeData(m_unboundedReads);
    // The given content is copied into a HungMimeData, so that later reads are counted, and is
    // deleted at the end of the scope.
    const std::unique_ptr<QMimeData> given(content);
    for (const QString& f : given->formats())
        hung->setData(f, given->data(f));
    if (given->hasImage())
        hung->setImageData(given->imageData());
    *m_unboundedReads = 0;
    m_hungContent = hung;
    QGuiApplication::clipboard()->setMimeData(hung);
}

void SimDesktop::copyFrom(const QString& creator) {
    App* a = app(creator);
    if (!a || (a->selection.isEmpty() && a->selectedPicture.isNull()))
        return; // copying nothing leaves the Clipboard alone, as editors do
    // Taken by value, so a delayed copy puts what was selected at copy time even if the test
    // changes the selection meanwhile.
    const auto selection = a->selection;
    const QImage picture = a->selectedPicture;
    auto put = [selection, picture] {
        auto* data = new QMimeData;
        for (auto it = selection.begin(); it != selection.end(); ++it)
            data->setData(it.key(), it.value());
        if (!picture.isNull())
            data->setImageData(picture);
        // Another application's copy: the Clipboard is no longer ours.
        QGuiApplication::clipboard()->setMimeData(data);
    };
    // Example: with copyDelayMs 200 the clipboard changes only after the clock has advanced 200
    // ms.
    if (a->copyDelayMs > 0)
        Clock::current().schedule(a->copyDelayMs, put);
    else
        put();
}

void SimDesktop::copyAddressBar(const AppWindow&) {
    // The keys are recorded whatever the browser argument is; the address comes from the
    // application in front, and an empty one leaves the clipboard alone.
    for (const char* key : {"Ctrl+L", "Ctrl+C", "Escape"})
        record(EventKind::Key, QString::fromLatin1(key));
    App* a = app(m_front);
    if (a && !a->addressBar.isEmpty()) {
        auto* data = new QMimeData;
        data->setText(a->addressBar);
        QGuiApplication::clipboard()->setMimeData(data);
    }
}

void SimDesktop::beep() {
    record(EventKind::Beep, QString());
}

void SimDesktop::duringModalMoment(const std::function<void()>& action) {
    // The counter brackets the action, so waitUnderWay is true while it runs, and nesting deepens
    // it.
    ++m_modalDepth;
    action();
    --m_modalDepth;
}

void SimDesktop::presentMessage(const QString& text) {
    record(EventKind::Message, text);
    if (m_whileShowingMessage)
        duringModalMoment(std::exchange(m_whileShowingMessage, {}));
}

int SimDesktop::print(const QTextDocument& document, const PageSetup& setup) {
    if (m_whilePrinting)
        duringModalMoment(std::exchange(m_whilePrinting, {}));
    return recordPrint(document, setup);
}

int SimDesktop::printWithoutDialog(const QTextDocument& document, const PageSetup& setup) {
    const int code = recordPrint(document, setup);
    // Runs no whilePrinting action and marks the print just pushed as not through the dialog.
    m_prints.back().throughDialog = false;
    return code;
}

int SimDesktop::recordPrint(const QTextDocument& document, const PageSetup& setup) {
    int code = 0;
    // Results are consumed first in, first out: after scriptPrintResult(3), two prints return 3
    // and then 0.
    if (!m_printResults.empty()) {
        code = m_printResults.front();
        m_printResults.pop_front();
    }
    PrintedDocument doc = describe(document);
    doc.code = code;
    doc.layout = setup.layout;
    doc.pageCount = Printing::pageCount(document, setup.layout);
    m_prints.push_back(std::move(doc));
    record(EventKind::Print, QString::number(code));
    return code;
}

int SimDesktop::pageSetup(PageSetup& setup) {
    int code = 0;
    if (!m_pageSetupResults.empty()) {
        code = m_pageSetupResults.front();
        m_pageSetupResults.pop_front();
    }
    // The layout changes only on code 0 with a choice set; the choice stays for later calls while
    // the results are consumed.
    if (code == 0 && m_pageSetupChoice)
        setup.layout = *m_pageSetupChoice;
    record(EventKind::PageSetup, QString::number(code));
    return code;
}

void SimDesktop::answerDialog(const QString& objectName, std::function<void(QDialog&)> answer) {
    // A later answer for the same name replaces the earlier one; answers are never consumed, so
    // each dialog with that name is given it.
    m_dialogAnswers[objectName] = std::move(answer);
}

void SimDesktop::runModal(QDialog& dialog) {
    // Recorded before answering; a dialog with no answer is rejected.
    record(EventKind::Dialog, dialog.objectName());
    auto it = m_dialogAnswers.find(dialog.objectName());
    if (it != m_dialogAnswers.end())
        duringModalMoment([&] { it->second(dialog); });
    else
        dialog.reject();
}

QStringList SimDesktop::messages() const {
    QStringList out;
    for (const Event& e : m_events)
        if (e.kind == EventKind::Message)
            out << e.text;
    return out;
}

int SimDesktop::beeps() const {
    return int(std::count_if(m_events.begin(), m_events.end(),
                             [](const Event& e) { return e.kind == EventKind::Beep; }));
}

QStringList SimDesktop::postedKeys() const {
    QStringList out;
    for (const Event& e : m_events)
        if (e.kind == EventKind::Key)
            out << e.text;
    return out;
}

void SimDesktop::clearRecord() {
    // Applications, scripts, the front creator and the hung-read count are kept.
    m_events.clear();
    m_prints.clear();
    m_opened.clear();
}

bool SimDesktop::openAddress(const QUrl& address) {
    // Goes into m_opened rather than the event record; always succeeds.
    m_opened << address.toString();
    return true;
}

SimDesktop::PrintedDocument SimDesktop::describe(const QTextDocument& document) {
    PrintedDocument out;
    QString text = document.toPlainText();
    // Line breaks become CR, so tests compare with CR text.
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    out.text = text;
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat()) {
                const QVariant res = document.resource(QTextDocument::ImageResource,
                                                       QUrl(format.toImageFormat().name()));
                // A missing resource gives a null QImage.
                out.pictures.push_back(qvariant_cast<QImage>(res));
            }
            // Resolved against the document's default font, so properties the fragment leaves
            // unset take the default; one StyleRun is recorded per fragment.
            const QFont font = format.font().resolve(base);
            StyleRun run;
            run.start = fragment.position();
            run.length = fragment.length();
            run.family = font.family();
            run.pointSize = font.pointSizeF();
            run.bold = font.bold();
            run.italic = font.italic();
            run.underline = font.underline();
            run.color = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                   : format.foreground().color();
            out.runs.push_back(run);
        }
    }
    return out;
}

SimDesktop& simDesktop() {
    // Casts without any check.
    return static_cast<SimDesktop&>(desktop());
}

bool SimDesktop::openDocument(const QString& path) {
    // Nothing is opened; the path is only recorded.
    record(EventKind::Open, path);
    return true;
}
