/*
 * Tables of inputs and expected outcomes for the two drop decisions: where a drop on the printer
 * icon or the Drawer goes, and how a drop on the PrintBoard is staged. Each row is traced with its
 * inputs, so a failing row can be identified.
 */
#include "VelloraTest.h"
#include "dropintake/PrintBoardDrop.h"
#include "dropintake/PrinterDrop.h"

#include <gtest/gtest.h>

namespace {

struct PrinterCase {
    PrinterDrop::Target target;
    bool optionDown;
    const char* preference;
    bool picture;
    bool text;
    PrinterDrop::Action expected;
};

TEST(DropDecision, PrinterTargetsFollowTargetOptionKeyPreferenceAndMaterial) {
    using PrinterDrop::Action;
    using PrinterDrop::Target;
    // The rows show three rules. No Stamp prints as it is whatever the material. With Stamp picks
    // the stamped picture over the stamped text when both are present. With Note holds any picture
    // or text for a note, but does nothing when there is neither.
    const PrinterCase cases[] = {
        {Target::Drawer, true, "No Stamp", false, true, Action::ToPrintBoard},
        // The Option key sends a drop to the PrintBoard whatever it holds; the board decides.
        {Target::Drawer, true, "With Note", false, false, Action::ToPrintBoard},
        // On the printer icon the Option key changes nothing.
        {Target::PrinterIcon, true, "No Stamp", false, true, Action::PrintAsItIs},
        {Target::PrinterIcon, false, "No Stamp", true, false, Action::PrintAsItIs},
        {Target::Drawer, false, "With Stamp", true, true, Action::PrintStampedPicture},
        {Target::PrinterIcon, false, "With Stamp", false, true, Action::PrintStampedText},
        {Target::PrinterIcon, false, "With Note", true, false, Action::HoldForNote},
        {Target::Drawer, false, "With Note", false, true, Action::HoldForNote},
        {Target::PrinterIcon, false, "With Note", false, false, Action::Nothing},
    };
    for (const PrinterCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.target == Target::Drawer ? "Drawer" : "icon")
                                        << " option=" << c.optionDown << " '" << c.preference
                                        << "' picture=" << c.picture << " text=" << c.text);
        // The preference is given by name and turned into a drop action with dropActionNamed
        // before deciding.
        EXPECT_EQ(PrinterDrop::decide(c.target, c.optionDown,
                                      dropActionNamed(QString::fromLatin1(c.preference)), c.picture,
                                      c.text),
                  c.expected);
    }
}

struct BoardCase {
    const char* preference;
    bool picture;
    bool text;
    PrintBoardDrop::Staging expected;
};

TEST(DropDecision, BoardDropsAreStagedByPreferenceAndMaterial) {
    using PrintBoardDrop::Staging;
    // Each With Note and No Stamp row pairs one kind of material with its own staging. With
    // neither picture nor text there is nothing to stage.
    const BoardCase cases[] = {
        {"With Note", true, false, Staging::PictureForNote},
        {"With Note", false, true, Staging::TextForNote},
        {"No Stamp", true, false, Staging::PictureAsItIs},
        {"No Stamp", false, true, Staging::TextAsItIs},
        // A picture that comes with text is staged as the picture.
        {"With Stamp", true, true, Staging::StampedPicture},
        {"With Stamp", false, true, Staging::StampedText},
        {"With Stamp", false, false, Staging::Nothing},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "'" << c.preference << "' picture=" << c.picture << " text=" << c.text);
        EXPECT_EQ(PrintBoardDrop::decide(dropActionNamed(QString::fromLatin1(c.preference)),
                                         c.picture, c.text),
                  c.expected);
    }
}

} // namespace
