// Per-renderer drawing parameters: values set, overwritten, copied and cleared, below and past
// the entries the block holds in place.
#include <gtest/gtest.h>

#include "engine/render/ParameterBlock.h"

namespace {

using engine::ParameterBlock;
using engine::Vector4;

// Distinct ids, as the names would hash; the value of each tells it apart.
int IdOf(int i) { return 1000 + 17 * i; }
Vector4 ValueOf(int i, float round) { return Vector4(static_cast<float>(i), round, -static_cast<float>(i), 0.5f); }

TEST(ParameterBlock, EveryValueReadsBackBelowAndPastTheEntriesHeldInPlace) {
    // A fill display writes six; twelve spill past what is held in place.
    for (int count : {0, 1, 6, 8, 9, 12}) {
        SCOPED_TRACE(count);
        ParameterBlock block;
        for (int i = 0; i < count; ++i) block.SetVector(IdOf(i), ValueOf(i, 1.0f));
        // Overwriting keeps one entry per id, wherever it is held.
        for (int i = count - 1; i >= 0; --i) block.SetVector(IdOf(i), ValueOf(i, 2.0f));
        EXPECT_EQ(block.IsEmpty(), count == 0);
        const ParameterBlock copy = block;
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(block.HasProperty(IdOf(i)));
            EXPECT_EQ(block.GetVector(IdOf(i)), ValueOf(i, 2.0f));
            EXPECT_EQ(copy.GetVector(IdOf(i)), ValueOf(i, 2.0f));
        }
        EXPECT_FALSE(block.HasProperty(IdOf(count)));
        EXPECT_EQ(block.GetVector(IdOf(count)), Vector4(0.0f));

        block.Clear();
        EXPECT_TRUE(block.IsEmpty());
        for (int i = 0; i < count; ++i) EXPECT_FALSE(block.HasProperty(IdOf(i)));
        // The copy is its own.
        if (count > 0) {
            EXPECT_EQ(copy.GetVector(IdOf(count - 1)), ValueOf(count - 1, 2.0f));
        }
        // A cleared block takes new values from the start, the overflow too.
        for (int i = 0; i < count; ++i) block.SetFloat(IdOf(i + 50), 3.0f);
        for (int i = 0; i < count; ++i) EXPECT_EQ(block.GetFloat(IdOf(i + 50)), 3.0f);
        EXPECT_FALSE(block.HasProperty(IdOf(0)));
    }
}

}  // namespace
