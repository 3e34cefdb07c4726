// The icon set-up of modifiers and primary attributes.
#include "src/gamedata/Balance/PlayerParametersIcons.h"

#include "engine/core/SceneObject.h"
#include "src/gamedata/Balance/PlayerParametersData.h"

namespace {

// The loop runs on after a match, which is why the last of several entries with the id decides the
// sprite.
template <class Records>
void ShowIcon(engine::Image& image, const Records& records, const std::string& id) {
    for (const auto& record : records) {
        if (record.Id == id) image.SetSprite(record.Icon);
    }
}

}  // namespace

void ModifierIcon::OnEnable() {
    // The image found is kept, so a later activation searches again only if _image is empty; an
    // image given to the constructor takes precedence.
    if (!_image) _image = GetComponent<engine::Image>();
    if (!_image) return;
    if (auto file = PlayerParametersData::GetFile()) ShowIcon(*_image, file->Modifiers, _modifierId);
}

void PrimaryAttributeIcon::OnEnable() {
    if (!_image) _image = GetComponent<engine::Image>();
    if (!_image) return;
    if (auto file = PlayerParametersData::GetFile()) ShowIcon(*_image, file->PrimaryAttributes, _primaryAttributeId);
}
