// The beam fan's order of candidates over the beams and its sideways offsets.
#include "src/towers/Beams/BeamFan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(BeamFan, BeamsTakeTheirCandidatesCentreFirst) {
    struct Case {
        int beams;
        std::vector<int> candidate;  // per beam, with enough candidates
    };
    const Case cases[] = {
        {1, {0}},
        {2, {1, 0}},
        {3, {1, 2, 0}},
        {4, {0, 2, 3, 1}},
        {5, {2, 3, 1, 4, 0}},
        {6, {0, 4, 1, 3, 5, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beams);
        std::vector<int> order;
        BeamFan::ShotOrder(c.beams, order);
        // The loop below indexes the order by beam, so a wrong size has to stop the test before it
        // reads past the end.
        ASSERT_EQ(order.size(), static_cast<std::size_t>(c.beams));
        for (int i = 0; i < c.beams; ++i) {
            // The order counts from the far end of the candidates, so it is turned round before
            // the comparison. For three beams the order 1, 0, 2 becomes candidates 1, 2, 0.
            EXPECT_EQ(c.beams - 1 - order[static_cast<std::size_t>(i)], c.candidate[static_cast<std::size_t>(i)]) << i;
        }
    }
}

TEST(BeamFan, OddFansStartOnTheCentreAndEvenFansHalfASpacingOff) {
    struct Case {
        int beams;
        // In spacings, listed by beam index and not from side to side: four beams sorted by place
        // stand at -1.5, -0.5, 0.5 and 1.5, one spacing apart.
        std::vector<float> offsets;
    };
    const Case cases[] = {
        {1, {0.0f}},
        {3, {0.0f, -1.0f, 1.0f}},
        {5, {0.0f, -1.0f, 1.0f, -2.0f, 2.0f}},
        {4, {-0.5f, 0.5f, -1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beams);
        for (int i = 0; i < c.beams; ++i) EXPECT_FLOAT_EQ(BeamFan::Offset(i, c.beams), c.offsets[static_cast<std::size_t>(i)]) << i;
    }
}

}  // namespace
