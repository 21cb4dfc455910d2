#pragma once

#include "core/SingletonWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class PrintBoardWindow;

// "Find Window" (findwin): one search of the PrintBoard, then it closes. A fresh window, with
// its check boxes unchecked, each time it is opened.
class FindWindow final : public SingletonWindow<FindWindow> {
    Q_OBJECT
public:
    FindWindow();

    QLabel* StaticText1;
    QLineEdit* SearchField;
    QPushButton* FindButton;
    QCheckBox* CheckBox3; // Find Whole Word
    QCheckBox* CheckBox1; // Case Sensitive
    QCheckBox* CheckBox2; // Ignore Diacriticals

    // Shows the window for the board's "Find" button: below the board when its top is near the
    // top of the screen, else above it.
    static FindWindow& showFor(const PrintBoardWindow& board);
    // Shows the window for Edit > Find: beside the board, with the focus in the search field.
    static FindWindow& showBeside(const PrintBoardWindow& board);

    // The option bits of the check boxes.
    int optionBits() const;
    // Closes the window if it is open.
    static void closeIfOpen();

private:
    static FindWindow& showAt(int left, int top);
};
