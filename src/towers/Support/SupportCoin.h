// SupportCoin: the coin tower, which pays match cash at its own rate through the coin flight
// (the rival's tower credits the rival).
#pragma once

#include <string>

#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/towers/Support/SupportBase.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

class SupportCoin : public SupportBase {
public:
    SupportCoin() = default;
    SupportCoin(const SupportCoin&) = default;

    void SetSpawnRate(float spawnRate) { _spawnRate = spawnRate; }
    void SetValue(int value) { _value = value; }
    int GetValue() const { return _value; }
    float GetFireRate() const { return _spawnRate; }
    bool CanTriggerEffect() const { return _spawnTimer < 0.0f; }
    void TriggerSpawnCoins();
    void TriggerSpawnEvent() { _onSpawn.Raise(); }
    engine::Vector3 GetSourcePosition() const;
    void PlaySpawnCoinsAudio() const;

    // Pays while the match plays and the tower is not paused.
    void Update() override;
    // The timers run every frame, so a payout due while not playing waits (at most one).
    void AfterUpdate() override;

protected:
    friend struct engine::TemplateFieldsOf<SupportCoin>;

    void RefreshData() override;

    engine::Ref<engine::ParticleSystem> _popEffect;
    engine::Ref<engine::Transform> _source;
    float _spawnRate = 0.0f;
    int _value = 0;
    float _spawnTimer = 0.0f;
    float _delayTimer = 0.0f;
    engine::EventList<> _onSpawn{"_onSpawn"};
    std::string _coinsSpawnAudioClip;
};
