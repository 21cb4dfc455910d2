#include "BoardEditor.h"

#include "BoardParagraphs.h"
#include "PrintBoardFile.h"
#include "UndoInfo.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "printjob/Stamp.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>
#include <optional>
#include <vector>

BoardEditor::BoardEditor(const QString& name, QWidget* parent)
    : StyledTextField(name, QStringLiteral("Geneva"), 12, parent),
      m_undo(new ::UndoInfo(*document())) {
    setTabStopDistance(32);
}

QString BoardEditor::clippingName() {
    return QStringLiteral("Vellora PrintBoard Clipping ") + Stamp::dateText(Clock::current().now());
}

QMimeData* BoardEditor::createMimeDataFromSelection() const {
    QMimeData* mime = StyledTextField::createMimeDataFromSelection();
    viewport()->setCursor(Qt::ArrowCursor);
    mime->setData(QStringLiteral("application/x-vellora-clipping-name"), clippingName().toUtf8());
    return mime;
}

QString BoardEditor::undoText(int code) {
    if (code == UndoCode::None)
        return QStringLiteral("Can't Undo");
    const QString name = UndoCode::name(code);
    if (name.compare(QLatin1String("undo"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Undo");
    return QStringLiteral("Undo ") + name;
}

QString BoardEditor::redoText(int code) {
    if (code == UndoCode::None)
        return QStringLiteral("Can't Redo");
    return QStringLiteral("Redo ") + UndoCode::name(code);
}

QString BoardEditor::getundostring() const {
    return undoText(UndoInfo());
}

QString BoardEditor::getredostring() const {
    return redoText(IndexUndoInfo(-1));
}

int BoardEditor::UndoInfo() const {
    return m_undo->nextUndo();
}

int BoardEditor::IndexUndoInfo(int level) const {
    return level == -1 ? m_undo->nextRedo() : UndoCode::None;
}

void BoardEditor::Undo() {
    if (!document()->isUndoAvailable())
        return;
    m_undo->undone();
    undo();
}

void BoardEditor::Redo() {
    if (!document()->isRedoAvailable())
        return;
    m_undo->redone();
    redo();
}

void BoardEditor::contextMenuEvent(QContextMenuEvent* event) {
    // The menu's Undo and Redo go through the field, which keeps the kinds of the steps.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    for (QAction* action : menu->actions()) {
        const QString name = action->objectName();
        if (name != QLatin1String("edit-undo") && name != QLatin1String("edit-redo"))
            continue;
        action->disconnect();
        const bool isUndo = name == QLatin1String("edit-undo");
        connect(action, &QAction::triggered, this, [this, isUndo] { isUndo ? Undo() : Redo(); });
    }
    menu->exec(event->globalPos());
}

void BoardEditor::EditCut() {
    UndoKind kind(*m_undo, UndoCode::Cut);
    Cut();
}

void BoardEditor::EditPaste() {
    UndoKind kind(*m_undo, UndoCode::Paste);
    Paste();
}

void BoardEditor::EditPasteFrom(const QMimeData& material) {
    UndoKind kind(*m_undo, UndoCode::Paste);
    PasteFrom(material);
}

void BoardEditor::EditClear() {
    UndoKind kind(*m_undo, UndoCode::Delete);
    Clear();
}

void BoardEditor::deleteAll() {
    UndoKind kind(*m_undo, UndoCode::Delete);
    // Deleting through a cursor keeps it undoable, which emptying the document does not.
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    c.removeSelectedText();
}

void BoardEditor::changeStyle(const std::function<void()>& change) {
    UndoKind kind(*m_undo, UndoCode::StyleChange);
    // Several attributes at once make one step.
    QTextCursor block(document());
    block.beginEditBlock();
    change();
    block.endEditBlock();
}

void BoardEditor::shapePasted(int from, int /*to*/) {
    BoardParagraphs::breakLong(*document(), from, PrintBoardFile::bounds().slice.paragraph);
}

void BoardEditor::insertFromMimeData(const QMimeData* source) {
    // Qt's own paste comes here through the keys (already named), a drop does too.
    if (m_inEdit) {
        StyledTextField::insertFromMimeData(source);
        return;
    }
    UndoKind kind(*m_undo, UndoCode::Drop);
    StyledTextField::insertFromMimeData(source);
}

namespace {

// The kind of edit a key makes, or nothing for keys that do not edit by themselves.
std::optional<int> kindOfKey(QKeyEvent& event) {
    if (event.matches(QKeySequence::Cut))
        return UndoCode::Cut;
    if (event.matches(QKeySequence::Paste))
        return UndoCode::Paste;
    if (event.matches(QKeySequence::Delete) || event.matches(QKeySequence::DeleteEndOfWord) ||
        event.matches(QKeySequence::DeleteEndOfLine))
        return UndoCode::ForwardDelete;
    if (event.key() == Qt::Key_Backspace || event.matches(QKeySequence::DeleteStartOfWord))
        return UndoCode::Backspace;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter || event.key() == Qt::Key_Tab)
        return UndoCode::Typing;
    if (!event.text().isEmpty() && event.text().at(0).isPrint())
        return UndoCode::Typing;
    return std::nullopt;
}

} // namespace

namespace {

// A modifier alone or a Ctrl shortcut is a command, not a key typed into the text: copying a
// red word must not turn it black.
bool typedKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Control:
    case Qt::Key_Shift:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return false;
    default:
        return !(event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    }
}

} // namespace

