// PlayerParametersData: the design asset naming the primary attributes and the modifiers, the
// ids in which meta progress and run upgrades speak to the match.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"

struct PrimaryAttributeData {
    std::string Id;    // the key, e.g. "attribute.damage"
    std::string Name;  // display name
    std::string Icon;  // sprite path

    bool operator==(const PrimaryAttributeData&) const = default;
    ENGINE_JSON_RECORD(PrimaryAttributeData, Id, Name, Icon)
};

struct ModifierData {
    std::string Id;  // the key, e.g. "modifier.tower-damage-percent"
    std::string Name;
    std::string Icon;

    bool operator==(const ModifierData&) const = default;
    ENGINE_JSON_RECORD(ModifierData, Id, Name, Icon)
};

class PlayerParametersData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "PlayerParametersData";
    // The built-in resource path when the asset is not in the registry.
    static constexpr std::string_view ResourcePath = "PlayerParametersData";

    std::vector<PrimaryAttributeData> PrimaryAttributes;
    std::vector<ModifierData> Modifiers;

    // The one asset, looked up once and cached; none when missing.
    static std::shared_ptr<PlayerParametersData> GetFile();
    // The asset's lists; none without the asset.
    static std::optional<std::vector<PrimaryAttributeData>> GetPrimaryAttributes();
    static std::optional<std::vector<ModifierData>> GetModifiers();

    // The design errors of the asset (an empty or repeated id), each naming its member
    // ("PrimaryAttributes[2].Id"), for the content check.
    std::vector<std::string> Validate() const;

    ENGINE_JSON_RECORD(PlayerParametersData, PrimaryAttributes, Modifiers)
};
