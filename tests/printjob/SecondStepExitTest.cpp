/*
 * Checks SelectionJob::judge, which sorts what a copy left on the Clipboard, over a table of cases
 * with no desktop or clock. Empty text is Empty, text equal to the last job's text apart from case
 * is Repeat, other text or a picture alone is Material, and neither is Nothing.
 */
#include "printjob/SelectionJob.h"

#include <gtest/gtest.h>

namespace {

using Exit = SelectionJob::Copied;

struct ExitCase {
    const char* name;
    bool offersText;
    const char* text;
    bool offersPicture;
    // The previous job's text; an empty value stands for no earlier job.
    const char* lastText;
    Exit expected;
};

class SecondStepExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(SecondStepExit, FollowsWhatTheCopyLeftOnTheClipboard) {
    const ExitCase& c = GetParam();
    EXPECT_EQ(SelectionJob::judge(c.offersText, QString::fromUtf8(c.text), c.offersPicture,
                                  QString::fromUtf8(c.lastText)),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondStepExit,
    ::testing::Values(
        // An empty text is the copy that did not happen, even after an empty last job.
        ExitCase{"EmptyText", true, "", false, "", Exit::Empty},
        ExitCase{"SameTextAsTheLastJob", true, "the selection", false, "the selection",
                 Exit::Repeat},
        ExitCase{"SameTextInOtherCase", true, "The Selection", false, "the selection",
                 Exit::Repeat},
        ExitCase{"NewText", true, "the selection", false, "before", Exit::Material},
        ExitCase{"NewTextAfterNoLastJob", true, "the selection", false, "", Exit::Material},
        ExitCase{"PictureOnly", false, "", true, "", Exit::Material},
        ExitCase{"NeitherTextNorPicture", false, "", false, "before", Exit::Nothing}),
    [](const auto& p) { return p.param.name; });

} // namespace
