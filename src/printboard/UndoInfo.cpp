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
    connect(&document, &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) { m_formatOnly = removed == added; });
    // Emptied stacks (a whole file loaded, a new edit ending the redo history) take their
    // kinds with them; the field moves a step before it undoes or redoes it, so these never
    // lose one.
    connect(&document, &QTextDocument::undoAvailable, this, [this](bool available) {
        if (!available)
            m_done.clear();
    });
    connect(&document, &QTextDocument::redoAvailable, this, [this](bool available) {
        if (!available)
            m_undone.clear();
    });
}

int UndoInfo::nextUndo() const {
    // Stacks the document emptied itself (a whole file loaded) have nothing to report.
    if (m_done.empty() || !m_document.isUndoAvailable())
        return UndoCode::None;
    return m_done.back();
}

int UndoInfo::nextRedo() const {
    if (m_undone.empty() || !m_document.isRedoAvailable())
        return UndoCode::None;
    return m_undone.back();
}

void UndoInfo::undone() {
    if (!m_done.empty()) {
        m_undone.push_back(m_done.back());
        m_done.pop_back();
    }
}

void UndoInfo::redone() {
    if (!m_undone.empty()) {
        m_done.push_back(m_undone.back());
        m_undone.pop_back();
    }
}

void UndoInfo::stepAdded() {
    m_undone.clear();
    int code = m_pending;
    if (code == UndoCode::None)
        code = m_formatOnly ? UndoCode::StyleChange : UndoCode::Unspecified;
    m_done.push_back(code);
}
