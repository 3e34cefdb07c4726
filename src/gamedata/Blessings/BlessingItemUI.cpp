// BlessingItemUI: filling one blessing's item from the design data and the progress store.
#include "src/gamedata/Blessings/BlessingItemUI.h"

#include "src/core/SeamCheck.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "src/core/TextHelpers.h"
#include "src/gamedata/Blessings/BlessingsSettings.h"
#include "src/gamedata/Blessings/BlessingsSolverData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Balance/PlayerParametersData.h"
#include "src/gamedata/Balance/SolverData.h"
#include "src/services/TranslationsService.h"

namespace {

// The stored value, created with 0 when missing.
int StoredOrZero(GameData::IntDictionary& values, const std::string& id) {
    // Filling an item therefore also writes to the progress store: a blessing seen for the first
    // time gets its entry here, before Get reads it.
    if (!values.ContainsKey(id)) values.Set(id, 0);
    return values.Get(id);
}

// The first modifier with the id gives the icon. Without the asset or a match the result is empty,
// which makes Setup disable the icon image.
std::string ModifierIconOf(const std::string& modifierId) {
    const auto parameters = PlayerParametersData::GetFile();
    if (!parameters) return "";
    for (const auto& modifier : parameters->Modifiers) {
        if (modifier.Id == modifierId) return modifier.Icon;
    }
    return "";
}

// The first solver entry for the modifier decides, even if later ones differ; with no asset or
// entry the value is shown without a suffix.
bool IsPercentage(const std::string& modifierId) {
    const auto solver = SolverData::GetFile();
    if (!solver) return false;
    for (const auto& entry : solver->Solvers) {
        if (entry.ModifierId == modifierId) return entry.SolverData.Action == SolverActionData::ActionType::PercentageAddition;
    }
    return false;
}

void Show(const engine::Ref<engine::SceneObject>& object) {
    if (object) object->SetActive(true);
}

}  // namespace

void BlessingItemUI::Setup(const std::string& blessingId) {
    // Resolved before any early return below, because Update does nothing until this object is
    // known. An object that is already set is kept.
    if (!_activeTimeObject && _activeTime) {
        if (engine::Transform* parent = _activeTime->GetTransform()->Parent()) _activeTimeObject = parent->GetSceneObject();
    }
    // Kept before the lookups that can fail, so that Update can call Setup again with it.
    _blessingId = blessingId;
    const auto settings = BlessingsSettings::GetFile();
    if (!settings) return;
    const BlessingsSettings::BlessingData* blessing = settings->FindBlessing(blessingId);
    if (!blessing) return;

    _runTime = settings->RunTime;
    // Seconds to minutes: a RunTime of 300 reads "5m".
    if (_runTimeText) _runTimeText->SetText(TextHelpers::NumberToText(settings->RunTime / 60.0f, 0) + std::string(MinutesSuffix));

    const int progress = StoredOrZero(GameData::GetBlessingsProgress(), blessing->Id);
    const int level = StoredOrZero(GameData::GetBlessingsLevels(), blessing->Id);
    // Stored levels count from 0 and shown ones from 1, so a stored 4 reads 5. Widening before the
    // addition keeps the largest int from overflowing.
    if (_level) _level->SetText(TextHelpers::NumberToText(static_cast<std::int64_t>(level) + 1));

    if (_title) {
        std::string title = TranslationsService::GetValue(blessing->Id);
        _title->SetText(title.empty() ? blessing->Title : std::move(title));
    }

    // The modifier the blessing adds to names both the fallback icon and the suffix, so an
    // item with an icon of its own still shows the suffix of its modifier.
    const std::string modifierId = BlessingsSolverData::Solve(blessing->Id);
    if (_icon) {
        _icon->SetSprite(blessing->Icon.empty() ? ModifierIconOf(modifierId) : blessing->Icon);
        _icon->SetEnabled(!_icon->Sprite().empty());
    }

    if (_description) {
        const std::string value = TextHelpers::NumberToText(blessing->GetValue(level), 0) +
                                  std::string(IsPercentage(modifierId) ? PercentSuffix : "");
        // Works on a copy, since ReplaceAll edits in place and the settings asset is shared by all
        // items. With BaseValue 10, Growth 0.5 and level 2 of 5 the value is 10 + 10 x 0.5 x 2 =
        // 20, put in as "20%" for a percentage modifier.
        std::string description = blessing->Description;
        engine::Text::ReplaceAll(description, BlessingsSettings::BlessingData::ValuePlaceholder, value);
        _description->SetText(description);
    }

    // A negative MaxLevel means no top level, so progress is shown at any level. With MaxLevel 5,
    // level 4 still shows progress and level 5 shows the full bar; with MaxLevel 0 the bar is full
    // from level 0.
    if (blessing->MaxLevel < 0 || level < blessing->MaxLevel) {
        if (_sliderProgress) {
            _sliderProgress->SetText(engine::Text::Format(ProgressFormat, progress, settings->RunsPerLevel));
        }
        // Without a positive target there is no share to show.
        const float share = settings->RunsPerLevel > 0
                                ? static_cast<float>(progress) / static_cast<float>(settings->RunsPerLevel)
                                : 0.0f;
        if (_slider) _slider->SetValue(share);
    } else {
        if (_sliderProgress) _sliderProgress->SetText(std::string(MaxProgressText));
        if (_slider) _slider->SetValue(1.0f);
    }

    if (_activeTime) {
        _activeTime->SetText("");
        _activeTime->SetEnabled(false);
    }
    // Update takes this object being active as the sign that the item is filled. Left hidden, it
    // would make Update run Setup again every frame.
    Show(_activeTimeObject);
    Show(_activeMarker);
    Show(_infinityMarker);
    GetSceneObject()->SetActive(true);
}

// Polls the object's own active flag. If Setup stops early the object stays hidden, and the next
// frame tries again.
void BlessingItemUI::Update() {
    if (_blessingId.empty() || !_activeTimeObject || _activeTimeObject->ActiveSelf()) return;
    Setup(_blessingId);
    if (_mainMenuFlagsRefresher)
        _mainMenuFlagsRefresher();
    else
        SeamCheck::Unfilled("BlessingItemUI::MainMenuFlagsRefresher");
}
