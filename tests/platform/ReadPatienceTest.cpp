/*
 * Checks ReadPatience::waitLeft with a silence bound of 2000 and a total cap of 10000. Every row's
 * expected wait is the smaller of 2000 minus the time since progress and 10000 minus the time
 * since start, never below zero.
 */
#include "platform/x11/ReadPatience.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadPatience, GivesUpOnSilenceButWaitsForAnOwnerThatKeepsSending) {
    const ReadPatience patience{2000, 10000};
    struct Row {
        const char* name;
        qint64 sinceStart, sinceProgress, left;
    } rows[] = {
        {"fresh read", 0, 0, 2000},
        {"silent from the start", 2000, 2000, 0},
        {"slow but sending, past the silence bound in all", 6000, 500, 1500},
        {"near the total cap", 9500, 100, 500},
        {"past the total cap while sending", 10000, 0, 0},
        {"silent after progress", 5000, 2500, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(patience.waitLeft(r.sinceStart, r.sinceProgress), r.left) << r.name;
}

} // namespace
