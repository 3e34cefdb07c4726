// BackgroundMusicData: the design asset naming the music of the menu, of campaign matches and
// of PvP matches, with an A/B variant asset.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/json/JsonRecord.h"

class BackgroundMusicData : public engine::Asset {
public:
    static constexpr std::string_view TypeName = "BackgroundMusicData";
    // The "BackgroundMusic" A/B parameter that picks the variant, and the value that does.
    static constexpr std::string_view VariantParameter = "Index";
    static constexpr int VariantIndex = 1;

    // The asset path of the variant ("Music/BackgroundMusicData.B"); "" for none. The variant
    // is an asset of its own, kept out of the start-up label so it is never taken for the base.
    std::string ABData;
    // Clip names (files of the audio clip folder).
    std::string Menu;
    std::string Gameplay;
    std::string PVP;

    // The base asset, looked up by type; its variant instead while the "BackgroundMusic" test
    // is on with "Index" 1 and the variant exists. None without the base asset.
    static std::shared_ptr<BackgroundMusicData> GetFile();
    // The clip of GetFile(); none without an asset or a clip of that name.
    static engine::AudioClipPtr GetMenu();
    static engine::AudioClipPtr GetGameplay();
    static engine::AudioClipPtr GetPVP();

    ENGINE_JSON_RECORD(BackgroundMusicData, ABData, Menu, Gameplay, PVP)
};
