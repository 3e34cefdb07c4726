// CountryIconsData: the design asset that maps two-letter country codes to flag pictures, for
// the league's rows and the player's own flag.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"

class CountryIconsData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "CountryIconsData";

    struct CountryIconPair {
        std::string CountryCode;
        std::string Icon;  // a sprite, by its asset path

        ENGINE_JSON_RECORD(CountryIconPair, CountryCode, Icon)
    };

    std::string Default;  // the flag shown when no entry matches
    std::vector<CountryIconPair> Icons;

    // The asset, looked up by type; none when it is missing.
    static std::shared_ptr<CountryIconsData> GetFile();
    // The region code of the device's culture ("DE"); else of the device's own locale; else "".
    static std::string GetUserCountry();
    // The flag of the first entry whose code matches, ignoring case; Default for an empty
    // country or when none matches; "" (no sprite) without the asset.
    static std::string GetIcon(std::string_view country);
    static std::string GetIcon();

    ENGINE_JSON_RECORD(CountryIconsData, Default, Icons)
};
