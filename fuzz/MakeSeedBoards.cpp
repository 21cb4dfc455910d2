/*
 * Builds three fields through the same paste and selection calls that edits use, then writes their
 * HTML as seed files: three boards into the first folder and two Clipboard texts into the second.
 * typeStyled appends each run at the end and styles only what it added, so the runs stay apart.
 * main stops at the first file that fails to write and returns 1.
 */
#include "FuzzSupport.h"

#include "platform/StyledHtml.h"
#include "platform/StyledTextField.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTextCursor>
#include <cstdio>

// Writes real boards and Clipboard HTML, as the field itself writes them, into the seed corpus
// folder given as the argument: styled runs, a 1x1 and a 16x16 picture, a pasted table.
namespace {

// For sides above one the centre pixel turns white; side 16 whitens pixel (8,8), so the larger
// pictures are not one flat colour.
QImage picture(int side, QColor color) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(color);
    if (side > 1)
        image.setPixelColor(side / 2, side / 2, Qt::white);
    return image;
}

void pastePicture(StyledTextField& field, const QImage& image) {
    QMimeData mime;
    mime.setImageData(image);
    field.PasteFrom(mime);
}

void typeStyled(StyledTextField& field, const QString& text, const QString& font, int size,
                QColor color, bool bold, bool italic) {
    // Taken before the paste so the later selection covers just the pasted run: a field of length
    // 14 that gains 23 characters selects 14 to 37.
    const int start = field.GetTextLength();
    QMimeData mime;
    mime.setText(text);
    field.SetSelection(start, start);
    field.PasteFrom(mime);
    field.SetSelection(start, field.GetTextLength());
    field.SetSelTextFont(font);
    field.SetSelTextSize(size);
    field.SetSelTextColor(color);
    field.SetSelBold(bold);
    field.SetSelItalic(italic);
    // pastePicture pastes over whatever selection is left, so without this collapse a picture
    // would replace the run just styled.
    field.SetSelection(field.GetTextLength(), field.GetTextLength());
}

bool write(const QString& path, const QString& text) {
    QFile file(path);
    // Checks the UTF-8 byte count rather than the character count, so text such as 日本 is counted
    // in full.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 for wrong arguments keeps it apart from 1, a failed write.
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeSeedBoards BOARD-FOLDER PASTE-FOLDER\n");
        return 2;
    }
    // Runs before any field is made, since the field is a widget.
    FuzzSupport::start(&argc, &argv);
    const QString boards = QString::fromLocal8Bit(argv[1]);
    const QString pastes = QString::fromLocal8Bit(argv[2]);

    StyledTextField styled(QStringLiteral("styled"), QStringLiteral("DejaVu Sans"), 12);
    typeStyled(styled, QStringLiteral("Shopping list\r"), QStringLiteral("DejaVu Serif"), 18,
               Qt::darkBlue, true, false);
    typeStyled(styled, QStringLiteral("bread, milk, Äpfel, 日本\r"), QStringLiteral("DejaVu Sans"),
               12, Qt::black, false, false);
    typeStyled(styled, QStringLiteral("and do not forget\r"), QStringLiteral("DejaVu Sans Mono"), 9,
               QColor(200, 30, 30), false, true);
    pastePicture(styled, picture(1, Qt::red));
    typeStyled(styled, QStringLiteral(" one pixel, sixteen: "), QStringLiteral("DejaVu Sans"), 10,
               Qt::darkGreen, true, true);
    pastePicture(styled, picture(16, QColor(20, 120, 220, 128)));

    StyledTextField plain(QStringLiteral("plain"), QStringLiteral("DejaVu Sans"), 12);
    typeStyled(plain, QStringLiteral("A short note\rwith two lines"), QStringLiteral("DejaVu Sans"),
               12, Qt::black, false, false);

    StyledTextField table(QStringLiteral("table"), QStringLiteral("DejaVu Sans"), 12);
    QMimeData mime;
    mime.setHtml(QStringLiteral("<p style=\"color:#336699\">Figures</p><table border=\"1\">"
                                "<tr><td><b>Q1</b></td><td>12</td></tr>"
                                "<tr><td><i>Q2</i></td><td>17</td></tr></table>"));
    table.PasteFrom(mime);
    pastePicture(table, picture(16, Qt::yellow));

    // Starts at position 5, inside the heading run, and reaches the end, so the copied seed begins
    // mid-run and holds both pictures.
    QTextCursor styledSelection(styled.document());
    styledSelection.setPosition(5);
    styledSelection.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);

    const bool ok = write(boards + QStringLiteral("/board-styled-pictures.html"),
                          StyledHtml::fromDocument(*styled.document())) &&
                    write(boards + QStringLiteral("/board-plain.html"),
                          StyledHtml::fromDocument(*plain.document())) &&
                    write(boards + QStringLiteral("/board-table-picture.html"),
                          StyledHtml::fromDocument(*table.document())) &&
                    write(pastes + QStringLiteral("/copied-styled-pictures.html"),
                          StyledHtml::fromSelection(styledSelection)) &&
                    write(pastes + QStringLiteral("/copied-table.html"),
                          StyledHtml::fromDocument(*table.document()));
    return ok ? 0 : 1;
}
