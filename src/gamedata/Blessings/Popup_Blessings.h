// Popup_Blessings: the popup listing every blessing, each active at its top level, with one
// item per blessing built from a hidden template.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/gamedata/Blessings/BlessingItemUI.h"
#include "src/gamedata/Screens/PopupBase.h"

class Popup_Blessings : public PopupBase {
public:
    static constexpr std::string_view ScreenName = "popup.blessings";

    std::string AnalyticsScreenName() const override { return std::string(ScreenName); }

    // Nothing while the A/B entry "Blessings" is off or "feature.blessings" is refused.
    // Rebuilds the item list (holding every stored level at its blessing's top level) and
    // shows the active background before the popup opens.
    void Show(bool withEffect) override;

    // Whether the main menu's blessings badge shows. Nothing is ever waiting to be received,
    // so it is always false; on the way it holds the stored levels at their top level.
    bool CanReceive() const;

    // Authoring. The transform and the parent default to the template's.
    void SetPrefab(BlessingItemUI* prefab) { _prefab = prefab; }
    void SetPrefabTransform(engine::Transform* transform) { _prefabTransform = transform; }
    void SetItemsParent(engine::Transform* parent) { _itemsParent = parent; }
    void SetNormalBackground(engine::SceneObject* object) { _normalBackground = object; }
    void SetActiveBackground(engine::SceneObject* object) { _activeBackground = object; }

private:
    engine::Ref<BlessingItemUI> _prefab;
    engine::Ref<engine::Transform> _prefabTransform;
    engine::Ref<engine::Transform> _itemsParent;
    engine::Ref<engine::SceneObject> _normalBackground;
    engine::Ref<engine::SceneObject> _activeBackground;
};
