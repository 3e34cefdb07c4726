// LevelManager: set-up of the match from the selected stage, its static queries, pause, the
// game-speed switch, the tower registry and the reaction to the application losing focus.
#include "src/match/Level/LevelManager.h"
#include "src/match/Level/RevivePopup.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Console.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/SceneTemplate.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/TextLabel.h"
#include "src/core/BetterTimer.h"
#include "src/core/TextHelpers.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Levels/WaveData.h"
#include "src/gamedata/Design/Rivals/PVPData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Tutorials/TutorialsManager.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Paths/PathManager.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/match/Stats/StatsManager.h"
#include "src/services/AnalyticsEvents.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/Mobile/GameManager.h"

namespace {

// Sets up one match and answers questions about it for the rest of the game. On waking, _SetUp
// picks the level, works out lives and coins, clones the board, resets the wave counters and fills
// the labels; _setUp turns true only at the end, and Start and OnDestroy report to analytics only
// if it did. The static methods reach the same state through Instance(), some with a neutral
// answer when there is none. Pause, speed and the tower registry change that state or the shared
// timer during play.
constexpr std::string_view DoubleSpeedFactor = "Factor";

// The gameplay screen's analytics id for the mode.
std::string GameplayScreen(const std::string& mode) { return std::string(LevelManager::GameplayScreenPrefix) + mode; }

}  // namespace

// ---- Level data ----

LevelManager::LevelChoice LevelManager::ChooseLevelData(StageMode stageMode) {
    // Each error path returns this choice with no levelData, and _SetUp copes with that by keeping
    // its own start values.
    LevelChoice choice;
    const auto stages = Stages::GetFile();
    if (!stages) {
        engine::Console::Error("[LevelManager] There is no stage list; the match has no level.");
        return choice;
    }
    // Preview is settled before Multiplayer_Mode is read, so a mode still set from elsewhere
    // cannot turn a preview into a PvP match.
    if (stageMode == StageMode::Preview) {
        choice.levelData = stages->GetDemoLevelData();
        return choice;
    }
    // A negative mode means a single-player match; 0 and above is an index into the PvP stage
    // list.
    choice.isMultiplayerMatch = GameData::Multiplayer_Mode >= 0;
    if (choice.isMultiplayerMatch) {
        const auto mode = static_cast<std::size_t>(GameData::Multiplayer_Mode);
        if (mode < stages->MultiplayerStagesInformation.size())
            choice.levelData = stages->MultiplayerStagesInformation[mode].GetLevelData();
        else
            engine::Console::Error("[LevelManager] No PvP stage " + std::to_string(mode) + ".");
        return choice;
    }
    // Stage numbers past the list play SkipInLoop onwards again, one loop per pass; the fold is
    // worked out directly, so a SkipInLoop outside the list cannot loop for ever.
    const int count = static_cast<int>(stages->StagesInformation.size());
    const int selected = GameData::Stage_Selected();
    const int index = GameData::GetStageDesignIndex(selected, count, stages->SkipInLoop);
    if (index < 0) {
        engine::Console::Error("[LevelManager] Stage " + std::to_string(selected) + " folds into no campaign stage (" +
                               std::to_string(count) + " stages, SkipInLoop " + std::to_string(stages->SkipInLoop) + ").");
        return choice;
    }
    if (selected >= count) {
        // With 100 stages and SkipInLoop 10 the span is 90: stages 100 to 189 give loops 1, and
        // stage 190 gives 1 + 90 / 90 = 2. A LoopFactor of 0.5 then makes loopFactor 0.5 and 1.0.
        // Stages inside the list keep the defaults.
        const int span = count - stages->SkipInLoop;
        choice.loops = 1 + (selected - count) / span;
        choice.loopFactor = stages->LoopFactor * static_cast<float>(choice.loops);
    }
    choice.levelData = stages->StagesInformation[static_cast<std::size_t>(index)].GetLevelData();
    return choice;
}

// ---- Set-up ----

void LevelManager::OnWake() { _SetUp(); }

