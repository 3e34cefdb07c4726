// The flag families of the run-upgrade cards: CardsParameters (the kinds of upgrade a tower
// or a card concerns) and TemplateConditions (the match situations a card template suits).
#pragma once

#include <array>
#include <cstdint>

#include "src/gamedata/Design/Pieces/EnumFlagsHelper.h"

// Defines two sets of bit flags and gives each an EnumFlagsMembers specialization that lists its
// members. Every flag other than None and AllWeaponTypes is a separate power of two, so a
// combination keeps each choice apart. The Values lists are written by hand, so a new member has
// to be added both to its enum and to its list.
enum class CardsParameters : std::int32_t {
    None = 0,
    Damage = 1,
    Range = 2,
    FireRate = 4,
    Pierce = 8,
    BulletSpeed = 16,
    CritRate = 32,
    BlastRadius = 64,
    HangTime = 128,
    ExtraShot = 256,
    UnlockLoadout1 = 512,
    UnlockLoadout2 = 1024,
    UnlockLoadout3 = 2048,
    UnlockLoadout4 = 4096,
    Heal = 8192,
    // 1 + 2 + 4 + ... + 256 = 511, so the loadout unlocks and Heal stay outside it.
    AllWeaponTypes = 511,  // Damage to ExtraShot together
};
ENUM_FLAGS_OPERATORS(CardsParameters)

template <>
struct EnumFlagsMembers<CardsParameters> {
    static constexpr std::array Values{
        CardsParameters::None,           CardsParameters::Damage,         CardsParameters::Range,
        CardsParameters::FireRate,       CardsParameters::Pierce,         CardsParameters::BulletSpeed,
        CardsParameters::CritRate,       CardsParameters::BlastRadius,    CardsParameters::HangTime,
        CardsParameters::ExtraShot,      CardsParameters::UnlockLoadout1, CardsParameters::UnlockLoadout2,
        CardsParameters::UnlockLoadout3, CardsParameters::UnlockLoadout4, CardsParameters::Heal,
        CardsParameters::AllWeaponTypes};
};

// The numbers are not interchangeable with CardsParameters: Heal is 2 here and 8192 there.
enum class TemplateConditions : std::int32_t {
    None = 0,
    Normal = 1,
    Heal = 2,
    Skill = 4,
    Coins = 8,
    Discount = 16,
};
ENUM_FLAGS_OPERATORS(TemplateConditions)

template <>
struct EnumFlagsMembers<TemplateConditions> {
    static constexpr std::array Values{TemplateConditions::None,  TemplateConditions::Normal,
                                       TemplateConditions::Heal,  TemplateConditions::Skill,
                                       TemplateConditions::Coins, TemplateConditions::Discount};
};
