// Popup_Blessings: the feature check, the stored levels held at the top level and the item list.
#include "src/gamedata/Blessings/Popup_Blessings.h"

#include <vector>

#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/Blessings/BlessingsSettings.h"
#include "src/gamedata/Design/Meta/FeaturesSettings.h"
#include "src/gamedata/Progress/GameData.h"

namespace {

// Both the A/B test and the feature settings must allow blessings; the settings are not asked when
// the test is off.
bool FeatureOpen() {
    return ABRef::Blessings().IsEnabled && FeaturesSettings::CanUseFeature(FeaturesSettings::Blessings);
}

// Every blessing is active at its top level: its entries exist and its level is MaxLevel.
void HoldAtTopLevel(const BlessingsSettings::BlessingData& blessing) {
    auto& progress = GameData::GetBlessingsProgress();
    if (!progress.ContainsKey(blessing.Id)) progress.Set(blessing.Id, 0);
    auto& levels = GameData::GetBlessingsLevels();
    if (!levels.ContainsKey(blessing.Id)) levels.Set(blessing.Id, 0);
    // Levels above the top are brought down as well: with MaxLevel 5, a stored 2 and a stored 7
    // both become 5. A negative MaxLevel is stored as it is, and GetValue counts it as level 0.
    if (levels.Get(blessing.Id) != blessing.MaxLevel) levels.Set(blessing.Id, blessing.MaxLevel);
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Rebuilds the whole list on each call. With the feature closed or the settings missing it returns
// before PopupBase::Show, so the popup is not opened.
void Popup_Blessings::Show(bool withEffect) {
    if (!FeatureOpen()) return;
    if (_prefab) {
        if (!_prefabTransform) _prefabTransform = _prefab->GetTransform();
        if (!_itemsParent) _itemsParent = _prefabTransform->Parent();
        // The prefab is only the template for the clones, so it stays hidden itself.
        _prefab->GetSceneObject()->SetActive(false);
    }
    const auto settings = BlessingsSettings::GetFile();
    if (!settings) return;

    if (_itemsParent) {
        // A copy: destroying children must not disturb the walk over them.
        const std::vector<engine::Transform*> children = _itemsParent->Children();
        for (engine::Transform* child : children) {
            // The prefab normally sits under the same parent as its clones and must survive for
            // the next Show. Children already marked for destruction can still be listed, so they
            // are passed over.
            if (child == _prefabTransform.Get() || child->GetSceneObject()->IsDestroyRequested()) continue;
            engine::Destroy(child->GetSceneObject());
        }
    }

    for (const auto& blessing : settings->Blessings) {
        // Must come before Setup, which reads the stored level for its texts and bar. It also runs
        // without a prefab, so the levels are held even when no items are built.
        HoldAtTopLevel(blessing);
        if (!_prefab) continue;
        BlessingItemUI* item = engine::Clone(_prefab.Get(), _itemsParent.Get());
        item->Setup(blessing.Id);
    }

    SetShown(_normalBackground, false);
    SetShown(_activeBackground, true);
    PopupBase::Show(withEffect);
}

// The answer is false on every path, but asking has an effect: with the feature open it brings the
// stored levels to the top without the popup being shown.
bool Popup_Blessings::CanReceive() const {
    if (!FeatureOpen()) return false;
    const auto settings = BlessingsSettings::GetFile();
    if (!settings) return false;
    for (const auto& blessing : settings->Blessings) HoldAtTopLevel(blessing);
    return false;
}
