// How long the form waits before it lists a changed folder again.
#include <gtest/gtest.h>

#include "RebuildPacing.h"

namespace {

TEST(RebuildPacing, AListingWaitsFiveTimesAsLongAsTheLastOneTook) {
    RebuildPacing pacing;
    EXPECT_TRUE(pacing.MayRebuild(0)) << "the first change lists at once";
    pacing.Rebuilt(1000, 1800);  // 0.8 s: 100,000 files
    EXPECT_FALSE(pacing.MayRebuild(1800));
    EXPECT_FALSE(pacing.MayRebuild(1800 + 3999));
    EXPECT_TRUE(pacing.MayRebuild(1800 + 4000)) << "busy a sixth of the time at most";
    pacing.Rebuilt(10000, 10020);  // a small folder
    EXPECT_FALSE(pacing.MayRebuild(10119));
    EXPECT_TRUE(pacing.MayRebuild(10120));
    // The tick count wraps after 49 days.
    pacing.Rebuilt(0xFFFFFFE0u, 0xFFFFFFF0u);
    EXPECT_FALSE(pacing.MayRebuild(0x20u));
    EXPECT_TRUE(pacing.MayRebuild(0x40u));
}

}  // namespace
