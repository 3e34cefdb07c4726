// AIPersonality: a PvP rival's playing style (decision pace and accuracy, board coverage,
// skill use, panic mode), read by the rival's decision engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/MathJson.h"
#include "engine/math/Vector.h"

class AIPersonality : public engine::Asset {
public:
    static constexpr std::string_view ContentFolder = "AIPersonality";
    static constexpr std::string_view IdPrefix = "ai.";

    // When panic mode starts: an enemy this far along the path (percent), this many enemies.
    struct PanicStartTrigger {
        float Position = 70.0f;
        std::int32_t EnemyCount = 2;
        ENGINE_JSON_RECORD(PanicStartTrigger, Position, EnemyCount)
    };
    // When it ends: no enemy past this share of the path, for this many seconds.
    struct PanicEndCondition {
        float Position = 50.0f;
        float TimePassed = 1.5f;
        ENGINE_JSON_RECORD(PanicEndCondition, Position, TimePassed)
    };

    std::string Id{IdPrefix};
    engine::Vector2 DecisionTime{0.5f, 1.0f};  // a range, seconds
    float DecisionAccuracy = 80.0f;
    float TowerLockTime = 10.0f;
    float CoverageStyle = 50.0f;
    float PositioningQuality = 50.0f;
    std::int32_t ScoreAggragation = 3;  // the authored name, misspelt as it is
    float SkillLine = 70.0f;
    float VarietySetting = 50.0f;
    engine::Vector2 PanicModeDecisionTime{0.5f, 1.0f};
    PanicStartTrigger PanicModeStartTrigger;
    PanicEndCondition PanicModeEndCondition;
    float PanicModeCoolDown = 2.0f;

    // Every personality (folder "AIPersonality"), cached once found.
    static const std::vector<std::shared_ptr<AIPersonality>>& GetFiles();
    // One chosen uniformly; none when there are none.
    static std::shared_ptr<AIPersonality> GetRandom();
    // The first with exactly that id; none for an empty id or when none has it.
    static std::shared_ptr<AIPersonality> Find(std::string_view id);

    ENGINE_JSON_RECORD(AIPersonality, Id, DecisionTime, DecisionAccuracy, TowerLockTime, CoverageStyle,
                       PositioningQuality, ScoreAggragation, SkillLine, VarietySetting, PanicModeDecisionTime,
                       PanicModeStartTrigger, PanicModeEndCondition, PanicModeCoolDown)
};
