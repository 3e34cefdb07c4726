// One design-data file: the envelope {"type":..., "name":..., "labels":[...], "data":{...}}
// around an asset's record, and the making of the asset from it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/Json.h"

namespace engine {

// File form, e.g. content/GamePieces/weapons.ball.json:
//     {"type":"GamePieceData","labels":["AutoLoad"],"data":{"Damage":4.5}}
// "type" (required) is a registered type name; "name" defaults to the file name without
// ".json"; "labels" defaults to none; "data" (an object, default {}) is the asset's record,
// read by member name. Any other top-level member is an error, so that a misspelt "labels"
// cannot silently drop an asset from its label.
class AssetFile {
public:
    std::string FilePath;  // names the file in messages
    std::string Folder;    // below the content root, '/'-separated, "" at the root
    std::string Path;      // folder and file name without ".json"
    std::string Type;
    std::string Name;
    std::vector<std::string> Labels;
    Json::Value Data;

    // relativePath is the asset's path below the content root without ".json"
    // ("GamePieces/weapons.ball"). Raises AssetError naming the file and the member.
    static AssetFile Parse(std::string_view text, std::string_view filePath, std::string_view relativePath);
    static AssetFile Read(const std::filesystem::path& file, std::string_view relativePath);

    bool HasLabel(std::string_view label) const;
    // A new asset of the file's type with its data and identity; raises AssetError naming
    // the file for an unknown type or data that does not fit the type's record.
    std::shared_ptr<Asset> Clone() const;
};

}  // namespace engine
