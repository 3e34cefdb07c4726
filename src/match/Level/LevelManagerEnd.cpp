// LevelManager: the player's cash and lives, enemies reaching the end of their path, the
// revive offer, and the two ends of a match (win and lose) with giving up.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/math/Rounding.h"
#include "src/core/BetterTimer.h"
#include "src/core/TextHelpers.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Levels/LevelData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Screens/AudioEffects.h"
#include "src/gamedata/Tutorials/TutorialsManager.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Analytics/GameplayQuestsUpdater.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Enemies/EnemyBase.h"
#include "src/match/Health/Health.h"
#include "src/match/Paths/Path.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Level/RevivePopup.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/services/AdsManager.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/Haptics/HapticsManager.h"
#include "src/services/LevelLoader.h"
#include "src/services/Tutorials/TutorialManager.h"

namespace {

constexpr const char* GiveUpReason = "giveup";
constexpr const char* GiveUpReasonKey = "Falkrim_Reason";
constexpr const char* GiveUpReasonValue = "GiveUp";
constexpr const char* ClearSessionContextEvent = "Orrenby_ClearSessionContext";
constexpr const char* ReviveDamageSource = "revive";
// The menu scene.
constexpr int MenuBuildIndex = 1;

// An empty reference, or an object without an IFeedback, plays nothing, so a scene may leave out
// any of the feedback objects.
void PlayFeedback(const engine::Ref<engine::SceneObject>& object) {
    if (!object) return;
    if (auto* feedback = object->GetComponent<MatchLinks::IFeedback>()) feedback->Play();
}

}  // namespace

// ---- Enemy calls ----

void LevelManager::_InstallEnemyCalls() {
    // Each hook forwards to the static interface, which looks the controller up at call time; no
    // controller pointer is stored in the hooks.
    EnemyMatchCalls::EnemyWon = [](EnemyBase& enemy) { LevelManager::EnemyWon(enemy); };
    EnemyMatchCalls::ChangeCash = [](int cash, const engine::Vector3& position) { LevelManager::ChangeCash(cash, position); };
    EnemyMatchCalls::ChangeAICash = [](int cash) { LevelManager::ChangeAICash(cash); };
    _installedEnemyCalls = true;
}

// Acts only for the controller whose _installedEnemyCalls is set, so one that installed nothing
// leaves the hooks alone, and a second call has no effect. The hooks set in _SetUpWaves stay;
// their two targets check for a missing controller themselves.
void LevelManager::_ClearEnemyCalls() {
    if (!_installedEnemyCalls) return;
    _installedEnemyCalls = false;
    EnemyMatchCalls::EnemyWon = nullptr;
    EnemyMatchCalls::ChangeCash = nullptr;
    EnemyMatchCalls::ChangeAICash = nullptr;
}

// ---- Cash ----

void LevelManager::ChangeCash(int cash) {
    LevelManager* level = Instance();
    // A zero amount or a demo stage leaves the balance and both totals as they are and raises no
    // event.
    if (cash == 0 || level->_stageMode == StageMode::Preview) return;
    level->_cash += cash;
    level->_ShowCash();
    // Both totals grow as positive numbers: a change of -30 lowers _cash by 30 and raises
    // _cashSpent by 30. _EndMatch later hands them to the quests.
    if (cash > 0)
        level->_cashEarned += cash;
    else
        level->_cashSpent -= cash;
    // Raised last, so that handlers find the balance, the totals and the texts already updated.
    level->_onCashChanged.Raise();
}

void LevelManager::ChangeCash(int cash, const engine::Vector3& position) {
    LevelManager* level = Instance();
    if (cash == 0 || level->_stageMode == StageMode::Preview) return;
    // Paused or ended: there is no flight to wait for.
    if (!IsPlaying()) {
        // Picks the overload without a position, which changes the balance immediately.
        ChangeCash(cash);
        return;
    }
    // The balance is not touched here. The amount travels with the event, and a demo stage has
    // already been turned away above, so no coins fly for cash that would not count.
    level->_onCashEffect3D.Raise(cash, position);
}

void LevelManager::ChangeCash(int cash, const engine::Transform& element) {
    LevelManager* level = Instance();
    if (cash == 0 || level->_stageMode == StageMode::Preview) return;
    // Unlike the board variant there is no IsPlaying check, so the event is raised during a pause
    // too.
    level->_onCashEffectUI.Raise(cash, element.Position());
}

void LevelManager::ChangeAICash(int cash) {
    LevelManager* level = Instance();
    // Does nothing outside a PvP match or when no rival was found.
    if (cash == 0 || !level->_isMultiplayerMatch || !level->_aiPlayer) return;
    level->_aiPlayer->ChangeCash(cash);
}

