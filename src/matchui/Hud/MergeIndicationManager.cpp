// The merge-hint cycle: wait, search, show, hide, wait again.
#include "src/matchui/Hud/MergeIndicationManager.h"

#include "engine/templates/TemplateTypes.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/towers/Towers/TowerBase.h"

namespace {

// Towers share a key only when both id and level match. The separator keeps the two parts apart:
// "gun1" at level 2 gives "gun1||2" and "gun" at level 12 gives "gun||12", which would both read
// "gun12" without it.
std::string KeyOf(const TowerBase& tower) {
    return tower.Data->Id + MergeIndicationManager::KeySeparator + std::to_string(tower.Level);
}

}  // namespace

void MergeIndicationManager::OnWake() {
    // The match controller reports board changes through its seam; keep the others installed.
    MatchSeams::Operations operations = MatchSeams::InstalledOperations();
    operations.BoardChanged = &MergeIndicationManager::BoardChanged;
    MatchSeams::Install(std::move(operations));
}

void MergeIndicationManager::OnDestroy() {
    MatchSeams::Operations operations = MatchSeams::InstalledOperations();
    operations.BoardChanged = nullptr;
    MatchSeams::Install(std::move(operations));
}

// Towers without Data are dropped here, which is why CanHint and KeyOf can dereference it
// unchecked. Without a match controller the list is empty.
std::vector<TowerBase*> MergeIndicationManager::_PlayerTowers() {
    std::vector<TowerBase*> towers;
    if (!LevelManager::HasInstance()) return towers;
    if (const auto registered = LevelManager::GetTowers())
        for (MatchLinks::ITower* tower : *registered)
            if (auto* base = dynamic_cast<TowerBase*>(tower); base && base->Data) towers.push_back(base);
    return towers;
}

// Works from any state and is the only way out of idle. Each further change sets the wait back to
// zero, so hints appear only after _showDelay without changes.
void MergeIndicationManager::BoardChanged() {
    MergeIndicationManager* manager = Instance();
    if (!manager) return;
    manager->_HideAll();
    manager->_timer = 0.0f;
    manager->_checked = false;
}

float MergeIndicationManager::GetTimer() {
    const MergeIndicationManager* manager = Instance();
    return manager ? manager->_timer : -1.0f;
}

// Below level 2 the design override alone decides. From level 2 on, the chosen ultimate must be a
// valid index into the list, and either the meta level has reached its UnlockStage or it was
// skipped. With UnlockStage 5, a tower at meta level 4 passes only when skipped.
bool MergeIndicationManager::CanHint(const TowerBase& tower) {
    const GamePieceData& data = *tower.Data;
    if (!data.MetaIdOverride.empty()) return false;
    if (tower.Level < 2) return true;
    if (data.UltimateUpgrades.empty()) return false;
    const int chosen = GameData::GetWeaponUltimate(data.Id);
    if (chosen < 0 || chosen >= static_cast<int>(data.UltimateUpgrades.size())) return false;
    return tower.GetMetaLevel() >= data.UltimateUpgrades[static_cast<std::size_t>(chosen)].UnlockStage ||
           GameData::IsWeaponUltimateSkipped(data.Id, chosen);
}

void MergeIndicationManager::_HideAll() {
    for (TowerBase* tower : _PlayerTowers())
        if (GamePieceObject* piece = tower->GetGamePieceObject()) piece->HideMergeIndication();
}

// Takes two passes, because the first tower of a pair cannot know of its partner until all are
// counted. Three towers of one piece at level 1 and one at level 2 light up the three and leave
// the single one dark.
bool MergeIndicationManager::_Search() {
    const std::vector<TowerBase*> towers = _PlayerTowers();
    _counts.clear();
    for (TowerBase* tower : towers)
        if (CanHint(*tower)) ++_counts[KeyOf(*tower)];
    bool shown = false;
    for (TowerBase* tower : towers) {
        if (!CanHint(*tower)) continue;
        const auto found = _counts.find(KeyOf(*tower));
        if (found == _counts.end() || found->second < 2) continue;
        if (GamePieceObject* piece = tower->GetGamePieceObject()) piece->ShowMergeIndication();
        shown = true;
    }
    return shown;
}

// A negative timer means idle; otherwise _checked tells showing from waiting. With both times at 5
// s, a board change at 0 brings hints at about 5 s, hides them at 10 s and searches again at 15 s.
// A search that finds no group goes idle.
void MergeIndicationManager::Update() {
    if (_timer < 0.0f) return;
    _timer += BetterTimer::DeltaTime();
    if (_checked) {
        if (_timer < _showTime) return;
        _HideAll();
        _timer = 0.0f;
        _checked = false;
        return;
    }
    if (_timer < _showDelay) return;
    _checked = _Search();
    _timer = _checked ? 0.0f : -1.0f;
}

ENGINE_TEMPLATE_FIELDS(MergeIndicationManager, fields) {
    fields.Add("_showDelay", &MergeIndicationManager::_showDelay).Add("_showTime", &MergeIndicationManager::_showTime);
}