// The order matters: the level choice feeds the lives, coins and board name, the board must be
// cloned before it is searched for, and the labels come after the values they show.
void LevelManager::_SetUp() {
    // A new match: the targets' effects are made ahead for this match's busiest, not a past one's.
    StatusEffectsSolver::ForgetPeaks();
    // Started without the boot sequence having loaded the design data: stay idle.
    if (!Mobile::GameManager::IsLoaded()) return;
    MatchSeams::MarkNotFirstLoad();

    // In-match tutorials run only on the first three stages, and only on the newest one.
    _bootControllerExists = MatchSeams::BootControllerExists();
    // The local pointer is cleared when tutorials are ruled out, so _tutorialsManager stays empty
    // and neither IsPlaying nor AfterUpdate considers them for this match.
    TutorialsManager* tutorials = engine::FindAnyOf<TutorialsManager>(true);
    if (tutorials && (!_bootControllerExists || GameData::Stage_Selected() > 2 ||
                      GameData::Stage_Selected() != GameData::Stage_Current())) {
        tutorials->GetSceneObject()->SetActive(false);
        tutorials = nullptr;
    }
    _tutorialsManager = tutorials;

    StatsManager::PrepareStats();

    _skillBar = engine::FindAnyOf<MatchLinks::ISkillBar>(true);
    _speedUpButton = engine::FindAnyOf<MatchLinks::ISpeedUpButton>(true);
    _shopBehaviour = engine::FindAnyOf<MatchLinks::IShop>(true);
    _stageMode = GameData::StageMode_Selected;
    if (GameplayQuestsUpdater* quests = GetSceneObject()->GetComponent<GameplayQuestsUpdater>()) quests->PrepareValues();

    const LevelChoice choice = ChooseLevelData(_stageMode);
    _levelData = choice.levelData;
    _isMultiplayerMatch = choice.isMultiplayerMatch;
    _loops = choice.loops;
    _currentLoopFactor = choice.loopFactor;

    const int playerHealth = _levelData ? _levelData->PlayerHealth : _startHealth;
    // The flat modifier is added before the percentage is applied, and the result is rounded down:
    // 20 lives with +1 and a factor of 1.5 give floor(31.5) = 31. Without level data the base is
    // the value _startHealth already had.
    _startHealth = static_cast<int>(std::floor(StatsManager::GetStartHealthPercentModifier(false) *
                                               static_cast<float>(playerHealth + StatsManager::GetStartHealthModifier(false))));
    if (_levelData) _startCoins = _levelData->PlayerStartCoins;

    // _FindBoards and the path distance both look up objects that the cloned board brings, so they
    // must follow _ChooseBoard.
    _ChooseBoard();
    _FindBoards();
    if (PathManager* paths = engine::FindAnyOf<PathManager>(true)) _cachedLayoutMinDistance = paths->GetMinDistance();

    _currentWave = 0;
    _currentDisplayWave = 0;
    _currentLoop = 0;
    _purchaseCounter = 0;
    _affordableTowersAtEndOfWave = 0;
    _currentEnemyLine = 0;
    _currentEnemy = 0;
    _loopIncreaseInterval = _levelData ? _levelData->LoopIncreaseInterval : 0.0f;

    if (_isMultiplayerMatch) {
        _aiPlayer = engine::FindAnyOf<MatchLinks::IRival>(true);
        _currentAIEnemyLine = 0;
        _currentAIEnemy = 0;
        // The active state is flipped, not set: objects authored as visible disappear in PvP and
        // hidden ones appear. Running this twice on the same objects would undo it.
        for (auto& object : _multiplayerToggleDisplay)
            if (object) object->SetActive(!object->ActiveSelf());
    }

    // Gold-rush waves are not counted in the displayed total.
    _totalDisplayWaves = 0;
    if (_levelData)
        for (const WaveData& wave : _levelData->Waves)
            if (!wave.IsBonusWave()) ++_totalDisplayWaves;
    _SetUpWaves();  // wave counters, enemy factors and colours, spawn timers and path data

    // Lives and cash are filled from the start values worked out above, so anything that alters
    // those values must come before this point.
    _health = _startHealth;
    _healthChanged = false;
    if (_aiPlayerNameText) _aiPlayerNameText->SetText(GameData::Current_MultiplayerData.PlayerName);
    _ShowLives();
    _cash = _startCoins;
    _ShowCash();

    // The mode text becomes part of the screen id, and OnDestroy builds the same id from it to
    // close the screen view. It must not change during the match.
    _analyticsGameMode = _isMultiplayerMatch ? AnalyticsModePvp : AnalyticsModeNormal;
    if (_stageMode == StageMode::Preview) _analyticsGameMode = AnalyticsModeTrial;

    MatchSeams::ResetFocusTarget();
    MatchSeams::HideResultScreens();
    AnalyticsManager::ScreenView(GameplayScreen(_analyticsGameMode), true);
    if (!GameplayAnalytics::WasInitialized()) MatchSeams::StageStartAnalyticsEvent(_isMultiplayerMatch);
    _InstallEnemyCalls();
    // Set last, so the early return for missing design data leaves it false, and then Start
    // reports no stage and OnDestroy closes no screen view.
    _setUp = true;
    // Stage numbers count from 0, hence the + 1 for the log. PvP and preview matches have no
    // campaign stage to name.
    const std::string stage = _isMultiplayerMatch || _stageMode == StageMode::Preview
                                  ? std::string()
                                  : " of stage " + std::to_string(GameData::Stage_Selected() + 1);
    engine::Console::Log("[LevelManager] A " + _analyticsGameMode + " match" + stage + " on the board '" + _boardLayout + "' (" +
                         (_placementSystem ? "player board" : "no player board") +
                         (_rivalBoardFound ? ", rival board" : "") + "; " + std::to_string(PathManager::GetNumberOfPaths()) +
                         " player paths, " + std::to_string(_RivalPathCount()) + " rival paths), " +
                         std::to_string(_health) + " lives, " +
                         std::to_string(_cash) + " cash.");
}

