/*
 * Turns the board's ImageWell1 label into a drop target that adds pictures to the board. install
 * puts a WellFilter on the label. The filter accepts every drag, restores the caption when a drag
 * leaves, and on a drop copies the data and passes it to dropped. dropped checks for a picture,
 * pastes it into BoardEditorField followed by a gap, and shows the caption again on every path.
 */
#include "PictureWell.h"

#include "BoardEditor.h"
#include "PrintBoardWindow.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>

namespace {

const QString kWellCaption = QStringLiteral("D+D");

// An image, or any format of type "image/", counts. pictureIn may still find none, which dropped
// reports separately.
bool offersPicture(const QMimeData& mime) {
    if (mime.hasImage())
        return true;
    for (const QString& format : mime.formats()) {
        if (format.startsWith(QLatin1String("image/")))
            return true;
    }
    return false;
}

void showCaption(PrintBoardWindow& board) {
    board.ImageWell1->clear();
    board.ImageWell1->setText(kWellCaption);
    board.ImageWell1->update();
}

class WellFilter final : public QObject {
public:
    // The label is the filter's parent, so the filter is deleted along with it.
    WellFilter(PrintBoardWindow& board) : QObject(board.ImageWell1), m_board(board) {}

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter: {
            auto* e = static_cast<QDragEnterEvent*>(event);
            // Every drag is accepted whatever it carries; what it carries is checked only on the
            // drop, so that text dropped here can be answered with a message.
            e->acceptProposedAction();
            return true;
        }
        case QEvent::DragMove:
            static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::DragLeave:
            PictureWell::left(m_board);
            return true;
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            e->acceptProposedAction();
            // Copied: the drag's data ends with the drop event.
            const std::unique_ptr<QMimeData> copy(MimeText::copyOf(*e->mimeData()));
            PictureWell::dropped(m_board, *copy);
            return true;
        }
        default:
            // All other events go on to the label unchanged.
            return false;
        }
    }

private:
    PrintBoardWindow& m_board;
};

} // namespace

namespace PictureWell {

void install(PrintBoardWindow& board) {
    board.ImageWell1->setAcceptDrops(true);
    board.ImageWell1->installEventFilter(new WellFilter(board));
}

void left(PrintBoardWindow& board) {
    showCaption(board);
}

void dropped(PrintBoardWindow& board, const QMimeData& mime) {
    Desktop& d = desktop();
    board.ImageWell1->clear();
    // When the drop holds no picture, the app beeps, brings itself forward and asks for text to be
    // dropped on the board instead.
    if (!offersPicture(mime)) {
        d.beep();
        d.activateSelf();
        showCaption(board);
        d.showMessage(QString::fromLatin1(kDropTextOnBoard));
        return;
    }
    const QImage picture = MimeText::pictureIn(mime);
    if (picture.isNull()) {
        // Pasting now would put the user's own Clipboard into the board.
        d.showMessage(QString::fromLatin1(kNoPicture));
        showCaption(board);
        return;
    }
    board.ImageWell1->setPixmap(QPixmap::fromImage(picture).scaled(
        board.ImageWell1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Straight into the board, never through the user's Clipboard.
    BoardEditor& field = *board.BoardEditorField;
    QMimeData pictureData;
    pictureData.setImageData(picture);
    field.EditPasteFrom(pictureData);
    // The gap of two blanks and two line breaks is pasted separately, after the picture.
    QMimeData gap;
    gap.setText(QStringLiteral("  \n\n"));
    field.EditPasteFrom(gap);
    // The board's window is brought forward once the picture is in.
    d.activate(board.userWindow());
    showCaption(board);
}

} // namespace PictureWell
