// The coin tower's payout timer and payout.
#include "src/towers/Support/SupportCoin.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Particles.h"
#include "engine/templates/TemplateTypes.h"
#include "src/core/BetterTimer.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Level/LevelManager.h"
#include "src/services/Audio/AudioManager.h"

namespace {
constexpr const char* AiAudioSource = "AIEffects";
}

// Runs only through TowerBase's set-up calls, which first check that Level indexes a stats row, so
// the index below has no check of its own. The payout is cut to whole cash: 7.9 pays 7.
void SupportCoin::RefreshData() {
    // The player's stored level of this design, as for the linked support towers.
    _value = static_cast<int>(std::trunc(Data->GetDamage(GameData::GetWeaponLevel(Data->Id), Level)));
    // FireRate is used as the time between payouts, so a larger value pays less often.
    _spawnRate = Data->Stats[static_cast<std::size_t>(Level)].FireRate;
}

void SupportCoin::AfterUpdate() {
    // Only one timer runs per frame: the spawn timer stands still until the delay has dropped
    // below zero. Both start at 0, so the first payout falls due after a few frames, not after a
    // full interval.
    if (_delayTimer >= 0.0f) {
        _delayTimer -= BetterTimer::DeltaTime();
    } else if (_spawnTimer >= 0.0f) {
        _spawnTimer -= BetterTimer::DeltaTime();
    }
}

void SupportCoin::Update() {
    // Strictly below zero, because AfterUpdate stops counting there; a due payout stays due until
    // this test passes.
    if (LevelManager::IsPlaying() && !_isPaused && _spawnTimer < 0.0f) TriggerSpawnCoins();
}

void SupportCoin::TriggerSpawnCoins() {
    if (engine::ParticleSystem* pop = _popEffect.Get()) {
        if (pop->IsPlaying() && !pop->IsEmitting()) {
            pop->StopAndClear();
        } else if (!pop->IsPlaying()) {
            pop->Play();
        }
    }
    if (_isAiTower) {
        LevelManager::ChangeAICash(_value);
    } else {
        LevelManager::ChangeCash(_value, GetSourcePosition());
    }
    // Zero still counts as running, so the delay takes one more frame to expire before the new
    // interval starts to count.
    _delayTimer = 0.0f;
    // Set rather than added to, so time spent waiting for play to resume never builds up extra
    // payouts.
    _spawnTimer = _spawnRate;
    _onSpawn.Raise();
    PlaySpawnCoinsAudio();
}

engine::Vector3 SupportCoin::GetSourcePosition() const {
    if (const engine::Transform* source = _source.Get()) return source->Position();
    return GetBasePosition();
}

void SupportCoin::PlaySpawnCoinsAudio() const {
    if (_coinsSpawnAudioClip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(_coinsSpawnAudioClip),
                                 std::string_view(_isAiTower ? AiAudioSource : ""));
}

ENGINE_TEMPLATE_FIELDS(SupportCoin, fields) {
    fields.Inherit<TowerBase>()
        .Add("_popEffect", &SupportCoin::_popEffect)
        .Add("_source", &SupportCoin::_source)
        .Add("_coinsSpawnAudioClip", &SupportCoin::_coinsSpawnAudioClip)
        .AddEvent("_onSpawn", &SupportCoin::_onSpawn);
}