void BoardEditor::EditSelectAll() {
    Q_EMIT AboutToSelectAll();
    SelectAll();
}

void BoardEditor::keyPressEvent(QKeyEvent* event) {
    if (typedKey(*event))
        Q_EMIT KeyDown();
    if (event->matches(QKeySequence::Undo)) {
        Undo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        Redo();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        EditSelectAll();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        // Through the Clipboard wrapper, as the Edit menu's Copy.
        EditCopy();
        return;
    }
    const std::optional<int> kind = kindOfKey(*event);
    if (!kind) {
        StyledTextField::keyPressEvent(event);
        return;
    }
    UndoKind named(*m_undo, *kind);
    m_inEdit = true;
    if (*kind == UndoCode::Cut)
        Cut();
    else if (*kind == UndoCode::Paste)
        Paste();
    else
        StyledTextField::keyPressEvent(event);
    m_inEdit = false;
}

void BoardEditor::focusInEvent(QFocusEvent* event) {
    Q_EMIT GotFocus();
    StyledTextField::focusInEvent(event);
}

void BoardEditor::mousePressEvent(QMouseEvent* event) {
    desktop().activateSelf();
    StyledTextField::mousePressEvent(event);
}

namespace {

// A text folded for comparison, with the offset in the original of each folded character.
struct Folded {
    QString text;
    std::vector<int> from;
};

Folded fold(const QString& text, int options) {
    Folded out;
    out.text.reserve(text.size());
    out.from.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        QString piece(text.at(i));
        if (options & BoardEditor::kIgnoreDiacriticals) {
            // "é" decomposes into "e" and a combining mark, which is dropped.
            piece = piece.normalized(QString::NormalizationForm_D);
            piece.removeIf([](QChar c) { return c.isMark(); });
        }
        for (QChar c : piece) {
            out.text.append((options & BoardEditor::kIgnoreCase) ? c.toCaseFolded() : c);
            out.from.push_back(i);
        }
    }
    return out;
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

} // namespace

int BoardEditor::FindIt(const QString& what, int start, int end, int options, int& foundStart,
                        int& foundEnd) const {
    const QString text = Text();
    const Folded hay = fold(text, options);
    QString needle = fold(what, options).text;
    if (needle.isEmpty())
        return -1;
    end = std::min<qsizetype>(end, text.size());
    // The folded text holds at least one character per original one, in order.
    int from = int(std::lower_bound(hay.from.begin(), hay.from.end(), std::max(start, 0)) -
                   hay.from.begin());
    for (;;) {
        const qsizetype at = hay.text.indexOf(needle, from);
        if (at < 0)
            return -1;
        const int hitStart = hay.from[at];
        const int hitEnd = hay.from[at + needle.size() - 1] + 1;
        if (hitEnd > end)
            return -1;
        // A hit must begin and end on whole original characters.
        const bool whole =
            (at == 0 || hay.from[at - 1] != hitStart) &&
            (at + needle.size() == hay.text.size() || hay.from[at + needle.size()] != hitEnd - 1);
        const bool wordOk = !(options & kWholeWord) ||
                            ((hitStart == 0 || !isWordCharacter(text.at(hitStart - 1))) &&
                             (hitEnd == text.size() || !isWordCharacter(text.at(hitEnd))));
        if (whole && wordOk) {
            foundStart = hitStart;
            foundEnd = hitEnd;
            return hitStart;
        }
        from = int(at) + 1;
    }
}
