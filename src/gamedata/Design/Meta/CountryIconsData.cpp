// CountryIconsData: the flag lookup and the device's country.
#include "src/gamedata/Design/Meta/CountryIconsData.h"

#include <exception>

#include "engine/text/CultureInfo.h"
#include "engine/text/Text.h"
#include "src/core/ResourceHandler.h"

std::shared_ptr<CountryIconsData> CountryIconsData::GetFile() { return ResourceHandler<CountryIconsData>::GetItem(); }

std::string CountryIconsData::GetUserCountry() {
    // A flag is decoration: whatever goes wrong reading the culture, the default flag shows.
    try {
        const std::string& region = engine::CultureInfo::Current().TwoLetterRegion();
        if (!region.empty()) return region;
    } catch (const std::exception&) {
    }
    try {
        // A neutral display culture ("fr") has no region; the device's own locale may.
        return engine::CultureInfo::FromEnvironment().TwoLetterRegion();
    } catch (const std::exception&) {
    }
    return "";
}

std::string CountryIconsData::GetIcon(std::string_view country) {
    auto file = GetFile();
    if (!file) return "";
    if (country.empty()) return file->Default;
    const std::string wanted = engine::Text::ToUpper(country);
    for (const CountryIconPair& pair : file->Icons) {
        if (engine::Text::ToUpper(pair.CountryCode) == wanted) return pair.Icon;
    }
    return file->Default;
}

std::string CountryIconsData::GetIcon() { return GetIcon(GetUserCountry()); }
