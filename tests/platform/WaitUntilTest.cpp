#include "platform/DesktopWait.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The X11 desktop's waits: Qt's timers and signals go on during them (a sleep would stop them,
// and the Clipboard's change or the window manager's answer would never be seen), and the
// deadline ends them.
struct WaitCase {
    const char* name;
    int trueAfterMs; // -1: never; 0: already true
    int deadlineMs;
    bool held;
};

class WaitUntil : public testing::TestWithParam<WaitCase> {};

TEST_P(WaitUntil, ReturnsWhetherTheConditionHeldBeforeTheDeadline) {
    const WaitCase c = GetParam();
    bool flag = c.trueAfterMs == 0;
    int asked = 0;
    QTimer setter;
    setter.setSingleShot(true);
    QObject::connect(&setter, &QTimer::timeout, [&flag] { flag = true; });
    if (c.trueAfterMs > 0)
        setter.start(c.trueAfterMs);
    EXPECT_EQ(waitUntil(
                  [&] {
                      ++asked;
                      return flag;
                  },
                  c.deadlineMs),
              c.held);
    EXPECT_GE(asked, 1);
    if (c.trueAfterMs == 0) {
        EXPECT_EQ(asked, 1); // no event loop when there is nothing to wait for
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitUntil,
                         testing::Values(WaitCase{"AlreadyTrue", 0, 1000, true},
                                         WaitCase{"TrueByATimerDuringTheWait", 20, 10000, true},
                                         WaitCase{"NeverTrue", -1, 30, false},
                                         WaitCase{"TrueOnlyAfterTheDeadline", 5000, 30, false}),
                         [](const testing::TestParamInfo<WaitCase>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
