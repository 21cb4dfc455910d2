/*
 * Implements the styled text field on a QTextEdit whose document is a SafeTextDocument. Text calls
 * convert between the field's CR breaks and the document's LF breaks. Every way in (Paste, drops,
 * QTextEdit's own pastes) goes through PasteFrom, and every way out (Copy, drags) goes through
 * mimeForSelection. Style getters read the selection's first character or the typing format,
 * resolved against the document's default font. Style setters go through applyFormat, which also
 * keeps the typing format in step. Files and HTML pass through StyledHtml, and every content
 * change bumps the modification count and emits TextChange.
 */
#include "StyledTextField.h"

#include "Clipboard.h"
#include "Desktop.h"
#include "Files.h"
#include "Material.h"
#include "SafeTextDocument.h"
#include "SourcePage.h"
#include "StyledHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QHelpEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextImageFormat>
#include <QToolTip>

namespace {

// The document's own line break is LF, as at the desktop boundary.
QString toFieldBreaks(const QString& text) {
    return MimeText::toDesktop(text);
}

// Turns each LF into CR, so a document of the blocks "a" and "b", whose plain text is "a\nb",
// gives "a\rb".
QString withCR(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return text;
}

// The layout of a document that is never shown: it lays nothing out. Printing lays out a copy
// of the document with a layout of its own, at the page's width.
class NoLayout final : public QAbstractTextDocumentLayout {
public:
    explicit NoLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) {}
    void draw(QPainter*, const PaintContext&) override {}
    // -1 says no character lies under any point, so nothing can be hit in a field that is never
    // laid out.
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    // Ignoring changes is what keeps edits from starting any layout work.
    void documentChanged(int, int, int) override {}
};

} // namespace

StyledTextField::StyledTextField(const QString& name, const QString& fontFamily, int fontSize,
                                 QWidget* parent)
    : QTextEdit(parent), m_pageSetup(std::make_unique<::PageSetup>()) {
    setObjectName(name);
    // The document is parented to the field, which owns it, so HTML it takes in can never load a
    // file or the network.
    setDocument(new SafeTextDocument(this));
    document()->setDefaultFont(QFont(fontFamily, fontSize));
    // Each attribute is set explicitly so that the typing style has a definite value for each one
    // that later merges and getters rely on.
    m_typingFormat.setFontFamilies(QStringList{fontFamily});
    m_typingFormat.setFontPointSize(fontSize);
    m_typingFormat.setFontWeight(QFont::Normal);
    m_typingFormat.setFontItalic(false);
    m_typingFormat.setFontUnderline(false);
    m_typingFormat.setForeground(QBrush(Qt::black));
    setCurrentCharFormat(m_typingFormat);
    setAcceptRichText(true);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    // This also runs for SetText, LoadHtml and emptying, so loading a file counts as a
    // modification until ResetModCount.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        ++m_modCount;
        Q_EMIT TextChange();
    });
    connect(this, &QTextEdit::cursorPositionChanged, this, &StyledTextField::SelChange);
    connect(this, &QTextEdit::selectionChanged, this, &StyledTextField::SelChange);
}

StyledTextField::~StyledTextField() = default;

QString StyledTextField::Text() const {
    return withCR(document()->toPlainText());
}

void StyledTextField::SetText(const QString& text) {
    emptyDocument();
    QTextCursor c(document());
    // The whole text takes the typing style, whatever the formats of the content it replaces.
    c.insertText(toFieldBreaks(text), m_typingFormat);
    // As in any editor, new text leaves the insertion point at its start.
    c.setPosition(0);
    setTextCursor(c);
    // Moving the cursor makes the current format follow the cursor's position; setting it again
    // restores the typing style for the next keystroke.
    setCurrentCharFormat(m_typingFormat);
}

void StyledTextField::emptyDocument() {
    const QFont font = document()->defaultFont();
    // Clearing drops the pictures' resources too, which deleting the text does not: without it
    // a field would keep every picture it ever held.
    document()->clear();
    // Restores the default font after clear, so the getters that resolve against it still report
    // the field's font.
    document()->setDefaultFont(font);
}

