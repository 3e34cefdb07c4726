// BackgroundMusicData: the music asset with its A/B variant, and its clips.
#include "src/gamedata/Design/Meta/BackgroundMusicData.h"

#include "src/core/ResourceHandler.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/Design/AssetByPath.h"

namespace {

// Picks the music asset in force and loads the clips it names. Each clip getter goes through
// GetFile, which takes the base asset and swaps in its variant when VariantWanted agrees. The test
// is read anew on each call, so a changed answer takes effect at the next request for a clip.
bool VariantWanted() {
    const ABParameters test = ABRef::BackgroundMusic();
    if (!test.IsEnabled) return false;
    const ABValue* index = test.Find(BackgroundMusicData::VariantParameter);
    if (!index) return false;
    const auto parsed = ABParameters::ParseInt(ABParameters::ValueText(*index));
    // A value that does not parse as an integer leaves parsed empty and so keeps the base music.
    return parsed && *parsed == BackgroundMusicData::VariantIndex;
}

engine::AudioClipPtr LoadClip(const std::string& name) {
    return name.empty() ? nullptr : engine::AudioClip::Load(name);
}

}  // namespace

std::shared_ptr<BackgroundMusicData> BackgroundMusicData::GetFile() {
    auto base = ResourceHandler<BackgroundMusicData>::GetItem();
    // The order matters: base must be checked before ABData is read, and without a variant path
    // the test is not consulted.
    if (!base || base->ABData.empty() || !VariantWanted()) return base;
    // A variant path that names no music asset counts as no variant.
    auto variant = AssetByPath<BackgroundMusicData>(base->ABData);
    return variant ? variant : base;
}

engine::AudioClipPtr BackgroundMusicData::GetMenu() {
    auto file = GetFile();
    return file ? LoadClip(file->Menu) : nullptr;
}

engine::AudioClipPtr BackgroundMusicData::GetGameplay() {
    auto file = GetFile();
    return file ? LoadClip(file->Gameplay) : nullptr;
}

engine::AudioClipPtr BackgroundMusicData::GetPVP() {
    auto file = GetFile();
    return file ? LoadClip(file->PVP) : nullptr;
}
