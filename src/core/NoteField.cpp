/*
 * A plain text editor for notes that accepts dropped text, web links and text files. Dropped plain
 * text or a page link goes straight in. Dropped URLs are gathered into one string that is inserted
 * only once all of them have been read. note() hands the text back with internal line breaks, and
 * placeNoteWindow positions a window relative to the screen size.
 */
#include "NoteField.h"

#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/DroppedFile.h"
#include "platform/SourcePage.h"

#include <QMimeData>
#include <QUrl>

NoteField::NoteField(const QString& name, QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(name);
    setAcceptDrops(true);
}

QString NoteField::note() const {
    return MimeText::toInternal(toPlainText());
}

bool NoteField::canInsertFromMimeData(const QMimeData* source) const {
    // Accepts a drop with text, with URLs, or with a link that SourcePage finds in it.
    return source->hasText() || source->hasUrls() || !SourcePage::linkIn(*source).isEmpty();
}

void NoteField::insertFromMimeData(const QMimeData* source) {
    if (!source->hasUrls()) {
        // Without URLs, plain text takes precedence over a page link.
        insertPlainText(source->hasText() ? source->text() : SourcePage::linkIn(*source));
        return;
    }
    // A web link goes in as its address, a local file as its text; one file that cannot be
    // read refuses the whole drop, so the note never holds half of it.
    QString inserted;
    const QList<QUrl> urls = source->urls();
    for (const QUrl& url : urls) {
        // Entries are separated by one newline, added only if the previous one did not end with
        // one; two web links give "a\nb".
        if (!inserted.isEmpty() && !inserted.endsWith(QLatin1Char('\n')))
            inserted += QLatin1Char('\n');
        if (!url.isLocalFile()) {
            inserted += url.toString(QUrl::FullyEncoded);
            continue;
        }
        QString text;
        const auto result = DroppedFile::readText(url.toLocalFile(), text);
        // Any result other than Text aborts before insertPlainText, so links gathered from earlier
        // URLs are dropped too.
        if (result != DroppedFile::Result::Text) {
            desktop().beep();
            desktop().showMessage(DroppedFile::refusal(result, url.toLocalFile()));
            return;
        }
        inserted += MimeText::toDesktop(text);
    }
    insertPlainText(inserted);
}

void NoteField::mousePressEvent(QMouseEvent* event) {
    // Emitted before the base class handles the press.
    Q_EMIT MouseDown();
    QPlainTextEdit::mousePressEvent(event);
}

void placeNoteWindow(QWidget& window) {
    const QSize screen = desktop().screenSize();
    // On a 1080-high screen the top is 380; on a 600-high screen 600 - 700 = -100, so it is held
    // at 50.
    const int top = std::max(50, screen.height() - 700);
    window.setGeometry(screen.width() - 350, top, window.width(), window.height());
}
