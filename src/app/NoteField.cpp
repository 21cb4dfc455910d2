/*
 * Provides a plain-text field that returns its text in internal form through MimeText, and accepts
 * drops of text or of local files, whose text DroppedFile reads. Every mouse press emits MouseDown
 * before normal handling. placeNoteWindow() puts a window near the screen's right edge.
 */
#include "NoteField.h"

#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/DroppedFile.h"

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
    return source->hasText() || source->hasUrls();
}

void NoteField::insertFromMimeData(const QMimeData* source) {
    // URLs take precedence over any text in the same drop, and non-local URLs are skipped. At the
    // first unreadable file the field beeps, shows why and stops, keeping the files inserted
    // before it.
    if (source->hasUrls()) {
        const QList<QUrl> urls = source->urls();
        for (const QUrl& url : urls) {
            if (!url.isLocalFile())
                continue;
            QString text;
            const auto result = DroppedFile::readText(url.toLocalFile(), text);
            if (result != DroppedFile::Result::Text) {
                desktop().beep();
                desktop().showMessage(DroppedFile::refusal(result, url.toLocalFile()));
                return;
            }
            insertPlainText(MimeText::toDesktop(text));
        }
        return;
    }
    insertPlainText(source->text());
}

void NoteField::mousePressEvent(QMouseEvent* event) {
    Q_EMIT MouseDown();
    QPlainTextEdit::mousePressEvent(event);
}

void placeNoteWindow(QWidget& window) {
    const QSize screen = desktop().screenSize();
    // On a 1920x1080 screen, top = max(50, 380) = 380 and x = 1570. On screens up to 750 high, top
    // stays at 50.
    const int top = std::max(50, screen.height() - 700);
    window.setGeometry(screen.width() - 350, top, window.width(), window.height());
}
