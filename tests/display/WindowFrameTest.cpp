#include "VelloraTest.h"

#include "core/Controls.h"
#include "dropintake/DropNoteWindow.h"
#include "preferences/PreferencesWindow.h"
#include "printboard/PrintBoardWindow.h"
#include "printboard/SaveChangesDialog.h"
#include "printjob/AddNoteWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <functional>

namespace {

using WindowFrames = VelloraTest;

// Fixed layouts ask the window manager for no maximize (a fixed size and no maximize hint), and
// those without a collapse box for no minimize. None is a Qt::Tool or a parentless dialog type,
// which X11 would declare transient for Qt's unmapped client-leader window.
TEST_F(WindowFrames, FixedLayoutsOfferNoMaximizeAndOnlyTheirOwnBoxes) {
    SaveChangesDialog saveChanges;
    DropNoteWindow printingNote(DropNoteWindow::kPrinting, nullptr, [] {});
    DropNoteWindow boardNote(DropNoteWindow::kBoard, nullptr, [] {});
    struct Row {
        const char* name;
        std::function<QWidget&()> window;
        bool minimize;
    } rows[] = {
        {"palette", [&]() -> QWidget& { return main(); }, true},
        {"Preferences", []() -> QWidget& { return PreferencesWindow::instance(); }, false},
        {"note", []() -> QWidget& { return AddNoteWindow::instance(); }, false},
        {"drop note", [&]() -> QWidget& { return printingNote; }, false},
        {"drop save note", [&]() -> QWidget& { return boardNote; }, false},
        {"Save Changes", [&]() -> QWidget& { return saveChanges; }, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        QWidget& w = r.window();
        const Qt::WindowFlags flags = w.windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), r.minimize);
        EXPECT_EQ(w.minimumSize(), w.maximumSize());
        EXPECT_NE(w.windowType(), Qt::Tool);
    }
}

// Every caption fits its control at the fonts this desktop has: no line is cut at the top or
// the bottom, none is cut at the side.
TEST_F(WindowFrames, EveryCaptionFitsItsControl) {
    SaveChangesDialog saveChanges;
    DropNoteWindow printingNote(DropNoteWindow::kPrinting, nullptr, [] {});
    DropNoteWindow boardNote(DropNoteWindow::kBoard, nullptr, [] {});
    QWidget* windows[] = {&main(),
                          &PreferencesWindow::instance(),
                          &AddNoteWindow::instance(),
                          &printingNote,
                          &boardNote,
                          &saveChanges,
                          &PrintBoardWindow::instance()};
    for (QWidget* window : windows) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            auto* button = qobject_cast<QAbstractButton*>(control);
            auto* label = qobject_cast<QLabel*>(control);
            if ((!button && !label) || control->isHidden())
                continue;
            if ((button ? button->text() : label->text()).isEmpty() || (label && label->wordWrap()))
                continue;
            SCOPED_TRACE(window->objectName().toStdString() + " " +
                         control->objectName().toStdString());
            const QString text = button ? button->text() : label->text();
            const QFontMetrics metrics(control->font());
            int room = control->width();
            if (qobject_cast<QCheckBox*>(control))
                room -= control->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                        control->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
            // Every line takes its room, a trailing empty one too: the caption is centred as
            // a whole. A wrapping caption may take the lines it needs.
            const bool wraps = qobject_cast<WrappingCheckBox*>(control);
            const QRect needs = metrics.boundingRect(
                QRect(0, 0, wraps ? room : 10000, 10000),
                Qt::AlignLeft | Qt::AlignTop | (wraps ? Qt::TextWordWrap : 0), text);
            EXPECT_LE(needs.height(), control->height()) << text.toStdString();
            EXPECT_LE(needs.width(), room) << text.toStdString();
        }
    }
}

} // namespace
