#pragma once

#include "BoardSlices.h"

#include <QObject>
#include <QTextCursor>

class StyledTextField;

// Loads a board into a field a slice at a time: the first slice at once, each next one on a turn
// of its own, so that the window shows and takes typing while the rest comes in. What the user
// types meanwhile stays where it was typed; the loaded board ends up as a whole load leaves it.
// Undo starts once the whole board is in, as after a whole load.
class BoardFill final : public QObject {
    Q_OBJECT
public:
    // Loads the first slice over the field's whole content and schedules the rest.
    BoardFill(StyledTextField& field, BoardSlices slices, QObject* parent = nullptr);
    ~BoardFill() override;

    bool done() const { return m_next >= m_slices.count(); }
    // Whether the field is changing because a slice is going in (not because of the user).
    bool inserting() const { return m_inserting; }
    // Loads every slice still to come, now.
    void finish();
    // The board file's body still to come, as the file has it.
    QByteArray rest() const { return m_slices.bodyFrom(m_next); }

Q_SIGNALS:
    // The last slice is in.
    void finished();

private:
    void step();
    // Loads the next slice after what the board holds so far.
    void insertNext();
    void schedule();
    void complete();

    StyledTextField& m_field;
    BoardSlices m_slices;
    qsizetype m_next = 1;
    // The end of the board loaded so far; it follows the user's edits before it.
    QTextCursor m_end;
    quint64 m_step = 0;
    bool m_inserting = false;
};
