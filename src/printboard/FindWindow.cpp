/*
 * Builds the find window's fixed layout and hands each search to the open PrintBoard. The Find
 * button, which Return in the search field also clicks, passes the field's text and the option
 * bits to the board's Find, or closes the window when no board is open. showFor and showBeside
 * only choose a position for showAt. showAt takes the single instance, keeps it within the
 * screen's right edge and brings it forward.
 */
#include "FindWindow.h"

#include "BoardEditor.h"
#include "PrintBoardWindow.h"
#include "core/Controls.h"
#include "platform/Desktop.h"

namespace {
const QString kSystem = QStringLiteral("System");
// This is the fixed width that showAt also uses to pull the window back on screen.
constexpr int kWidth = 318;
} // namespace

FindWindow::FindWindow() {
    setObjectName(QStringLiteral("findwin"));
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("Find Window"));
    setFixedSize(kWidth, 126);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    // Each control gets its object name, the System font at size 12, and a fixed geometry.
    auto place = [](QWidget* control, const QString& name, QRect at) {
        control->setObjectName(name);
        setControlFont(control, kSystem, 12);
        control->setGeometry(at);
    };
    StaticText1 = new QLabel(QStringLiteral("Enter search term:"), this);
    place(StaticText1, QStringLiteral("StaticText1"), {27, 5, 174, 21});
    SearchField = new QLineEdit(this);
    place(SearchField, QStringLiteral("SearchField"), {13, 32, 188, 22});
    FindButton = new QPushButton(QStringLiteral("Find"), this);
    place(FindButton, QStringLiteral("FindButton"), {215, 33, 90, 21});
    FindButton->setDefault(true);
    CheckBox3 = new QCheckBox(QStringLiteral("Find Whole Word"), this);
    place(CheckBox3, QStringLiteral("CheckBox3"), {86, 63, 129, 20});
    CheckBox1 = new QCheckBox(QStringLiteral("Case Sensitive"), this);
    place(CheckBox1, QStringLiteral("CheckBox1"), {86, 81, 118, 20});
    CheckBox2 = new QCheckBox(QStringLiteral("Ignore Diacriticals"), this);
    place(CheckBox2, QStringLiteral("CheckBox2"), {86, 98, 143, 20});

    connect(SearchField, &QLineEdit::returnPressed, FindButton, &QPushButton::click);
    connect(FindButton, &QPushButton::clicked, this, [this] {
        if (PrintBoardWindow* board = PrintBoardWindow::existing())
            board->Find(SearchField->text(), optionBits());
        else
            close();
    });
}

// The Case Sensitive box works inversely: unchecked adds kIgnoreCase, so with all boxes unchecked
// the bits are kIgnoreCase alone.
int FindWindow::optionBits() const {
    int bits = 0;
    if (CheckBox3->isChecked())
        bits |= BoardEditor::kWholeWord;
    if (!CheckBox1->isChecked())
        bits |= BoardEditor::kIgnoreCase;
    if (CheckBox2->isChecked())
        bits |= BoardEditor::kIgnoreDiacriticals;
    return bits;
}

FindWindow& FindWindow::showAt(int left, int top) {
    FindWindow& w = instance();
    // A window that would run past the right edge is moved so that its right side meets the edge.
    // For example, on a screen 1024 wide, a left of 900 becomes 706.
    if (desktop().screenSize().width() - w.width() < left)
        left = desktop().screenSize().width() - kWidth;
    w.setGeometry(QRect(QPoint(left, top), w.size()));
    w.show();
    w.raise();
    w.activateWindow();
    return w;
}

FindWindow& FindWindow::showFor(const PrintBoardWindow& board) {
    const QRect pb = board.geometry();
    // A board whose top is above 147 gets the window 26 pixels below its bottom: a top of 100 and
    // a height of 400 give 526. Otherwise the window goes 144 pixels above the board, clearing its
    // own height of 126.
    const int top = pb.top() < 147 ? pb.top() + pb.height() + 26 : pb.top() - 144;
    return showAt(pb.left(), top);
}

FindWindow& FindWindow::showBeside(const PrintBoardWindow& board) {
    const QRect pb = board.geometry();
    // The window goes 460 pixels right of the board's left edge, level with the board's top.
    FindWindow& w = showAt(pb.left() + 460, pb.top());
    w.SearchField->setFocus();
    return w;
}

void FindWindow::closeIfOpen() {
    if (FindWindow* w = existing())
        w->close();
}
