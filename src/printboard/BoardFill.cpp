#include "BoardFill.h"

#include "platform/Clock.h"
#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"

#include <QTextBlock>
#include <QTextDocumentFragment>

BoardFill::BoardFill(StyledTextField& field, BoardSlices slices, QObject* parent)
    : QObject(parent), m_field(field), m_slices(std::move(slices)) {
    m_field.LoadHtml(m_slices.html(0), 0, m_field.GetTextLength());
    m_end = QTextCursor(m_field.document());
    m_end.movePosition(QTextCursor::End);
    if (!done()) {
        // Steps the user could undo would take slices out with them.
        m_field.document()->setUndoRedoEnabled(false);
        schedule();
    }
}

BoardFill::~BoardFill() {
    Clock::current().cancel(m_step);
}

void BoardFill::schedule() {
    m_step = Clock::current().schedule(0, [this] {
        m_step = 0;
        step();
    });
}

void BoardFill::step() {
    insertNext();
    if (done())
        complete();
    else
        schedule();
}

void BoardFill::finish() {
    if (done())
        return;
    Clock::current().cancel(m_step);
    m_step = 0;
    while (!done())
        insertNext();
    complete();
}

void BoardFill::complete() {
    m_field.document()->setUndoRedoEnabled(true);
    Q_EMIT finished();
}

void BoardFill::insertNext() {
    QTextDocument& document = *m_field.document();
    const int end = m_end.position();
    QTextCursor user = m_field.textCursor();
    const bool userAtEnd = user.position() == end || user.anchor() == end;
    const int userAnchor = user.anchor();
    const int userPosition = user.position();

    m_inserting = true;
    // The slice starts with a copy of the paragraph that ends the board so far. Loaded into a
    // paragraph of its own, the copy takes the place a fragment's first paragraph merges into,
    // and the slice's own paragraphs keep their formats; the copy then goes, with the break
    // before it, which leaves the paragraph before (the user's edits in it too) as it was.
    QTextCursor c(&document);
    c.setPosition(end);
    c.insertBlock();
    const int copyAt = c.position();
    c.insertFragment(StyledHtml::toFragment(m_slices.html(m_next), document));
    const int loadedEnd = c.position();
    const QTextBlock copy = document.findBlock(copyAt);
    const int copyEnd = copy.position() + copy.length() - 1;
    c.setPosition(end);
    c.setPosition(copyEnd, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    m_end.setPosition(loadedEnd - (copyEnd - end));
    m_inserting = false;
    // Counted once it is in: while it goes in, the board is still loading.
    ++m_next;

    if (userAtEnd) {
        // The user's insertion point stays where it was, not after what came in at it.
        user.setPosition(userAnchor);
        user.setPosition(userPosition, QTextCursor::KeepAnchor);
        m_field.setTextCursor(user);
    }
}
