// Bonuses, group values and link lines of linked support towers.
#include "src/towers/Support/LinkedSupportTower.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Lines.h"
#include "engine/templates/TemplateTypes.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/services/Audio/AudioManager.h"

namespace {
constexpr const char* AiAudioSource = "AIEffects";
}

// Level 0 stands in while the tower has no design data.
int LinkedSupportTower::_StoredLevel() const { return Data ? GameData::GetWeaponLevel(Data->Id) : 0; }

void LinkedSupportTower::SetGroupValues(float groupDamage, float groupRate, float groupRange) {
    _groupDamage = groupDamage;
    _groupRate = groupRate;
    _groupRange = groupRange;
}

const std::string& LinkedSupportTower::GetDesignId() const {
    // The result is a reference, so the empty id has to outlive the call; a local string would
    // leave it dangling.
    static const std::string none;
    return Data ? Data->Id : none;
}

void LinkedSupportTower::ResetLinks() {
    for (const auto& link : _links) {
        // Lines are hidden, not removed. The inactive flag is what marks a slot as free for the
        // next SetLink.
        if (engine::LineRenderer* line = link.Get()) line->GetSceneObject()->SetActive(false);
    }
}

void LinkedSupportTower::SetLink(const engine::Vector3& linkPosition) {
    for (std::size_t i = 0; i < _links.size(); ++i) {
        const engine::LineRenderer* line = _links[i].Get();
        if (line && !line->GetSceneObject()->ActiveSelf()) {
            SetLink(static_cast<int>(i), linkPosition);
            return;
        }
    }
}

void LinkedSupportTower::SetLink(int direction, const engine::Vector3& linkPosition) {
    if (direction < 0 || direction >= static_cast<int>(_links.size())) return;
    engine::LineRenderer* line = _links[static_cast<std::size_t>(direction)].Get();
    if (!line) return;
    line->GetSceneObject()->SetActive(true);
    // The own anchor nearest to the point; the first of equally near ones.
    engine::Vector3 anchor = GetBasePosition();
    // Negative means no anchor measured yet, so the first one found is taken at any distance. With
    // none, the line starts at the base position.
    float best = -1.0f;
    for (const engine::Transform* candidate : GetLinkPositions()) {
        if (!candidate) continue;
        const float distance = engine::Distance(candidate->Position(), linkPosition);
        if (best < 0.0f || distance < best) {
            best = distance;
            anchor = candidate->Position();
        }
    }
    // The direction runs from anchor to link point, so each end moves inward. An anchor at x = 0
    // and a point at x = 3 give a line from 0.6 to 2.4.
    const engine::Vector3 d = engine::Normalized(linkPosition - anchor);
    line->SetPositionCount(2);
    line->SetPosition(0, anchor + d * LinkInset);
    line->SetPosition(1, linkPosition - d * LinkInset);
    PlayLinkAudio();
}

void LinkedSupportTower::PlayLinkAudio() const {
    if (_linkAudioClip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(_linkAudioClip), std::string_view(_isAiTower ? AiAudioSource : ""));
}

void LinkedSupportTower_Arc::RefreshData() {
    // Both the stored upgrade level and the tower's own Level enter the damage. Truncation drops
    // the fraction, so 12.9 counts as 12.
    _damagePer = std::trunc(Data->GetDamage(_StoredLevel(), Level));
    _ratePer = 0.0f;
    _rangePer = 0.0f;
}

void LinkedSupportTower_Boost::RefreshData() {
    _damagePer = 0.0f;
    // Only the tower's Level picks the row, without the stored upgrade level; it must be a valid
    // index into Stats.
    _ratePer = std::trunc(Data->Stats[static_cast<std::size_t>(Level)].FireRate);
    _rangePer = 0.0f;
}

void LinkedSupportTower_Watch::RefreshData() {
    _damagePer = 0.0f;
    _ratePer = 0.0f;
    // The unused bonuses are zeroed in each kind, while the group values stay as SetGroupValues
    // left them.
    _rangePer = std::trunc(Data->GetRange(_StoredLevel(), Level));
}

ENGINE_TEMPLATE_FIELDS(LinkedSupportTower, fields) {
    // The template's list fixes how many links can show at once, as SetLink never adds a line.
    fields.Inherit<TowerBase>()
        .Add("_links", &LinkedSupportTower::_links)
        .Add("_linkAudioClip", &LinkedSupportTower::_linkAudioClip);
}
ENGINE_TEMPLATE_FIELDS(LinkedSupportTower_Arc, fields) { fields.Inherit<LinkedSupportTower>(); }
ENGINE_TEMPLATE_FIELDS(LinkedSupportTower_Boost, fields) { fields.Inherit<LinkedSupportTower>(); }
ENGINE_TEMPLATE_FIELDS(LinkedSupportTower_Watch, fields) { fields.Inherit<LinkedSupportTower>(); }
