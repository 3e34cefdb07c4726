// The first stage's lessons: when each is due, what it blocks, and what makes its drag a success.
#include "src/matchui/Tutorials/FirstStageTutorials.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Level/LevelManager.h"
#include "src/matchui/Tutorials/LaterTutorials.h"
#include "src/matchui/Tutorials/TutorialSource.h"
#include "src/towers/Towers/WeaponBase.h"

namespace {

// A stored false reads the same as a missing entry, which lets OnWake reopen a lesson by writing
// false.
bool IsDone(std::string_view id) {
    bool done = false;
    return GameData::GetTutorialsDone().TryGetValue(std::string(id), done) && done;
}

// The shop and the skill bar find the scene's lessons through this.
ShopBehaviour::ITutorial* FindTutorial(ShopBehaviour::Tutorial kind) {
    switch (kind) {
        case ShopBehaviour::Tutorial::FirstTower:
            return engine::FindAnyOf<FirstTowerTutorial>();
        case ShopBehaviour::Tutorial::FirstTowerUpgrade:
            return engine::FindAnyOf<FirstTowerUpgradeTutorial>();
        case ShopBehaviour::Tutorial::SecondTower:
            return engine::FindAnyOf<SecondTowerTutorial>();
        case ShopBehaviour::Tutorial::MoveTower:
            return engine::FindAnyOf<MoveTowerTutorial>();
        case ShopBehaviour::Tutorial::Destructible:
            return engine::FindAnyOf<DestructibleTutorial>();
        case ShopBehaviour::Tutorial::Skills:
            return engine::FindAnyOf<SkillsTutorial>();
        // A kind without a lesson here yields null, the same answer as a lesson absent from the
        // scene.
        default:
            return nullptr;
    }
}

// The constant exists for its initialiser, which sets the hook during static initialisation,
// before any lesson is looked up by the shop.
const bool installed = [] {
    ShopBehaviour::Hooks::FindTutorial = &FindTutorial;
    return true;
}();

}  // namespace

// ---- cash lessons ----

void CashDragTutorial::OnDragStarted() { _recordedCoins = LevelManager::Cash(); }

// Strictly less, so a drop that bought nothing fails: 50 at the start and 50 now repeats the
// gesture, while 50 against 30 passes.
bool CashDragTutorial::CheckSuccess() { return LevelManager::Cash() < _recordedCoins; }

// ---- first tower ----

void FirstTowerTutorial::OnWake() {
    CashDragTutorial::OnWake();
    // With the first lesson not done there is nothing to reset, since the chain still begins at
    // its start.
    if (GameData::Stage_Current() != 0 || GameData::Stage_Selected() != 0 || !IsDone(Id)) return;
    // All four done means the chain was finished, and a replay leaves it so.
    if (IsDone(FirstTowerUpgradeTutorial::Id) && IsDone(SecondTowerTutorial::Id) && IsDone(MoveTowerTutorial::Id)) return;
    auto& done = GameData::GetTutorialsDone();
    // The whole chain is reopened, not just the missing part: with the first two done and the
    // second tower open, all four go back to false and the player starts from the first tower.
    for (std::string_view id : {Id, FirstTowerUpgradeTutorial::Id, SecondTowerTutorial::Id, MoveTowerTutorial::Id})
        done.Set(std::string(id), false);
}

bool FirstTowerTutorial::ShouldRun() {
    return CashDragTutorial::ShouldRun() && !LevelManager::BlockTutorials() && !LevelManager::IsMultiplayerMatch() &&
           FirstEnemyPastStart();
}

// Leaves out the enemy's depth that ShouldRun asks for, so the block already holds while the first
// enemy is still approaching. It ends once the lesson runs, because the player then needs the shop
// to follow it.
bool FirstTowerTutorial::BlockForTutorial() const {
    return !IsRunning() && !LevelManager::IsMultiplayerMatch() && BaseDue();
}

// ---- first merge ----

bool FirstTowerUpgradeTutorial::ShouldRun() {
    // Clear comes before the cash and enemy questions: the first lesson must be neither running,
    // blocking nor due. Cash of exactly 34 is enough, 33 is not.
    return CashDragTutorial::ShouldRun() && !LevelManager::IsMultiplayerMatch() && Clear(_firstTowerTutorial.Get()) &&
           LevelManager::Cash() >= MinimumCash && FirstEnemyPastStart();
}

