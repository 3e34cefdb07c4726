// IconsData: the shared icons of rewards that are not currencies.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"

class IconsData : public engine::Asset {
public:
    // Sprites, by asset path.
    std::string Exp;
    std::string SkipItIcon;
    std::string PVPTicket;

    static std::shared_ptr<IconsData> GetFile();

    ENGINE_JSON_RECORD(IconsData, Exp, SkipItIcon, PVPTicket)
};