int LevelManager::CashEarned() { return Instance()->_cashEarned; }
int LevelManager::CashSpent() { return Instance()->_cashSpent; }

// ---- Lives ----

void LevelManager::ChangeHealth(int health) {
    LevelManager* level = Instance();
    if (health == 0) return;
    // Lives stop at 0 but have no upper bound here: 1 life and a change of -3 gives 0, and a
    // revive adds its lives to that 0.
    level->_health = std::max(0, level->_health + health);
    GameplayAnalytics::ChangeCurrentHealth(level->_health);
    level->_ShowLives();
    // A further loss at 0 lives comes through here again. With the offer already made it goes to
    // Lose, where _EndMatch turns a repeat away.
    if (level->_health == 0) {
        // The found menu is kept, so the search is repeated only while none has been found. It is
        // hidden first so that it does not stay up together with the offer or the result.
        if (!level->_pauseMenu) level->_pauseMenu = engine::FindAnyOf<MatchLinks::IPauseMenu>(true);
        if (level->_pauseMenu) level->_pauseMenu->Hide();
        RevivePopup* popup = level->_revivePopup.Get();
        if (!popup) popup = engine::FindAnyOf<RevivePopup>(true);
        // Without an offer to make the match is lost as it would be after the offer.
        if (level->_isMultiplayerMatch || level->_stageMode == StageMode::Preview || level->_triggeredReviveScreen || !popup) {
            Lose();
        } else {
            // Set before the popup opens: this is what limits the match to one offer, and the next
            // time lives reach 0 the match is lost.
            level->_triggeredReviveScreen = true;
            popup->Show();
        }
    }
    // Raised after the zero-lives branch, so handlers can run when the match has already ended or
    // the offer is already showing.
    level->_onHealthChanged.Raise();
}

bool LevelManager::DidHealthChanged() { return Instance()->_healthChanged; }
// A value above 0 means invulnerable. Update counts it down while the match plays, and the initial
// -1 means off.
void LevelManager::SetInvulnerabilityTimer(float time) { Instance()->_invulnerabilityTimer = time; }
float LevelManager::InvulnerabilityTimer() { return Instance()->_invulnerabilityTimer; }

bool LevelManager::GameEnded() {
    const LevelManager* level = Instance();
    return level && level->_gameEnded;
}

void LevelManager::EnemyWon(EnemyBase& enemy) {
    LevelManager* level = Instance();
    // The rival's enemies take a path of their own: they cost the player nothing, and they are not
    // counted in the player's wave progress.
    if (enemy.IsAiTarget()) {
        if (level->_isMultiplayerMatch && level->_aiPlayer) level->_aiPlayer->EnemyWon();
        enemy.SetEnemyWon(true);
        enemy.ReturnToPool();
        return;
    }
    // While invulnerable the enemy just leaves the board: no won mark, no haptics, no lost life,
    // and _healthChanged stays as it was.
    if (level->_invulnerabilityTimer > 0.0f) {
        enemy.ReturnToPool();
    } else {
        HapticsManager::Failure();
        // Set even for an enemy that costs no life, so it records that the end was reached rather
        // than that lives went down.
        level->_healthChanged = true;
        enemy.SetEnemyWon(true);
        // Read before the return, because an enemy back in its pool may be reset or handed out
        // again.
        const bool costsLife = enemy.CostsLifeAtEnd();
        enemy.ReturnToPool();
        // The enemy is already off the board here, since losing the last life can open the revive
        // offer or end the match inside ChangeHealth.
        if (costsLife) {
            ChangeHealth(-1);
            PlayHitFeedback();
        }
    }
    // The wave flow counts the enemy as done either way.
    if (EnemyMatchCalls::UpdateEnemyKilled) EnemyMatchCalls::UpdateEnemyKilled();
}

void LevelManager::PlayHitFeedback() {
    LevelManager* level = Instance();
    // The PvP feedback plays whatever the gameplay effects setting says; only the solo one depends
    // on it.
    if (level->_isMultiplayerMatch)
        PlayFeedback(level->_pvpHitFeedback);
    else if (ABShortcuts::GameplayEffectsOn())
        PlayFeedback(level->_hitFeedback);
}

void LevelManager::AiPlayerHealthChanged(int currentHealth, bool isTakenDamage) {
    LevelManager* level = Instance();
    const std::string text = std::to_string(currentHealth);
    for (auto& label : level->_aiHealthTexts)
        if (label) label->SetText(text);
    if (isTakenDamage) PlayFeedback(level->_aiHitFeedback);
}

void LevelManager::ChangeSkill(int amount) {
    if (amount == 0) return;
    // Without a skill bar the change is dropped; no count is kept here.
    if (auto* bar = Instance()->_skillBar) bar->AddAmountToSkill(amount);
}