// Cash is not asked here: with 20 in hand the block can hold although ShouldRun still refuses to
// start.
bool FirstTowerUpgradeTutorial::BlockForTutorial() const {
    return !IsRunning() && !LevelManager::IsMultiplayerMatch() && Clear(_firstTowerTutorial.Get()) && BaseDue();
}

// ---- second tower ----

bool SecondTowerTutorial::ShouldRun() {
    // Both earlier lessons are tested, because the upgrade lesson can be clear for reasons of its
    // own while the first is still pending.
    return CashDragTutorial::ShouldRun() && !LevelManager::BlockTutorials() && !LevelManager::IsMultiplayerMatch() &&
           Clear(_firstTowerTutorial.Get()) && Clear(_firstTowerUpgradeTutorial.Get()) &&
           LevelManager::Cash() >= MinimumCash && FirstEnemyPastStart();
}

bool SecondTowerTutorial::BlockForTutorial() const {
    return !IsRunning() && !LevelManager::IsMultiplayerMatch() && Clear(_firstTowerTutorial.Get()) &&
           Clear(_firstTowerUpgradeTutorial.Get()) && BaseDue();
}

// ---- move tower ----

bool MoveTowerTutorial::ShouldRun() {
    if (!DragTutorial::ShouldRun() || LevelManager::BlockTutorials() || LevelManager::IsMultiplayerMatch()) return false;
    // An exact match: the lesson starts in wave 2 only, neither earlier nor in a later wave.
    if (LevelManager::CurrentWave() != Wave) return false;
    if (!Clear(_firstTowerTutorial.Get()) || !Clear(_firstTowerUpgradeTutorial.Get()) ||
        !Clear(_secondTowerTutorial.Get()))
        return false;
    const EnemyBase* enemy = FirstEnemy();
    // A share of exactly 0.65 is still too early; 0.66 starts the lesson.
    return enemy && enemy->GetNormalizedCoverDistance() > MinimumPathShare;
}

// Neither the wave nor the path share is part of this, so the block may hold before ShouldRun lets
// the lesson start.
bool MoveTowerTutorial::BlockForTutorial() const {
    return !IsRunning() && !LevelManager::IsMultiplayerMatch() && Clear(_firstTowerTutorial.Get()) &&
           Clear(_firstTowerUpgradeTutorial.Get()) && Clear(_secondTowerTutorial.Get()) && BaseDue();
}

int MoveTowerTutorial::OnBeforeRun() {
    // Looked up before the base call starts listening for drags, so the source is known by the
    // time CheckSuccess needs it.
    _thirdTowerTutorialSource = engine::FindAnyOf<ThirdTowerTutorialSource>();
    return DragTutorial::OnBeforeRun();
}

// Judges the result on the board instead of cash, as a move is not a purchase: a weapon must now
// sit under the source's object. Without a source the check fails and the gesture repeats.
bool MoveTowerTutorial::CheckSuccess() {
    const ThirdTowerTutorialSource* source = _thirdTowerTutorialSource.Get();
    return source && source->GetSceneObject()->ComponentInChildren<WeaponBase>() != nullptr;
}

// ---- scene values ----

ENGINE_TEMPLATE_FIELDS(FirstTowerTutorial, fields) { fields.Inherit<TutorialRunner>(); }

ENGINE_TEMPLATE_FIELDS(FirstTowerUpgradeTutorial, fields) {
    // An unbound reference stays empty, and Clear accepts an empty one, so the order of the chain
    // rests on these entries.
    fields.Inherit<TutorialRunner>().Add("_firstTowerTutorial", &FirstTowerUpgradeTutorial::_firstTowerTutorial);
}

ENGINE_TEMPLATE_FIELDS(SecondTowerTutorial, fields) {
    fields.Inherit<TutorialRunner>()
        .Add("_firstTowerTutorial", &SecondTowerTutorial::_firstTowerTutorial)
        .Add("_firstTowerUpgradeTutorial", &SecondTowerTutorial::_firstTowerUpgradeTutorial);
}

ENGINE_TEMPLATE_FIELDS(MoveTowerTutorial, fields) {
    fields.Inherit<TutorialRunner>()
        .Add("_firstTowerTutorial", &MoveTowerTutorial::_firstTowerTutorial)
        .Add("_firstTowerUpgradeTutorial", &MoveTowerTutorial::_firstTowerUpgradeTutorial)
        .Add("_secondTowerTutorial", &MoveTowerTutorial::_secondTowerTutorial);
}
