/*
 * Tests the switch that turns the desktop's help tags on and off, started from the main window's
 * checkbox or from the menu item. The box flips at once, while a single-shot timer on the test
 * clock changes the platform setting 500 ms later. Meanwhile the file manager is in front, and
 * Vellora comes back afterwards. Platform keeps the tag state and the failure code between tests,
 * so SetUp and TearDown both reset them to "on, no failure".
 */
#include "VelloraTest.h"

#include "app/AppMenus.h"
#include "help/HelpTagSwitch.h"
#include "menus/Menu.h"
#include "platform/Platform.h"
#include "platform/Timer.h"
#include "platform/Wording.h"

#include <QAction>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

class HelpTagSwitchTest : public VelloraTest {
protected:
    // The state is set before VelloraTest::SetUp, so the main window built there opens with its
    // box checked.
    void SetUp() override {
        // The box opens showing the help tags as they are: on.
        Platform::setHelpTagSwitchFails(0);
        Platform::setHelpTagsShown(true);
        VelloraTest::SetUp();
        // Adds the app that the test expects in front while the switch waits.
        sim().addApp(QStringLiteral("MACS"));
    }
    void TearDown() override {
        Platform::setHelpTagSwitchFails(0);
        Platform::setHelpTagsShown(true);
        // Without this, a tag that tagShows() brought up would still be visible in the next test.
        QToolTip::hideText();
        VelloraTest::TearDown();
    }
    QCheckBox& box() { return *main().HelpTagsCheckbox; }
    void clickBox() { QTest::mouseClick(&box(), Qt::LeftButton, {}, QPoint(8, 8)); }
    void chooseMenuItem() {
        AppMenus::instance().menu().item(QStringLiteral("HelpTurnHelpTagsOnOff"))->trigger();
    }
    // Whether hovering over a button shows its help tag now.
    bool tagShows() {
        // hideText() lets a shown tag fade out later; this test needs it gone now.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("qtooltip_label"))
                top->hide();
        }
        main().show();
        QWidget* button = main().VLHelp;
        // Sending the ToolTip event directly gives the result of a hover at once, without Qt's
        // hover delay; isVisible then tells whether a tag appeared.
        QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(button, &hover);
        return QToolTip::isVisible();
    }
};

TEST_F(HelpTagSwitchTest, TheBoxAndTheMenuItemSwitchHelpTagsHalfASecondLater) {
    enum How { Click, PressOnly, Menu };
    struct Row {
        const char* name;
        How how;
        bool startsOn;
        bool explains; // the three-paragraph message comes first
    } rows[] = {
        {"click turns them on", Click, false, true},
        // On a real desktop the message waits for the user and takes the button's release.
        {"a press whose release the message takes turns them on", PressOnly, false, true},
        {"click turns them off", Click, true, false},
        {"menu turns them on", Menu, false, false},
        {"menu turns them off", Menu, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // settle() lets the switch started by setChecked finish, so the ASSERT can confirm the
        // row's starting state.
        if (box().isChecked() != r.startsOn) {
            box().setChecked(r.startsOn);
            settle();
        }
        ASSERT_EQ(Platform::helpTagsShown(), r.startsOn);
        sim().setFront(QStringLiteral("mousepad"));
        sim().clearRecord();

        if (r.how == Menu) {
            chooseMenuItem();
        } else if (r.how == Click) {
            clickBox();
        } else {
            // Only the press lands on the box; the release at (1, 1) goes to the main window, as
            // it does when the message takes the release.
            QTest::mousePress(&box(), Qt::LeftButton, {}, QPoint(8, 8));
            QTest::mouseRelease(&main(), Qt::LeftButton, {}, QPoint(1, 1));
        }

        EXPECT_EQ(box().isChecked(), !r.startsOn);
        // Only turning the tags on with the box shows the explanation, with one beep; turning them
        // off, or using the menu, shows nothing.
        EXPECT_EQ(sim().messages(),
                  r.explains ? QStringList{Wording::forDesktop(HelpTagSwitch::kExplanation)}
                             : QStringList{});
        EXPECT_EQ(sim().beeps(), r.explains ? 1 : 0);
        // The file manager is in front while the switch waits.
        EXPECT_EQ(sim().frontCreator(), QStringLiteral("MACS"));
        EXPECT_EQ(main().HelpTagTimer->mode(), Timer::ModeSingle);
        // At 499 ms nothing has changed; the 500th millisecond applies the setting and brings
        // Vellora back to the front.
        clock.advance(499);
        EXPECT_EQ(Platform::helpTagsShown(), r.startsOn);
        clock.advance(1);
        EXPECT_EQ(Platform::helpTagsShown(), !r.startsOn);
        EXPECT_EQ(sim().frontCreator(), kVelloraCreator);
        EXPECT_EQ(tagShows(), !r.startsOn);
        settle();
        // After settle() the message count is unchanged, so no second explanation follows the
        // switch.
        EXPECT_EQ(sim().messages().size(), r.explains ? 1 : 0);
    }
}

TEST_F(HelpTagSwitchTest, AFailingSwitchIsReportedAndTheBoxKeepsItsNewState) {
    // The switch is set to fail with -50: the menu item still unchecks the box, the tags stay on,
    // and the user sees that number with one beep.
    Platform::setHelpTagSwitchFails(-50);
    chooseMenuItem();
    settle();
    EXPECT_FALSE(box().isChecked());
    EXPECT_TRUE(Platform::helpTagsShown());
    EXPECT_EQ(sim().messages(), QStringList{QStringLiteral("An error of type -50occurred.")});
    EXPECT_EQ(sim().beeps(), 1);
}

} // namespace