// ---- Match end ----

bool LevelManager::_EndMatch() {
    // Set on repeated calls as well, before the check for an ended match.
    _blockTutorials = true;
    // Has to run before _gameEnded is set, because Pause is ignored afterwards. A match that is
    // already paused, as under the revive offer, skips both calls.
    if (!_isPaused) {
        Pause(true);
        ResumeNormalSpeed();
    }
    // The guard for Win and Lose together: whichever comes second gets false and shows no screen,
    // reports nothing and adds no quest values.
    if (_gameEnded) return false;
    _gameEnded = true;
    // The drag reset of Pause, which is ignored from here on.
    if (auto* drag = engine::FindAnyOf<MatchLinks::IDragController>(false)) drag->PauseDrag();
    if (GameplayQuestsUpdater* quests = GetSceneObject()->GetComponent<GameplayQuestsUpdater>()) {
        // Added once per match, and only added: committing them is left to UpdateQuests, which the
        // PvP branch of Win calls.
        if (_cashEarned > 0) quests->AddQuestValue(GameplayQuestsUpdater::CashEarned, _cashEarned);
        if (_cashSpent > 0) quests->AddQuestValue(GameplayQuestsUpdater::CashSpent, _cashSpent);
    }
    return true;
}

void LevelManager::Win(bool skipDelay) {
    LevelManager* level = Instance();
    if (!level->_EndMatch()) return;
    if (level->_isMultiplayerMatch) {
        if (GameplayQuestsUpdater* quests = level->GetSceneObject()->GetComponent<GameplayQuestsUpdater>()) {
            // Counted before UpdateQuests, so that the win is committed together with the cash
            // totals from _EndMatch.
            quests->AddQuestValue(GameplayQuestsUpdater::WinPvpMatch, 1);
            quests->UpdateQuests();
        }
        MatchSeams::ShowMatchSummary(true, skipDelay);
        GameData::SetLeaderboard_Waiting_State(GameData::LEADERBOARD_WAITING_WIN);
        return;
    }
    // A negative wave marks the level as finished: _Wave returns none, and Update and
    // _NextWaveFlow return at once.
    level->_currentWave = -1;
    const int waves = level->_levelData ? static_cast<int>(level->_levelData->Waves.size()) : 0;
    // The selected stage counts from 0 and the screen gets it from 1, so stage 6 is passed as 7.
    // Without the boot controller 0 is passed.
    const int stage = level->_bootControllerExists ? GameData::Stage_Selected() + 1 : 0;
    MatchSeams::ShowEndLevelScreen(true, stage, waves, 0, level->_loops, skipDelay);
}

void LevelManager::Lose() {
    LevelManager* level = Instance();
    if (!level->_EndMatch()) return;
    if (level->_isMultiplayerMatch) {
        // A loss commits no quest counters.
        MatchSeams::ShowMatchSummary(false, true);
        GameData::SetLeaderboard_Waiting_State(GameData::LEADERBOARD_WAITING_LOSE);
        return;
    }
    const int stage = level->_bootControllerExists ? GameData::Stage_Selected() + 1 : 0;
    // The wave reached is passed counting from 1: a loss at _currentWave 4 reports 5.
    MatchSeams::ShowEndLevelScreen(false, stage, level->_currentWave + 1, 0, level->_loops, true);
}

void LevelManager::TriggerGiveUp() {
    if (LevelManager* level = Instance()) level->Button_GiveUp();
}

void LevelManager::Button_GiveUp() {
    AudioEffects::Button();
    HapticsManager::LightImpact();
    if (!_isMultiplayerMatch) {
        // Read before Lose, which sets _gameEnded itself; read afterwards it would be true each
        // time and no give-up would be recorded.
        const bool ended = _gameEnded;
        const int wave = _currentWave + 1;
        Lose();
        // The result screen is shown as for a loss; the record tells the two apart.
        if (!ended) MatchSeams::RecordResult({MatchSeams::MatchResult::Outcome::GiveUp, wave, _loops});
        return;
    }
    // A PvP match given up is abandoned: no result screen, no league report.
    MatchSeams::RecordResult({MatchSeams::MatchResult::Outcome::GiveUp, _currentWave + 1, _currentLoop});
    // Sent ahead of the Clear below, because its extra parameters are generated from
    // GameplayAnalytics.
    AnalyticsManager::StageFailed(GameData::Stage_Selected(), 0, GiveUpReason,
                                  GameplayAnalytics::GenerateExtraParameters(
                                      AnalyticsParameters{{GiveUpReasonKey, std::string(GiveUpReasonValue)}}));
    GameplayAnalytics::Clear();
    AnalyticsManager::Custom(ClearSessionContextEvent, std::nullopt);
    // Without the boot controller the active scene is loaded again instead of the menu.
    if (_bootControllerExists) {
        LevelLoader::LoadLevel(MenuBuildIndex, false, {}, {});
        return;
    }
    if (engine::Scene* active = engine::Scenes::ActiveScene()) engine::Scenes::LoadScene(active->BuildIndex());
}

