// The PrintBoard's font and size popups and the typing style: they follow the selection, and
// set the style of what is selected or typed next.

#include "PrintBoardWindow.h"

#include "BoardEditor.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>

void PrintBoardWindow::fillFontPopup() {
    suppresspopup = true;
    const QStringList families = QFontDatabase::families();
    // The desktop's first font is not offered.
    fontpopup->addItems(families.mid(1));
    fontpopup->setCurrentIndex(-1);
}

void PrintBoardWindow::fontChanged() {
    if (!suppresspopup && fontpopup->currentIndex() >= 0) {
        BoardEditorField->changeStyle([this] {
            BoardEditorField->SetAttString(QStringLiteral("font"), -1, -1,
                                           fontpopup->currentText());
        });
    }
    suppresspopup = false;
    SavePushButton->setEnabled(true);
}

void PrintBoardWindow::sizeChanged() {
    if (!suppresspopup && sizepopup->currentIndex() >= 0) {
        BoardEditorField->changeStyle([this] {
            BoardEditorField->SetAttDouble(QStringLiteral("ptsz"), -1, -1,
                                           sizepopup->currentText().toDouble());
        });
    }
    suppresspopup = false;
    SavePushButton->setEnabled(true);
}

void PrintBoardWindow::syncPopups() {
    QString font;
    if (BoardEditorField->GetAttString(QStringLiteral("font"), -2, font)) {
        for (int row = 0; row < fontpopup->count(); ++row) {
            if (fontpopup->itemText(row).compare(font, Qt::CaseInsensitive) == 0) {
                if (fontpopup->currentIndex() != row) {
                    suppresspopup = true;
                    fontpopup->setCurrentIndex(row);
                }
                break;
            }
        }
    }
    int size = 0;
    if (BoardEditorField->GetAttInteger(QStringLiteral("ptsz"), -2, size)) {
        for (int row = 0; row < sizepopup->count(); ++row) {
            if (sizepopup->itemText(row).toInt() >= size) {
                if (sizepopup->currentIndex() != row) {
                    suppresspopup = true;
                    sizepopup->setCurrentIndex(row);
                }
                break;
            }
        }
    }
}

void PrintBoardWindow::selectionChanged() {
    syncPopups();
    updateButtons();
}

namespace {

bool plainAndBlack(const QTextCharFormat& format) {
    const QFont font = format.font();
    const QBrush brush = format.foreground();
    return !font.bold() && !font.italic() && !font.underline() && !font.strikeOut() &&
           (brush.style() == Qt::NoBrush || brush.color() == QColor(Qt::black));
}

// Returns whether every character from start to end is plain and black already.
bool plainAndBlack(const QTextDocument& document, int start, int end) {
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() + fragment.length() > start && fragment.position() < end &&
                !plainAndBlack(fragment.charFormat()))
                return false;
        }
    }
    return true;
}

} // namespace

void PrintBoardWindow::resetTypingStyle() {
    BoardEditor& field = *BoardEditorField;
    if (field.SelLength() == 0) {
        // What is typed next keeps the font and size around it and loses the rest.
        if (plainAndBlack(field.currentCharFormat()))
            return;
        QTextCharFormat plain;
        plain.setFontWeight(QFont::Normal);
        plain.setFontItalic(false);
        plain.setFontUnderline(false);
        plain.setFontStrikeOut(false);
        plain.setForeground(QBrush(Qt::black));
        field.mergeCurrentCharFormat(plain);
        return;
    }
    // A selection that is plain and black already would only gain an empty undo step.
    if (plainAndBlack(*field.document(), field.SelStart(), field.SelEnd()))
        return;
    field.changeStyle([&field] {
        field.SetAttBoolean(QStringLiteral("plan"), -1, -1, true);
        field.SetSelTextColor(QColor(0, 0, 0));
    });
}
