// Finding text in the PrintBoard: the Find window's search and Find Next.

#include "PrintBoardWindow.h"

#include "BoardEditor.h"
#include "FindWindow.h"
#include "platform/Desktop.h"

#include <QScopeGuard>

namespace {
// The end offset handed to every FindIt call. Both Find and FindNext search up to this offset, not
// up to the field's current length.
constexpr int kSearchEnd = 4000000;
} // namespace

// State is cleared before anything else, so an empty or failed search leaves lastfound at -1, and
// FindNextEnabled then reports false. The scope guard emits findPlaceChanged on every return path.
void PrintBoardWindow::Find(const QString& term, int optionBits) {
    const auto told = qScopeGuard([this] { Q_EMIT findPlaceChanged(); });
    Desktop& d = desktop();
    lastfound = -1;
    options = 0;
    wrd.clear();
    if (term.isEmpty()) {
        d.beep();
        return;
    }
    options = optionBits;
    wrd = term;
    // The whole board must be in the field before searching; otherwise a match in the part still
    // loading would be missed.
    finishLoading();
    int start = 0;
    int end = 0;
    if (BoardEditorField->FindIt(term, 0, kSearchEnd, options, start, end) < 0) {
        FindWindow::closeIfOpen();
        d.beep();
        d.showMessage(QLatin1Char('"') + term + QStringLiteral("\" was not found."));
        return;
    }
    // FindNext resumes from the end of this match: a match at 10..15 makes the next search start
    // at 15.
    lastfound = end;
    BoardEditorField->SetSelection(start, end);
    FindWindow::closeIfOpen();
    activateWindow();
    BoardEditorField->setFocus();
}

void PrintBoardWindow::FindNext() {
    const auto told = qScopeGuard([this] { Q_EMIT findPlaceChanged(); });
    Desktop& d = desktop();
    if (wrd.isEmpty()) {
        d.beep();
        lastfound = -1;
        return;
    }
    finishLoading();
    int start = 0;
    int end = 0;
    // A negative lastfound means the last search failed, or no search has succeeded yet. FindNext
    // then reports that nothing more was found instead of wrapping to the start.
    if (lastfound < 0 ||
        BoardEditorField->FindIt(wrd, lastfound, kSearchEnd, options, start, end) < 0) {
        d.beep();
        d.showMessage(QStringLiteral("No more occurrences of \"") + wrd +
                      QStringLiteral("\" found."));
        lastfound = -1;
        return;
    }
    lastfound = end;
    BoardEditorField->SetSelection(start, end);
}

bool PrintBoardWindow::FindNextEnabled() const {
    return BoardEditorField->GetTextLength() > 0 && lastfound >= 0;
}

void PrintBoardWindow::EditFind() {
    FindWindow::showBeside(*this);
}