// A layout named by the level comes first. When it names none, PvP tries the chosen layout, the
// session's layout, the general PvP fallback and the scene's own fallback, in that order; other
// matches go straight to the scene's fallback.
void LevelManager::_ChooseBoard() {
    std::string layout = _levelData ? _levelData->LevelTemplate : std::string();
    if (_isMultiplayerMatch && layout.empty()) {
        if (!GameData::Multiplayer_Layout.empty()) layout = GameData::Multiplayer_Layout;
        if (layout.empty()) layout = PVPData::GetSessionLayout();
        if (layout.empty()) layout = PVPData::GetFallbackLayout();
        if (layout.empty()) layout = _fallbackAiLayout;
    } else if (layout.empty()) {
        layout = _fallbackLayout;
    }
    // The failures here only log and return, so set-up goes on without a board. _boardLayout is
    // written after a successful clone, not before.
    if (layout.empty()) {
        engine::Console::Error("[LevelManager] The level names no board template and the scene has no fallback.");
        return;
    }
    const auto board = engine::Assets::Load<engine::SceneTemplate>(layout);
    if (!board) {
        engine::Console::Error("[LevelManager] Board template '" + layout + "' was not found.");
        return;
    }
    board->Clone();
    _boardLayout = layout;
}

// Can run more than once: Pause calls it again while no player board is known. Each run clears the
// rival flag and derives it anew from the boards present.
void LevelManager::_FindBoards() {
    _rivalBoardFound = false;
    for (MatchLinks::IBoard* board : engine::FindAllOf<MatchLinks::IBoard>(true)) {
        // IBoard is an interface apart from the component classes, so the position has to be
        // reached through a cast. A board that is no component is still recorded, but moves no
        // parent.
        auto* component = dynamic_cast<engine::Component*>(board);
        if (board->IsRivalBoard()) _rivalBoardFound = true;
        engine::Transform* parent = board->IsRivalBoard() ? _aiEnemiesParent.Get() : _enemiesParent.Get();
        if (!board->IsRivalBoard()) _placementSystem = board;
        // Each side's enemy parent is placed at its own board's position, so objects parented
        // there are laid out relative to that board.
        if (parent && component) parent->SetPosition(component->GetTransform()->Position());
    }
}

// Asks for indices 0, 1, 2 and so on until one has no path, so two paths at 0 and 1 give 2. It
// relies on the indices having no gap, as the first gap ends the count.
int LevelManager::_RivalPathCount() {
    int count = 0;
    while (PathManager::GetAiPath(count)) ++count;
    return count;
}

void LevelManager::_ShowLives() {
    const std::string text = TextHelpers::NumberToText(_health);
    for (auto& label : _healthTexts)
        if (label) label->SetText(text);
}

// A preview shows a fixed text in place of the amount, while _cash itself still holds the start
// coins.
void LevelManager::_ShowCash() {
    const std::string text =
        _stageMode == StageMode::Preview ? std::string(PreviewCoinsText) : TextHelpers::NumberToText(_cash);
    for (auto& label : _shopCoinsTexts)
        if (label) label->SetText(text);
}

