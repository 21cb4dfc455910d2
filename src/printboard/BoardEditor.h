#pragma once

class QMimeData;

#include "platform/StyledTextField.h"

#include <functional>

class UndoInfo;

// The PrintBoard's styled text field: undo and redo texts for the Edit menu, the Edit commands,
// find, and a drag out of it carries the clipping's name.
class BoardEditor final : public StyledTextField {
    Q_OBJECT
public:
    BoardEditor(const QString& name, QWidget* parent);

    // The name a drag out of the field gives the clipping it makes.
    static QString clippingName();

    // The Edit menu's Undo and Redo texts: "Undo Typing", "Redo Paste", "Can't Undo" and
    // "Can't Redo" when there is nothing to undo or redo.
    QString getundostring() const;
    QString getredostring() const;
    static QString undoText(int code);
    static QString redoText(int code);

    // The kind of edit the next undo undoes (UndoCode), 0 when there is none.
    int UndoInfo() const;
    // Level -1: the kind of edit the next redo redoes, 0 when there is none. Other levels: 0.
    int IndexUndoInfo(int level) const;

    void Undo();
    void Redo();

    // The Edit commands on the field; each acts once on its text.
    void EditUndo() { Undo(); }
    void EditRedo() { Redo(); }
    void EditCut();
    void EditCopy() { Copy(); }
    void EditPaste();
    // Inserts data at the insertion point as the Paste command does, undone as a paste.
    void EditPasteFrom(const QMimeData& material);
    void EditClear();
    // Selects the whole text, after AboutToSelectAll (the menu's command and the keyboard's).
    void EditSelectAll();
    // Deletes the selection as the PrintBoard's Clear button does the whole text: undoable.
    void deleteAll();
    // Changes the style of the selection (or the typing style) as one undoable style change.
    void changeStyle(const std::function<void()>& change);

    // Find option bits.
    static constexpr int kWholeWord = 1;
    static constexpr int kIgnoreCase = 2;
    static constexpr int kIgnoreDiacriticals = 4;
    // Looks for what from offset start; a hit must end by offset end. Returns the hit's start
    // and sets foundStart and foundEnd, or returns -1 when there is none.
    int FindIt(const QString& what, int start, int end, int options, int& foundStart,
               int& foundEnd) const;

Q_SIGNALS:
    // A typed key (not a modifier or a Ctrl shortcut) is about to reach the field.
    void KeyDown();
    void GotFocus();
    // The whole text is about to be selected: whoever is still adding to it finishes first.
    void AboutToSelectAll();

protected:
    // A long line pasted or dropped is broken as the board's file is, before it is laid out.
    void shapePasted(int from, int to) override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ::UndoInfo* m_undo;
    bool m_inEdit = false;
};
