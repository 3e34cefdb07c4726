// Tests of the flag helper: footprint and card-kind tests, the list operations, every integer
// width (including signed values with the top bit set), member listing and unsupported types.
#include "src/gamedata/Design/Pieces/EnumFlagsHelper.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "src/gamedata/Design/Upgrades/CardsParameters.h"
#include "src/gamedata/Design/Pieces/GamePieceLayoutSlot.h"

namespace {

using Slot = GamePieceLayoutSlot;

// Tests bit-flag operations on footprint slots and card kinds, and on small enumerations that
// cover signed types with the top bit set, a 64-bit type and the bool and character types the
// helper refuses. Containment asks for every bit of the flag, and the list operations and the
// member listing follow from that rule. GetAllFlags depends on an EnumFlagsMembers specialisation;
// the one for Tiny must stand outside the unnamed namespace, in the scope of the template it
// specialises, which is why that namespace is closed and reopened around it.
enum class Tiny : std::int8_t { None = 0, Low = 1, High = -128 };
// Top is bit 63, which would be lost in any step that goes through 32 bits.
enum class Wide : std::uint64_t { None = 0, Low = 1, Top = 1ull << 63 };
// B is the sign bit, 0x8000 when seen as unsigned.
enum class Short : std::int16_t { None = 0, A = 0x0100, B = -0x8000 };
enum class Switch : bool { Off = false, On = true };
enum class Letter : char16_t { A = u'a' };

}  // namespace

// Listed out of order on purpose: GetAllFlags sorts by unsigned value.
template <>
struct EnumFlagsMembers<Tiny> {
    static constexpr std::array Values{Tiny::High, Tiny::Low, Tiny::None};
};

namespace {

TEST(EnumFlagsHelperTest, AFootprintContainsExactlyItsOwnNeighbours) {
    const Slot topRight = Slot::Top | Slot::Right;  // 5
    ASSERT_EQ(static_cast<int>(topRight), 5);
    EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(topRight, Slot::Top));
    EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(topRight, Slot::Right));
    // TopRight is a bit of its own, not the union of Top and Right, so the value 5 does not hold
    // it.
    EXPECT_FALSE(EnumFlagsHelper::ContainsFlag(topRight, Slot::TopRight));
    EXPECT_TRUE(EnumFlagsHelper::DoesNotContainFlag(topRight, Slot::TopRight));
    EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(topRight, topRight));
    // A combined flag needs every one of its bits.
    EXPECT_FALSE(EnumFlagsHelper::ContainsFlag(Slot::Top, topRight));

    EXPECT_TRUE(EnumFlagsHelper::ContainsAllFlags(topRight, {Slot::Top, Slot::Right}));
    EXPECT_FALSE(EnumFlagsHelper::ContainsAllFlags(topRight, {Slot::Top, Slot::Left}));
    EXPECT_FALSE(EnumFlagsHelper::ContainsAnyFlag(topRight, {Slot::Left, Slot::BotLeft}));
    EXPECT_TRUE(EnumFlagsHelper::ContainsAnyFlag(topRight, {Slot::Left, Slot::Right}));

    // With no flags to test, "all" is true and "any" is false, as for any empty set.
    const std::vector<Slot> none;
    EXPECT_TRUE(EnumFlagsHelper::ContainsAllFlags(topRight, none));
    EXPECT_FALSE(EnumFlagsHelper::ContainsAnyFlag(topRight, none));
}

TEST(EnumFlagsHelperTest, TheZeroFlagIsAlwaysContained) {
    // A flag without bits has none that could be missing, so the answer is true even for the value
    // 0. ContainsFlag with None therefore cannot be used to ask whether a value is empty.
    for (int bits : {0, 1, 5, 48, 255}) {
        EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(static_cast<Slot>(bits), Slot::None)) << bits;
    }
    EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(CardsParameters::None, CardsParameters::None));
}

TEST(EnumFlagsHelperTest, CardKindsOfAllWeaponTypesCoverDamageToExtraShotOnly) {
    const auto all = CardsParameters::AllWeaponTypes;
    for (auto kind : {CardsParameters::Damage, CardsParameters::Range, CardsParameters::FireRate,
                      CardsParameters::Pierce, CardsParameters::BulletSpeed, CardsParameters::CritRate,
                      CardsParameters::BlastRadius, CardsParameters::HangTime, CardsParameters::ExtraShot}) {
        EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(all, kind)) << static_cast<int>(kind);
    }
    // These two kinds lie outside the combined mask, so testing them against AllWeaponTypes gives
    // false.
    EXPECT_FALSE(EnumFlagsHelper::ContainsFlag(all, CardsParameters::UnlockLoadout1));
    EXPECT_FALSE(EnumFlagsHelper::ContainsFlag(all, CardsParameters::Heal));
    // The include test of the card generator: some bit of the upgrade's kinds is missing.
    EXPECT_FALSE(EnumFlagsHelper::ContainsFlag(CardsParameters::Damage | CardsParameters::Range,
                                               CardsParameters::Damage | CardsParameters::Pierce));
}