void LevelManager::Start() {
    // _startReported keeps the stage start from being sent twice should Start run again.
    if (!_setUp || _startReported) return;
    _startReported = true;
    // _currentWave counts from 0, so the first wave is reported as 1.
    AnalyticsManager::StageStarted(GameData::Stage_Selected(), _currentWave + 1,
                                   GameplayAnalytics::GenerateExtraParameters(std::nullopt));
    if (_isMultiplayerMatch)
        if (auto* popup = engine::FindAnyOf<MatchLinks::IConnectionPopup>(true)) popup->CheckConnectionStatus();
}

// Checked after each update while no tutorial is running, so one whose conditions are met
// mid-match can begin then. Without a boot controller nothing is checked.
void LevelManager::AfterUpdate() {
    TutorialsManager* tutorials = _tutorialsManager.Get();
    if (_bootControllerExists && tutorials && !tutorials->IsRunning()) tutorials->CheckAndRun();
}

void LevelManager::OnDestroy() {
    // The enemy calls are cleared whether or not set-up finished; the screen view is closed only
    // if set-up got far enough to open it.
    _ClearEnemyCalls();
    if (_setUp) AnalyticsManager::ScreenView(GameplayScreen(_analyticsGameMode), false);
}

void LevelManager::OnAppPause(bool paused) {
    if (_gameEnded) return;
    // Only the pause message changes this flag; losing focus does not. After the game has ended it
    // keeps its last value.
    _isApplicationPaused = paused;
    _OnLostAttention(paused);
}

void LevelManager::OnAppFocus(bool focused) {
    if (_gameEnded) return;
    _OnLostAttention(!focused);
}

// Both pause and focus messages end here, with true for going away and false for coming back. A
// PvP match checks its connection in both cases and never opens the pause menu.
void LevelManager::_OnLostAttention(bool lost) {
    if (_isMultiplayerMatch) {
        if (auto* popup = engine::FindAnyOf<MatchLinks::IConnectionPopup>(true)) popup->CheckConnectionStatus();
        return;
    }
    const auto* cards = engine::FindAnyOf<MatchLinks::IUpgradeCardsScreen>(true);
    // While the upgrade cards are showing or WatchInGameRV has set its flag, losing attention is
    // expected, so the pause menu must not open on top.
    if ((cards && cards->IsShowing()) || _watchingRV) return;
    // The menu is looked up on first need and then kept. The lookup also happens on a return, but
    // only a loss shows the menu.
    if (!_pauseMenu) _pauseMenu = engine::FindAnyOf<MatchLinks::IPauseMenu>(true);
    // Resuming does not close the menu: the player does.
    if (_pauseMenu && lost) _pauseMenu->Show(true);
}

// ---- Static queries ----

bool LevelManager::IsPlaying() {
    const LevelManager* level = Instance();
    // No match, a pause, no lives left or a negative wave number each mean that play is stopped. A
    // running tutorial stops it too, although _isPaused stays false.
    if (!level || level->_isPaused || level->_health <= 0 || level->_currentWave < 0) return false;
    const TutorialsManager* tutorials = level->_tutorialsManager.Get();
    return !(tutorials && tutorials->IsRunning());
}

// Reads through Instance() directly, so a LevelManager must exist when this is called. The same
// goes for the other queries here that do not test the instance first.
int LevelManager::CurrentWave() { return Instance()->_currentWave; }

bool LevelManager::IsMultiplayerMatch() {
    const LevelManager* level = Instance();
    return level && level->_isMultiplayerMatch;
}

bool LevelManager::IsApplicationPaused() {
    const LevelManager* level = Instance();
    return level && level->_isApplicationPaused;
}

bool LevelManager::BlockTutorials() {
    const LevelManager* level = Instance();
    // Answers true when there is no match, so callers hold tutorials back by default; the end of
    // the game blocks them as well.
    return !level || level->_blockTutorials || level->_gameEnded;
}

float LevelManager::GetAIDamageFactor() {
    const LevelManager* level = Instance();
    // The rival's factor counts only in a PvP match with a rival present; otherwise 1.0 leaves a
    // multiplied damage as it was.
    if (level && level->_isMultiplayerMatch && level->_aiPlayer) return level->_aiPlayer->GetDpsFactor();
    return 1.0f;
}

std::shared_ptr<LevelData> LevelManager::GetLevelData() { return Instance()->_levelData; }
MatchLinks::ISkillBar* LevelManager::GetSkillBar() { return Instance()->_skillBar; }

GameplayQuestsUpdater* LevelManager::GetGameplayQuestsUpdater() {
    LevelManager* level = Instance();
    return level ? level->GetSceneObject()->GetComponent<GameplayQuestsUpdater>() : nullptr;
}