int StyledTextField::GetTextLength() const {
    // characterCount includes the closing paragraph separator: an empty document counts 1 and
    // gives length 0.
    return document()->characterCount() - 1;
}

int StyledTextField::SelStart() const {
    return textCursor().selectionStart();
}

int StyledTextField::SelEnd() const {
    return textCursor().selectionEnd();
}

int StyledTextField::SelLength() const {
    return SelEnd() - SelStart();
}

void StyledTextField::SetSelection(int start, int end) {
    // Both ends are clamped to 0..length. start may exceed end, which gives a backward selection:
    // SetSelection(5, 2) on length 10 anchors at 5, and SelStart reports 2 and SelEnd 5.
    const int length = GetTextLength();
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    QTextCursor c = textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void StyledTextField::SetSelStart(int start) {
    SetSelection(start, start);
}

// A negative length selects backward from SelStart; the clamping in SetSelection keeps it within
// the text.
void StyledTextField::SetSelLength(int length) {
    SetSelection(SelStart(), SelStart() + length);
}

void StyledTextField::SelectAll() {
    SetSelection(0, GetTextLength());
}

void StyledTextField::Paste() {
    PasteFromClipboard(*Clipboard::mimeData());
}

void StyledTextField::PasteFromClipboard(const QMimeData& copy) {
    // Only a copy the field did not make itself is noted with SourcePage before it is inserted.
    if (!Clipboard::heldByUs())
        SourcePage::note(copy);
    PasteFrom(copy);
}

void StyledTextField::PasteFrom(const QMimeData& mime) {
    QTextCursor c = textCursor();
    // Removing the selection, inserting and shapePasted share one edit block, so a single undo
    // reverts the whole paste.
    c.beginEditBlock();
    if (c.hasSelection())
        c.removeSelectedText();
    // Taken after the removal, so from..position is exactly the inserted range.
    const int from = c.position();
    Material::insert(c, mime, m_typingFormat);
    shapePasted(from, c.position());
    c.endEditBlock();
    setTextCursor(c);
}

void StyledTextField::makeWorkingField() {
    hide();
    setFocusPolicy(Qt::NoFocus);
    // Laid out at its few pixels of width, a long text would break into a line per word and
    // nested tables into ever narrower cells, for minutes, and nobody would see it.
    document()->setDocumentLayout(new NoLayout(document()));
}

QMimeData* StyledTextField::mimeForSelection() const {
    // The caller takes the new object. An empty selection gives it no formats at all.
    auto* mime = new QMimeData;
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return mime;
    QString plain = c.selection().toPlainText();
    // Drops the placeholder characters that stand for pictures, so the plain text holds only
    // characters.
    plain.remove(QChar::ObjectReplacementCharacter);
    const int start = c.selectionStart();
    // A one-character selection may be a single picture; its image resource is then offered as
    // picture data too.
    if (c.selectionEnd() - start == 1) {
        QTextCursor one(document());
        one.setPosition(start);
        one.setPosition(start + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat f = one.charFormat();
        if (f.isImageFormat()) {
            mime->setImageData(
                document()->resource(QTextDocument::ImageResource, QUrl(f.toImageFormat().name())));
        }
    }
    // A lone picture is offered without an empty text format; every other selection carries its
    // plain text.
    if (!plain.isEmpty() || !mime->hasImage())
        mime->setText(plain);
    mime->setHtml(StyledHtml::fromSelection(c));
    return mime;
}

void StyledTextField::Copy() {
    // Copying nothing leaves the Clipboard as it is, as editors do.
    if (!textCursor().hasSelection())
        return;
    Clipboard::setMimeData(mimeForSelection());
}

void StyledTextField::Cut() {
    Copy();
    // Copy does nothing on an empty selection, and removing an empty selection changes nothing, so
    // Cut of nothing is a no-op.
    Clear();
}

void StyledTextField::Clear() {
    QTextCursor c = textCursor();
    c.removeSelectedText();
    setTextCursor(c);
}

bool StyledTextField::CanPaste() const {
    // A program that stopped answering would freeze an unbounded read; it has nothing to paste.
    const std::optional<ClipboardSnapshot> snapshot = Clipboard::snapshotWithin(Clipboard::kReadMs);
    // No snapshot within the time limit means nothing can be pasted.
    const std::unique_ptr<QMimeData> copy = snapshot ? snapshot->toMimeData() : nullptr;
    return copy &&
           (MimeText::offersText(*copy) || !MimeText::pictureIn(*copy).isNull() || copy->hasHtml());
}

QTextCharFormat StyledTextField::selectionFormat() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return m_typingFormat;
    QTextCursor first(document());
    // A cursor's char format is that of the character before its position, so start + 1 reads the
    // first selected character.
    first.setPosition(c.selectionStart() + 1);
    return first.charFormat();
}

void StyledTextField::applyFormat(const QTextCharFormat& format) {
    QTextCursor c = textCursor();
    if (c.hasSelection()) {
        c.mergeCharFormat(format);
        // Styling the whole content also changes the typing style, so text typed after the content
        // is deleted keeps the new style.
        if (c.selectionStart() == 0 && c.selectionEnd() == GetTextLength())
            m_typingFormat.merge(format);
    } else {
        m_typingFormat.merge(format);
        setCurrentCharFormat(m_typingFormat);
    }
}

bool StyledTextField::SelPlain() const {
    // resolve fills each property the format leaves unset from the document's default font.
    const QFont f = selectionFormat().font().resolve(document()->defaultFont());
    return !f.bold() && !f.italic() && !f.underline() && !f.strikeOut();
}

void StyledTextField::SetSelPlain(bool plain) {
    // Only true acts: it clears bold, italic, underline and strike-out. false leaves the style as
    // it is.
    if (!plain)
        return;
    QTextCharFormat f;
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(false);
    f.setFontUnderline(false);
    f.setFontStrikeOut(false);
    applyFormat(f);
}

QString StyledTextField::SelTextFont() const {
    return selectionFormat().font().resolve(document()->defaultFont()).family();
}

void StyledTextField::SetSelTextFont(const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    applyFormat(f);
}

int StyledTextField::SelTextSize() const {
    return qRound(selectionFormat().font().resolve(document()->defaultFont()).pointSizeF());
}

void StyledTextField::SetSelTextSize(int points) {
    QTextCharFormat f;
    f.setFontPointSize(points);
    applyFormat(f);
}

QColor StyledTextField::SelTextColor() const {
    const QBrush b = selectionFormat().foreground();
    // A format with no foreground set shows in black.
    return b.style() == Qt::NoBrush ? QColor(Qt::black) : b.color();
}

void StyledTextField::SetSelTextColor(const QColor& color) {
    QTextCharFormat f;
    f.setForeground(QBrush(color));
    applyFormat(f);
}

bool StyledTextField::SelBold() const {
    return selectionFormat().font().resolve(document()->defaultFont()).bold();
}

void StyledTextField::SetSelBold(bool bold) {
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    applyFormat(f);
}

bool StyledTextField::SelItalic() const {
    return selectionFormat().font().resolve(document()->defaultFont()).italic();
}

void StyledTextField::SetSelItalic(bool italic) {
    QTextCharFormat f;
    f.setFontItalic(italic);
    applyFormat(f);
}

bool StyledTextField::GetAttString(const QString& attribute, int offset, QString& value) const {
    // Only the selection (offset -2) and the "font" attribute are answered; every other request
    // reports false.
    if (offset != -2 || attribute != QLatin1String("font"))
        return false;
    value = SelTextFont();
    return true;
}

bool StyledTextField::GetAttInteger(const QString& attribute, int offset, int& value) const {
    if (offset != -2)
        return false;
    if (attribute == QLatin1String("ptsz"))
        value = SelTextSize();
    else if (attribute == QLatin1String("plan"))
        value = SelPlain() ? 1 : 0;
    else
        return false;
    return true;
}

void StyledTextField::SetAttString(const QString& attribute, int start, int end,
                                   const QString& value) {
    // Any other range or attribute is ignored without a result.
    if (start == -1 && end == -1 && attribute == QLatin1String("font"))
        SetSelTextFont(value);
}

void StyledTextField::SetAttDouble(const QString& attribute, int start, int end, double value) {
    // The size is rounded to whole points: 11.6 sets 12.
    if (start == -1 && end == -1 && attribute == QLatin1String("ptsz"))
        SetSelTextSize(qRound(value));
}

void StyledTextField::SetAttBoolean(const QString& attribute, int start, int end, bool value) {
    if (start == -1 && end == -1 && attribute == QLatin1String("plan"))
        SetSelPlain(value);
}

int StyledTextField::Print() {
    return desktop().print(*document(), *m_pageSetup);
}

int StyledTextField::PageSetup() {
    return desktop().pageSetup(*m_pageSetup);
}

bool StyledTextField::LoadFile(const QString& path, int start, int end) {
    const auto bytes = Files::readAll(path, kMaxFileBytes);
    QString html;
    // A failed read, bytes that are not a whole document, or a refused LoadHtml all give false.
    return bytes && StyledHtml::isWholeDocument(*bytes, &html) &&
           LoadHtml(std::move(html), start, end);
}

bool StyledTextField::LoadHtml(QString html, int start, int end) {
    // Refused before anything changes, so the field keeps its content.
    if (StyledHtml::nestsTooDeep(html))
        return false;
    int length = GetTextLength();
    // For example start -1 and end 1000 on a length of 10 count as whole.
    const bool whole = start <= 0 && end >= length;
    // Before the new pictures are added, as emptying drops every picture of the document.
    if (whole) {
        emptyDocument();
        length = 0;
    }
    const QTextDocumentFragment fragment = StyledHtml::toFragment(std::move(html), *document());
    QTextCursor c(document());
    // A range partly outside the content is cut to it, and the inserted fragment replaces the
    // selected text.
    c.setPosition(std::clamp(start, 0, length));
    c.setPosition(std::clamp(end, 0, length), QTextCursor::KeepAnchor);
    c.insertFragment(fragment);
    setTextCursor(c);
    // Only a whole replacement clears undo, since its emptying dropped the old pictures that an
    // undo would need.
    if (whole)
        document()->clearUndoRedoStacks();
    return true;
}

bool StyledTextField::SaveFile(const QString& path) const {
    // Writes the UTF-8 form that isWholeDocument accepts when the file is read back.
    return Files::writeAll(path, StyledHtml::fromDocument(*document()).toUtf8());
}

void StyledTextField::Activate() {
    setFocus(Qt::ActiveWindowFocusReason);
    // Repaints so the insertion point appears or disappears at once.
    viewport()->update();
}

void StyledTextField::Deactivate() {
    clearFocus();
    viewport()->update();
}

bool StyledTextField::canInsertFromMimeData(const QMimeData* source) const {
    // Drops and pastes that QTextEdit handles accept the same kinds of data that CanPaste offers.
    return source->hasText() || source->hasHtml() || !MimeText::pictureIn(*source).isNull();
}

void StyledTextField::insertFromMimeData(const QMimeData* source) {
    // Routes QTextEdit's own pastes and drops through PasteFrom, so the typing style and
    // shapePasted apply to them too.
    PasteFrom(*source);
}

QMimeData* StyledTextField::createMimeDataFromSelection() const {
    return mimeForSelection();
}

bool StyledTextField::event(QEvent* e) {
    if (e->type() != QEvent::ToolTip)
        return QTextEdit::event(e);
    // A character's tip is the title of pasted HTML. Qt shows a tip that looks like HTML as
    // HTML, and the tip's own document would read the files that HTML names: it is shown as
    // text. The field's own help tag goes first, as it does in Qt.
    const auto* help = static_cast<QHelpEvent*>(e);
    const QString tip =
        cursorForPosition(viewport()->mapFrom(this, help->pos())).charFormat().toolTip();
    if (tip.isEmpty())
        return QTextEdit::event(e);
    QToolTip::showText(help->globalPos(),
                       toolTip().isEmpty() ? Qt::convertFromPlainText(tip) : toolTip(), this);
    return true;
}
