// Layers and masks by number and by name, and setting layers down a tree.
#include "src/core/Layers/LayerHelpers.h"

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Layers.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using engine::SceneObject;

// Checks the layer helpers against a table in which layers 6, 8 and 31 have been given names.
// SetUp registers the names through static calls, so TearDown has to blank them again or they
// would outlast the test. The tests go from lookups to mask tests, then to building masks, and
// last to changing the layers of real objects.
class LayerHelpersTest : public testsupport::HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        engine::LayerMask::SetLayerName(6, "Enemy");
        engine::LayerMask::SetLayerName(8, "Cell");
        engine::LayerMask::SetLayerName(31, "Top");
    }
    void TearDown() override {
        for (int layer : {6, 8, 31}) engine::LayerMask::SetLayerName(layer, "");
        HeadlessWorld::TearDown();
    }
};

TEST_F(LayerHelpersTest, NamesAndNumbersBothWays) {
    EXPECT_EQ(LayerHelpers::GetLayerNameByID(6), "Enemy");
    EXPECT_EQ(LayerHelpers::GetLayerNameByID(0), "Default");
    EXPECT_EQ(LayerHelpers::GetLayerNameByID(7), "");
    EXPECT_EQ(LayerHelpers::GetLayerIDByName("Cell"), 8);
    EXPECT_EQ(LayerHelpers::GetLayerIDByName("Nowhere"), -1);
}

TEST_F(LayerHelpersTest, BitTestsTakeTheLayerModulo32AndUnknownNamesAreInNoMask) {
    SceneObject* top = SceneObject::Create("Top object");
    top->SetLayer(31);
    EXPECT_TRUE(LayerHelpers::IsInLayerMask(top, 1u << 31));
    // This mask holds the layers 0 to 30, the exact complement of the one above.
    EXPECT_FALSE(LayerHelpers::IsInLayerMask(top, 0x7FFFFFFFu));
    EXPECT_THROW(LayerHelpers::IsInLayerMask(nullptr, 1u), std::invalid_argument);

    struct Case {
        std::uint32_t mask;
        int layer;
        bool inside;
    };
    // Layer -1 wraps to 31 and layer 33 wraps to 33 - 32 = 1, so out-of-range numbers still match
    // a bit.
    const Case cases[] = {{1u << 6, 6, true}, {1u << 6, 7, false}, {1u << 31, -1, true},
                          {1u << 1, 33, true}, {0u, 0, false},     {0xFFFFFFFFu, 17, true}};
    for (const Case& c : cases) EXPECT_EQ(LayerHelpers::IsLayerInLayerMask(c.mask, c.layer), c.inside) << c.layer;
    EXPECT_TRUE(LayerHelpers::IsLayerInLayerMask(1u << 8, "Cell"));
    EXPECT_FALSE(LayerHelpers::IsLayerInLayerMask(1u << 8, "Enemy"));
    // The lookup gives -1 for an unknown name, and -1 modulo 32 is 31, a bit that this full mask
    // has set. The name form has to turn such a name away before the bit test.
    EXPECT_FALSE(LayerHelpers::IsLayerInLayerMask(0xFFFFFFFFu, "Nowhere")) << "not taken for layer 31";
}

TEST_F(LayerHelpersTest, MasksFromLayersNamesAndOtherMasks) {
    // Bits 0, 6 and 8 give 1 + 64 + 256 = 321, which is 0x141.
    EXPECT_EQ(LayerHelpers::CreateLayerMask(std::vector<int>{0, 6, 8}), 0x141u);
    EXPECT_EQ(LayerHelpers::CreateLayerMask(std::vector<int>{}), 0u);
    // The unknown name adds no bit and does not keep the name after it from being added.
    EXPECT_EQ(LayerHelpers::CreateLayerMask(std::vector<std::string>{"Enemy", "Nowhere", "Cell"}), (1u << 6) | (1u << 8));
    // Masks are joined with OR, not summed: the repeated 4 counts once, so the low bits come to 5
    // and not 9.
    EXPECT_EQ(LayerHelpers::CombineLayerMasks({1u, 4u, 4u, 1u << 31}), 5u | (1u << 31));
    EXPECT_EQ(LayerHelpers::CombineLayerMasks({}), 0u);
    // Unnamed layers in the mask (3 and 7) are left out; the rest in layer order.
    EXPECT_EQ(LayerHelpers::GetAllLayers((1u << 31) | (1u << 8) | (1u << 7) | (1u << 3) | 1u),
              (std::vector<std::string>{"Default", "Cell", "Top"}));
}

TEST_F(LayerHelpersTest, SettingLayersOnAnObjectAndDownItsTree) {
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child");
    SceneObject* grandchild = SceneObject::Create("Grandchild");
    SceneObject* inactive = SceneObject::Create("Inactive");
    child->GetTransform()->SetParent(root->GetTransform());
    grandchild->GetTransform()->SetParent(child->GetTransform());
    inactive->GetTransform()->SetParent(root->GetTransform());
    // The recursive call has to reach inactive children as well, which the loop below checks with
    // this object.
    inactive->SetActive(false);
    SceneObject* outside = SceneObject::Create("Outside");

    LayerHelpers::SetLayerRecursively(root, "Enemy");
    for (SceneObject* object : {root, child, grandchild, inactive}) EXPECT_EQ(object->Layer(), 6) << object->Name();
    EXPECT_EQ(outside->Layer(), 0);
    // Starting in the middle of the tree shows that the layer goes down only: the root keeps 6.
    LayerHelpers::SetLayerRecursively(child, 8);
    EXPECT_EQ(root->Layer(), 6);
    EXPECT_EQ(child->Layer(), 8);
    EXPECT_EQ(grandchild->Layer(), 8);
    LayerHelpers::SetLayerRecursively(nullptr, 3);  // nothing to do

    LayerHelpers::SetLayer(outside, 5);
    EXPECT_EQ(outside->Layer(), 5);
    LayerHelpers::AddLayer(outside, "Cell");
    EXPECT_EQ(outside->Layer(), 8) << "replaces the layer";
    testsupport::LogCapture logs;
    LayerHelpers::AddLayer(outside, "Nowhere");
    EXPECT_EQ(outside->Layer(), 8);
    EXPECT_TRUE(logs.Contains(engine::ConsoleLevel::Error, "layer"));
    // An object has one layer at a time, so removing it means going back to layer 0.
    LayerHelpers::RemoveLayer(outside);
    EXPECT_EQ(outside->Layer(), 0);
    // The single-object calls throw on null, while the recursive one above accepts it.
    EXPECT_THROW(LayerHelpers::SetLayer(nullptr, 1), std::invalid_argument);
    EXPECT_THROW(LayerHelpers::RemoveLayer(nullptr), std::invalid_argument);
}

}  // namespace