int LevelManager::Skills() {
    const auto* bar = Instance()->_skillBar;
    // A missing skill bar counts as no skills; the two shop queries below treat a missing shop the
    // same way.
    return bar ? bar->GetSkillAmount() : 0;
}

int LevelManager::AffordableTowers() {
    const auto* shop = Instance()->_shopBehaviour;
    return shop ? shop->AffordableTowers() : 0;
}

int LevelManager::OverPricedTowers() {
    const auto* shop = Instance()->_shopBehaviour;
    return shop ? shop->OverPricedTowers() : 0;
}

int LevelManager::AffordableTowersAtEndOfWave() { return Instance()->_affordableTowersAtEndOfWave; }
int LevelManager::Loops() { return Instance()->_loops; }
int LevelManager::CurrentEndlessLoop() { return Instance()->_currentLoop; }
int LevelManager::EnemyLine() { return Instance()->_currentEnemyLine; }
int LevelManager::PurchaseCounter() { return Instance()->_purchaseCounter; }
void LevelManager::SetPurchaseCounter(int value) { Instance()->_purchaseCounter = value; }
float LevelManager::SpeedMultiplier() { return Instance()->_speedMultiplier; }
int LevelManager::Health() { return Instance()->_health; }
int LevelManager::StartHealth() { return Instance()->_startHealth; }
int LevelManager::Cash() { return Instance()->_cash; }
float LevelManager::LoopFactor() { return Instance()->_currentLoopFactor; }

float LevelManager::EnemyHealthModifier() {
    const LevelManager* level = Instance();
    return level ? level->_enemyHealthModifier : 1.0f;
}

void LevelManager::AddEnemyHealthModifier(float modifier) {
    // Modifiers add up and do not multiply: from 1.0, two calls with 0.1 give 1.2, not 1.21.
    // Without a match the call does nothing.
    if (LevelManager* level = Instance()) level->_enemyHealthModifier += modifier;
}

void LevelManager::Pause(bool isPaused) {
    LevelManager* level = Instance();
    // Once the game has ended, both pausing and resuming are ignored, so the state reached at the
    // end stays.
    if (!level || level->_gameEnded) return;
    level->_isPaused = isPaused;
    if (level->_speedUpButton) level->_speedUpButton->Pause(isPaused);
    if (!level->_placementSystem) level->_FindBoards();
    // The hover, the skill selection and a running drag are dropped on resuming as well as on
    // pausing, so no half-finished input carries over in either direction.
    if (level->_placementSystem) level->_placementSystem->ClearMouesOver();
    if (level->_skillBar) level->_skillBar->ResetSkillSelection();
    if (auto* drag = engine::FindAnyOf<MatchLinks::IDragController>(false)) drag->PauseDrag();
}

void LevelManager::ResumeNormalSpeed() {
    if (auto* button = Instance()->_speedUpButton) button->SetSpeed(false);
}

void LevelManager::WatchInGameRV(bool isWatching) {
    // Read by _OnLostAttention, which leaves the pause menu closed while this is true. The caller
    // has to set it back to false afterwards.
    if (LevelManager* level = Instance()) level->_watchingRV = isWatching;
}

void LevelManager::SetSpeedUp(bool speedUp) {
    // The scale is reset first, so switching off, or switching on while the test is disabled, both
    // end at normal speed. BetterTimer is shared, so everything that uses its delta time follows.
    BetterTimer::Timescale = 1.0f;
    if (!speedUp) return;
    const ABParameters doubleSpeed = ABRef::DoubleSpeed();
    if (!doubleSpeed.IsEnabled) return;
    // 2.0 stands unless the test supplies a readable factor: "1.5" gives 1.5, while a missing or
    // unparsable value keeps 2.0.
    BetterTimer::Timescale = 2.0f;
    if (const ABValue* factor = doubleSpeed.Find(DoubleSpeedFactor)) {
        if (const auto parsed = ABParameters::ParseFloat(ABParameters::ValueText(*factor))) BetterTimer::Timescale = *parsed;
    }
}

// ---- Tower registry ----

void LevelManager::AddTower(MatchLinks::ITower* tower) {
    // Only the player's towers are kept, so the registry and the board-change notice say nothing
    // about the rival's.
    if (!tower || tower->IsRivalTower()) return;
    LevelManager* level = Instance();
    // The list is created on first use. Until then GetTowers returns nullopt, which callers can
    // tell apart from an empty list.
    if (!level->_towers) level->_towers.emplace();
    auto* object = dynamic_cast<engine::Object*>(tower);
    // The raw pointer serves to find the entry again, while the Ref lets IsAlive notice a
    // destroyed object. The flag records whether the tower was an engine object at all, since an
    // empty Ref alone could not tell. Duplicates are not filtered, so register a tower once.
    level->_towers->push_back({tower, engine::Ref<engine::Object>(object), object != nullptr});
    MatchSeams::BoardChanged();
}

