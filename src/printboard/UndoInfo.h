#pragma once

#include <QObject>
#include <QString>
#include <vector>

class QTextDocument;

// The kinds of edit the field reports for its next undo and redo.
namespace UndoCode {
constexpr int None = 0;
constexpr int Unspecified = 1;
constexpr int Typing = 2;
constexpr int Cut = 3;
constexpr int Paste = 4;
constexpr int Delete = 5;
constexpr int Drop = 6; // named "Undo" in the menu texts
constexpr int StyleChange = 7;
constexpr int RulerChange = 8;
constexpr int Backspace = 9;
constexpr int ForwardDelete = 10;
constexpr int CaseChange = 11;
constexpr int ObjectResize = 12;

// Returns the name the Edit menu shows for a code: empty for None and for unknown codes.
QString name(int code);
} // namespace UndoCode

// Keeps a kind beside each step of a document's own undo stack, so that every undo and redo
// reports the edit it really undoes or redoes. The document announces each new step; undoing
// and redoing go through the field, which tells this record.
class UndoInfo final : public QObject {
    Q_OBJECT
public:
    explicit UndoInfo(QTextDocument& document);

    // Returns the kind of the step the next undo undoes, or UndoCode::None.
    int nextUndo() const;
    // Returns the kind of the step the next redo redoes, or UndoCode::None.
    int nextRedo() const;

    // The document is about to undo or redo one step.
    void undone();
    void redone();

    // The kind that the steps added from now until endEdit() get.
    void beginEdit(int code) { m_pending = code; }
    void endEdit() { m_pending = UndoCode::None; }

private:
    void stepAdded();

    QTextDocument& m_document;
    std::vector<int> m_done;
    std::vector<int> m_undone; // the next redo last
    int m_pending = UndoCode::None;
    bool m_formatOnly = false;
};

// Gives the steps added while it lives a kind.
class UndoKind final {
public:
    UndoKind(UndoInfo& info, int code) : m_info(info) { m_info.beginEdit(code); }
    ~UndoKind() { m_info.endEdit(); }
    UndoKind(const UndoKind&) = delete;
    UndoKind& operator=(const UndoKind&) = delete;

private:
    UndoInfo& m_info;
};
