#include "UndoInfo.h"

#include <QTextDocument>

namespace UndoCode {

QString name(int code) {
    static const char* const names[] = {"",
                                        "???",
                                        "Typing",
                                        "Cut",
                                        "Paste",
                                        "Delete",
                                        "Undo",
                                        "Style Change",
                                        "Ruler Change",
                                        "Backspace",
                                        "Forward Delete",
                                        "Case Change",
                                        "Object Resize"};
    if (code < 0 || code >= int(std::size(names)))
        return {};
    return QString::fromLatin1(names[code]);
}

} // namespace UndoCode

UndoInfo::UndoInfo(QTextDocument& document) : QObject(&document), m_document(document) {
    connect(&document, &QTextDocument::undoCommandAdded, this, &UndoInfo::stepAdded);
    connect(&document, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        m_formatOnly = removed == added;
        follow();
    });
    connect(&document, &QTextDocument::undoAvailable, this, &UndoInfo::follow);
    connect(&document, &QTextDocument::redoAvailable, this, &UndoInfo::follow);
}

int UndoInfo::nextUndo() const {
    return m_done.empty() ? UndoCode::None : m_done.back().code;
}

int UndoInfo::nextRedo() const {
    return m_undone.empty() ? UndoCode::None : m_undone.back().code;
}

void UndoInfo::stepAdded() {
    follow();
    // A new step ends the redo history.
    m_undone.clear();
    int code = m_pending;
    if (code == UndoCode::None)
        code = m_formatOnly ? UndoCode::StyleChange : UndoCode::Unspecified;
    m_done.push_back({code, m_document.availableUndoSteps()});
}

void UndoInfo::follow() {
    const int undoCount = m_document.availableUndoSteps();
    if (undoCount == 0 && m_document.availableRedoSteps() == 0) {
        // The stacks were cleared (a whole file loaded).
        m_done.clear();
        m_undone.clear();
        return;
    }
    while (!m_done.empty() && m_done.back().end > undoCount) {
        m_undone.push_back(m_done.back());
        m_done.pop_back();
    }
    while (!m_undone.empty() && m_undone.back().end <= undoCount) {
        m_done.push_back(m_undone.back());
        m_undone.pop_back();
    }
    if (m_document.availableRedoSteps() == 0)
        m_undone.clear();
}