TEST(EnumFlagsHelperTest, CombineAndListFootprints) {
    // The two corner slots are the bits 16 and 32, hence 48.
    EXPECT_EQ(static_cast<int>(EnumFlagsHelper::CombineFlags({Slot::TopRight, Slot::TopLeft})), 48);
    EXPECT_EQ(EnumFlagsHelper::CombineFlags(std::vector<Slot>{}), Slot::None);
    EXPECT_EQ(EnumFlagsHelper::GetAllFlags(static_cast<Slot>(48)),
              (std::vector<Slot>{Slot::None, Slot::TopRight, Slot::TopLeft}));
    // The zero member counts as contained in every value, so it is listed here too. That also
    // explains the nine entries for 255: eight single bits and None.
    EXPECT_EQ(EnumFlagsHelper::GetAllFlags(Slot::None), std::vector<Slot>{Slot::None});
    EXPECT_EQ(EnumFlagsHelper::GetAllFlags(static_cast<Slot>(255)).size(), 9u);
}

TEST(EnumFlagsHelperTest, EveryWidthIsTestedAtItsOwnWidth) {
    // A negative 8-bit flag must not sign-extend into bits the value lacks.
    EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(Tiny::High, Tiny::High));
    // At 8 bits Low is 0x01 and High is 0x80, so neither contains the other.
    EXPECT_FALSE(EnumFlagsHelper::ContainsFlag(Tiny::Low, Tiny::High));
    EXPECT_FALSE(EnumFlagsHelper::ContainsFlag(Tiny::High, Tiny::Low));
    // In two's complement -127 is 0x81, that is High and Low together. In the same way -0x7F00 at
    // 16 bits is 0x8100, which holds both A and B.
    EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(static_cast<Tiny>(-127), Tiny::High));    // 0x81
    EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(static_cast<Short>(-0x7F00), Short::A));  // 0x8100
    EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(static_cast<Short>(-0x7F00), Short::B));
    EXPECT_FALSE(EnumFlagsHelper::ContainsFlag(Short::A, Short::B));
    EXPECT_TRUE(EnumFlagsHelper::ContainsFlag(static_cast<Wide>(~0ull), Wide::Top));
    EXPECT_FALSE(EnumFlagsHelper::ContainsFlag(Wide::Low, Wide::Top));

    // Combining goes through 64 bits and back to the enumeration's width.
    EXPECT_EQ(EnumFlagsHelper::CombineFlags({Tiny::High, Tiny::Low}), static_cast<Tiny>(-127));
    // Bits 63 and 0 must both survive, which fails if the union is built in a narrower type.
    EXPECT_EQ(EnumFlagsHelper::CombineFlags({Wide::Top, Wide::Low}), static_cast<Wide>((1ull << 63) | 1));
    // Ascending by unsigned value: 0, 1, then 0x80.
    EXPECT_EQ(EnumFlagsHelper::GetAllFlags(static_cast<Tiny>(-127)),
              (std::vector<Tiny>{Tiny::None, Tiny::Low, Tiny::High}));
}

TEST(EnumFlagsHelperTest, EnumerationsOverBoolOrCharactersAreRejectedByName) {
    // Caught by hand because the message is checked as well: a bool is reported as Boolean. FAIL
    // is reached only if the call returns normally.
    try {
        EnumFlagsHelper::ContainsFlag(Switch::On, Switch::On);
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unsupported enum type: Boolean");
    }
    EXPECT_THROW(EnumFlagsHelper::ContainsFlag(Letter::A, Letter::A), std::invalid_argument);
    // The list form refuses the type too, even though the flag given is zero and would otherwise
    // count as contained.
    EXPECT_THROW(EnumFlagsHelper::ContainsAnyFlag(Switch::On, {Switch::Off}), std::invalid_argument);
}

TEST(EnumFlagsHelperTest, TheGameplayNameIsTheSameHelper) {
    // Uses the namespace-qualified name on the same footprint type, so both names have to accept
    // the same arguments.
    EXPECT_TRUE(Tarnwick::EnumFlagsHelper::ContainsFlag(Slot::Top | Slot::Bot, Slot::Bot));
}

}  // namespace