void LevelManager::RemoveTower(MatchLinks::ITower* tower) {
    // Calls into the tower, so it must be removed while it still exists.
    if (!tower || tower->IsRivalTower()) return;
    LevelManager* level = Instance();
    if (!level->_towers) level->_towers.emplace();
    auto& towers = *level->_towers;
    const auto found =
        std::find_if(towers.begin(), towers.end(), [tower](const RegisteredTower& entry) { return entry.tower == tower; });
    // Removing a tower that was never registered changes nothing in the list, yet BoardChanged is
    // still raised below.
    if (found != towers.end()) towers.erase(found);
    MatchSeams::BoardChanged();
}

std::optional<std::vector<MatchLinks::ITower*>> LevelManager::GetTowers() {
    const LevelManager* level = Instance();
    if (!level->_towers) return std::nullopt;
    std::vector<MatchLinks::ITower*> towers;
    towers.reserve(level->_towers->size());
    for (const RegisteredTower& entry : *level->_towers) {
        // Entries whose object is gone are skipped but not erased, so the result can be shorter
        // than the registry. The returned vector is a copy that callers may keep while towers come
        // and go, though its pointers do not keep the towers alive.
        if (entry.IsAlive()) towers.push_back(entry.tower);
    }
    return towers;
}

// ---- Events ----

engine::AtomicEvent<>& LevelManager::OnCashChanged() { return Instance()->_onCashChanged; }
// These accessors hand out references into the current LevelManager, so neither the reference nor
// its subscriptions carry over to the next match; subscribe again for each one.
engine::AtomicEvent<>& LevelManager::OnHealthChanged() { return Instance()->_onHealthChanged; }
engine::AtomicEvent<int, engine::Vector3>& LevelManager::OnCashEffect3D() { return Instance()->_onCashEffect3D; }
engine::AtomicEvent<int, engine::Vector3>& LevelManager::OnCashEffectUI() { return Instance()->_onCashEffectUI; }
engine::AtomicEvent<>& LevelManager::OnSpawnedBoss() { return Instance()->_onSpawnedBoss; }
engine::AtomicEvent<>& LevelManager::OnSpawnedGoldRush() { return Instance()->_onSpawnedGoldRush; }
engine::AtomicEvent<>& LevelManager::OnProgressedWave() { return Instance()->_onProgressedWave; }

// The values the gameplay scene's template sets on the controller.
ENGINE_TEMPLATE_FIELDS(LevelManager, fields) {
    // The strings are the names under which the template stores its values, so renaming a member
    // must leave its string unchanged or the authored value no longer finds it. Start lives and
    // coins are not bound here, as _SetUp derives them from the level.
    fields.Add("_displayUpgradesDelay", &LevelManager::_displayUpgradesDelay)
        .Add("_speedMultiplier", &LevelManager::_speedMultiplier)
        .Add("_sellFactor", &LevelManager::_sellFactor)
        .Add("_fallbackLayout", &LevelManager::_fallbackLayout)
        .Add("_fallbackAiLayout", &LevelManager::_fallbackAiLayout)
        .Add("_enemiesParent", &LevelManager::_enemiesParent)
        .Add("_aiEnemiesParent", &LevelManager::_aiEnemiesParent)
        .Add("_shopCoinsTexts", &LevelManager::_shopCoinsTexts)
        .Add("_healthTexts", &LevelManager::_healthTexts)
        .Add("_aiHealthTexts", &LevelManager::_aiHealthTexts)
        .Add("_aiPlayerNameText", &LevelManager::_aiPlayerNameText)
        .Add("_multiplayerToggleDisplay", &LevelManager::_multiplayerToggleDisplay)
        .Add("_revivePopup", &LevelManager::_revivePopup)
        .Add("_hitFeedback", &LevelManager::_hitFeedback)
        .Add("_pvpHitFeedback", &LevelManager::_pvpHitFeedback)
        .Add("_aiHitFeedback", &LevelManager::_aiHitFeedback)
        .Add("_showUpgradesAudioClip", &LevelManager::_showUpgradesAudioClip);
}
