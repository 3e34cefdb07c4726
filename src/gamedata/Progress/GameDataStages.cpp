// GameData stage progress: the end of a campaign match (stage record, first clear, analytics,
// pending result) and the design index that looped stage numbers play.
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Console.h"
#include "src/gamedata/ABTests/ABRef.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/services/AnalyticsEvents.h"
#include "src/services/AnalyticsManager.h"
#include "src/services/LevelLoader.h"

namespace {

// Turns the end of a campaign match into saved progress. ReportSessionEnd sends the analytics
// event, updates the stage's record, moves the player on after a first clear, leaves a pending
// result and may then load the menu. GetStageDesignIndex maps stage numbers beyond the designed
// ones back onto a repeating tail of the list. Counters here grow by one and stop at the largest
// int instead of overflowing.
int PlusOne(int value) { return value == std::numeric_limits<int>::max() ? value : value + 1; }

void LoadMenu() { LevelLoader::LoadLevel(GameData::MenuScene, false, {}, {}); }

}  // namespace

int GameData::GetStageDesignIndex(int stageNumber, int stageCount, int skipInLoop) {
    if (stageNumber < 0) return -1;
    if (stageNumber < stageCount) return stageNumber;
    // Past the end only the stages skipInLoop..count-1 repeat; with no such stage there is
    // nothing to play, and lowering the number again and again would never end.
    if (skipInLoop < 0 || skipInLoop >= stageCount) return -1;
    // With 10 stages and skipInLoop 3 the loop is 7 long: stage 10 plays index 3, and stage 18
    // plays 3 + 15 % 7 = 4.
    const int loopLength = stageCount - skipInLoop;
    return skipInLoop + (stageNumber - skipInLoop) % loopLength;
}

void GameData::ReportSessionEnd(int wave, int totalWaves, bool goBack, int loops, bool isGiveUp, StageMode stageMode) {
    const std::shared_ptr<Stages> stages = Stages::GetFile();
    // With no usable stage data or no wave reached, nothing is recorded; going back still counts
    // the session and opens the menu.
    if (!stages || stages->StagesInformation.empty() || wave < 1) {
        if (goBack) {
            SetNoUpgradeSessions(PlusOne(NoUpgradeSessions()));
            LoadMenu();
        }
        return;
    }
    // Grows linearly with the loops: a LoopRewardFactor of 1.5 gives 4.5 for three loops, and no
    // loops give 1.
    const float factor = loops >= 1 ? stages->LoopRewardFactor * static_cast<float>(loops) : 1.0f;
    const int selected = Stage_Selected();
    const int stageCount = static_cast<int>(stages->StagesInformation.size());
    const int designIndex = GetStageDesignIndex(selected, stageCount, stages->SkipInLoop);
    const std::string id = Stages::GetStageId(selected);

    const bool completed = wave >= totalWaves;
    AnalyticsParameters extra;
    if (completed) {
        extra.emplace(AnalyticsEvents::Key::Reason, std::string(AnalyticsEvents::FalkrimReason::Win));
    } else {
        extra.emplace(AnalyticsEvents::Key::Reason,
                      std::string(isGiveUp ? AnalyticsEvents::FalkrimReason::GiveUp : AnalyticsEvents::FalkrimReason::Fail));
    }
    if (_matchSnapshot) extra = _matchSnapshot(std::move(extra));
    if (completed) {
        AnalyticsManager::LevelCompleted(selected, AnalyticsEvents::Reason::Win, std::move(extra));
    } else {
        AnalyticsManager::LevelFailed(selected, isGiveUp ? AnalyticsEvents::Reason::GiveUp : AnalyticsEvents::Reason::Fail,
                                      std::move(extra));
    }

    StagesDictionary& records = GetStagesData();
    if (!records.ContainsKey(id)) {
        std::size_t milestones = 0;
        if (designIndex >= 0) {
            milestones = stages->StagesInformation[static_cast<std::size_t>(designIndex)].Milestones.size();
        } else {
            engine::Console::Error("Stages: SkipInLoop " + std::to_string(stages->SkipInLoop) +
                                    " must lie in [0, " + std::to_string(stageCount) + "): stage " +
                                    std::to_string(selected) + " has no stage to play; its record gets no milestones");
        }
        // Starts at wave 0 with the current factor. The factor test below then finds no
        // difference, and since wave is at least 1 here, the wave test counts the first attempt.
        records[id] = StageProgressionData{0, std::vector<bool>(milestones, false), factor, 0};
    }
    const StageProgressionData read = records[id];
    StageProgressionData updated = read;
    // Attempts rises only when the factor changes or the best wave is beaten. A changed factor
    // keeps the best wave, as updated begins as a copy.
    if (std::fabs(read.RewardFactor - factor) > RewardFactorTolerance) {
        updated.RewardFactor = factor;
        updated.Attempts = PlusOne(read.Attempts);
        records[id] = updated;
    }
    if (read.Wave < wave) {
        // Counted from the record as read: a match that did both still adds one attempt.
        updated.Wave = wave;
        updated.Attempts = PlusOne(read.Attempts);
        records[id] = updated;
    }

    bool firstClear = false;
    // Only the stage the player has progressed to can be a first clear; replaying an earlier one
    // leaves Stage_Current alone.
    if (completed && selected == Stage_Current()) {
        AddQuestValue(std::string(ClearedStageQuestKey), 1);
        SetStage_Current(PlusOne(Stage_Current()));
        // With milestones collected automatically the player stays on the cleared stage.
        if (!ABRef::AutoCollectMilestones().IsEnabled) SetStage_Selected(PlusOne(selected));
        WasFirstClear = true;
        firstClear = true;
    }

    // A Preview match leaves no pending result and no session count, though its record and
    // analytics were handled above.
    if (stageMode != StageMode::Preview) {
        SetStage_Pending(PendingStageCompletedData{true, firstClear, selected, wave, factor, stageMode});
        SetNoUpgradeSessions(PlusOne(NoUpgradeSessions()));
    }
    // Comes last, so the pending result is stored before the menu load is requested.
    if (goBack) LoadMenu();
}
