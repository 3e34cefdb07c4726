// StatusEffectsDataAsset: the design data of hits and status effects, for now the styles of
// the floating damage numbers: one per damage type (type - 1), the last also for every crit.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/math/MathJson.h"

struct DamageNumberTemplate {
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};
    float Scale = 1.0f;

    ENGINE_JSON_RECORD(DamageNumberTemplate, Color, Scale)
};

class StatusEffectsDataAsset : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "StatusEffectsDataAsset";

    std::vector<DamageNumberTemplate> DamageNumbers;

    const std::vector<DamageNumberTemplate>& GetDamageNumbers() const { return DamageNumbers; }
    static std::shared_ptr<StatusEffectsDataAsset> GetFile();
    static void RegisterType();

    ENGINE_JSON_RECORD(StatusEffectsDataAsset, DamageNumbers)
};
