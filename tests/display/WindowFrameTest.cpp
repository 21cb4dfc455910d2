#include "VelloraTest.h"

#include "dropintake/AddNoteWindowDragAndDropSave.h"
#include "dropintake/DragAndDropAddNoteWindow.h"
#include "preferences/PreferencesWindow.h"
#include "printboard/SaveChangesToProjectBoard.h"
#include "printjob/AddNoteWindow.h"

#include <QAbstractButton>
#include <QLabel>
#include <functional>

namespace {

using WindowFrames = VelloraTest;

// Fixed layouts ask the window manager for no maximize (a fixed size and no maximize hint), and
// those without a collapse box for no minimize. None is a Qt::Tool or a parentless dialog type,
// which X11 would declare transient for Qt's unmapped client-leader window.
TEST_F(WindowFrames, FixedLayoutsOfferNoMaximizeAndOnlyTheirOwnBoxes) {
    SaveChangesToProjectBoard saveChanges;
    struct Row {
        const char* name;
        std::function<QWidget&()> window;
        bool minimize;
    } rows[] = {
        {"palette", [&]() -> QWidget& { return main(); }, true},
        {"Preferences", []() -> QWidget& { return PreferencesWindow::instance(); }, false},
        {"note", []() -> QWidget& { return AddNoteWindow::instance(); }, false},
        {"drop note", []() -> QWidget& { return DragAndDropAddNoteWindow::instance(); }, false},
        {"drop save note", []() -> QWidget& { return AddNoteWindowDragAndDropSave::instance(); },
         false},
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

} // namespace