// ---- Revive offer ----

void RevivePopup::Show() {
    if (_picked) return;
    if (auto* tutorials = engine::FindAnyOf<TutorialsManager>(true))
        if (auto* overlay = tutorials->GetTutorialManager(); overlay && overlay->IsRunning()) overlay->TurnOff(false);
    // Zero starts the clock, as Update idles while _t is negative. Clearing _delayed begins with
    // the fade-in.
    _t = 0.0f;
    _delayed = false;
    _SetShown(true);
    LevelManager::Pause(true);
    LevelManager::ResumeNormalSpeed();
    AnalyticsManager::RewardedOffered(Placement, AnalyticsParameters{{AnalyticsStageKey, GameData::Stage_Selected()},
                                                                     {AnalyticsWaveKey, LevelManager::CurrentWave()}});
}

void RevivePopup::Update() {
    if (_picked || _t < 0.0f) return;
    _t += BetterTimer::DeltaTime();
    if (!_delayed) {
        // First phase: with a _delay of 0.5, the alpha is 0.5 after 0.25 seconds. A _delay of 0
        // shows the popup fully at once instead of dividing by zero.
        if (_canvasGroup) _canvasGroup->SetAlpha(_delay > 0.0f ? std::min(1.0f, _t / _delay) : 1.0f);
        if (_t > _delay) {
            // Both phases share _t, so it restarts from 0 and the countdown gets its full
            // _pickTime.
            _delayed = true;
            _t = 0.0f;
        }
        return;
    }
    // With a _pickTime of 5 and _t at 2 the fill is 0.6 and the text 3. Halves round to the even
    // number, so 2.5 seconds left reads 2.
    if (_fillImage) _fillImage->SetFillAmount(_pickTime > 0.0f ? 1.0f - _t / _pickTime : 0.0f);
    if (_timerText) _timerText->SetText(std::to_string(engine::RoundToIntHalfEven(_pickTime - _t)));
    // Running out of time counts as declining and takes the same way as the button.
    if (_t > _pickTime) NoThanksButton();
}

void RevivePopup::Button_Revive() {
    if (_picked) return;
    // The ad may report back after the popup is gone; the reference then reads as empty, where a
    // captured this would dangle. _picked is checked again because the offer may have been settled
    // meanwhile.
    engine::Ref<RevivePopup> self = this;
    AdsManager::ShowRewarded(Placement, [self](bool watched) {
        // Not watched: the countdown goes on.
        if (watched && self && !self->_picked) self->_Revive();
    });
}

void RevivePopup::_Revive() {
    _picked = true;
    // Lives are raised before the match resumes, so that play never goes on with 0 lives.
    LevelManager::ChangeHealth(ReviveLives);
    _SetShown(false);
    LevelManager::Pause(false);
    if (_reviveMode == ReviveMode::Invulnerability) {
        // Enemies stay on the board in this mode; until the timer runs out EnemyWon lets them
        // through without cost.
        LevelManager::SetInvulnerabilityTimer(InvulnerabilitySeconds);
        return;
    }
    // Health's damage chain takes an infinite hit without counting it into integers.
    for (EnemyBase* enemy : EnemiesManager::GetAllEnemies()) {
        // Enemies whose health is of another kind than Health are left as they are.
        if (!enemy) continue;
        if (auto* health = dynamic_cast<::Health*>(enemy->GetHealth()))
            health->Damage(std::numeric_limits<float>::infinity(), ReviveDamageSource, DamageType::None);
    }
}

void RevivePopup::NoThanksButton() {
    if (_picked) return;
    // Closes the offer for the button, the timeout and a late ad result alike.
    _picked = true;
    _SetShown(false);
    LevelManager::Lose();
}

void RevivePopup::_SetShown(bool shown) {
    // The visible part is the group's object; shown, it fades in from nothing.
    if (!_canvasGroup) return;
    // Set before activation, so that no frame shows the alpha of an earlier state.
    if (shown) _canvasGroup->SetAlpha(0.0f);
    _canvasGroup->GetSceneObject()->SetActive(shown);
}

ENGINE_TEMPLATE_FIELDS(RevivePopup, fields) {
    fields.Add("_fillImage", &RevivePopup::_fillImage)
        .Add("_timerText", &RevivePopup::_timerText)
        .Add("_canvasGroup", &RevivePopup::_canvasGroup)
        .Add("_pickTime", &RevivePopup::_pickTime)
        .Add("_delay", &RevivePopup::_delay);
}
