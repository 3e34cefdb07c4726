// The feature gate: feature lookup by id, the effective unlock value and the decision, which
// follows blocking features without ever looping.
#include "src/gamedata/Design/Meta/FeaturesSettings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/text/Text.h"
#include "src/core/DateHelpers.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/services/ABManager.h"

namespace {

using Data = FeaturesSettings::FeatureSettingsData;

enum class Decision { Open, Closed, Cycle };

// The features being decided, outermost first: a blocking id already among them is a cycle.
struct Chain {
    std::vector<std::string> ids;
    std::string cycle;  // the ids of the cycle found, joined for the log
};

Decision Decide(const Data& data, Chain& chain);

Decision DecideBlocking(const std::string& blockingId, Chain& chain) {
    if (std::find(chain.ids.begin(), chain.ids.end(), blockingId) != chain.ids.end()) {
        for (const std::string& id : chain.ids) chain.cycle += id + " -> ";
        chain.cycle += blockingId;
        return Decision::Cycle;
    }
    const Data blocking = FeaturesSettings::GetFeatureSettings(blockingId);
    if (blocking.Id != blockingId) return Decision::Closed;  // no such feature: never open
    chain.ids.push_back(blockingId);
    const Decision decision = Decide(blocking, chain);
    chain.ids.pop_back();
    return decision;
}

bool GateOpen(const Data& data) {
    const int value = data.GetValue();
    switch (data.GateType) {
        case FeaturesSettings::GateType::Level:
            return value >= 0 && GameData::Player_Level_UI() >= value;
        case FeaturesSettings::GateType::Stage:
            return value >= 0 && GameData::Stage_Current() >= value;
        case FeaturesSettings::GateType::Day:
            return value >= 0 && (DateHelpers::Now() - GameData::FirstLogin()).TotalDays() >= static_cast<double>(value);
    }
    return true;  // a gate kind the program does not know
}

Decision Decide(const Data& data, Chain& chain) {
    if (data.BlockType == FeaturesSettings::BlockType::None) return Decision::Open;
    if (!data.ABDependency.empty() && !ABManager::GetParameters(data.ABDependency).IsEnabled) return Decision::Closed;
    // A feature that names itself as its blocker is not blocked by that.
    if (!data.BlockingFeatureId.empty() && data.BlockingFeatureId != data.Id) {
        const Decision blocking = DecideBlocking(data.BlockingFeatureId, chain);
        if (blocking == Decision::Cycle) return Decision::Cycle;
        if (blocking == Decision::Open) return Decision::Closed;
    }
    return GateOpen(data) ? Decision::Open : Decision::Closed;
}

}  // namespace

int FeaturesSettings::FeatureSettingsData::GetValue() const {
    if (ABDependency.empty()) return Value;
    const ABParameters parameters = ABManager::GetParameters(ABDependency);
    const ABValue* unlockAt = parameters.Find(UnlockAtParameter);
    if (!unlockAt) return Value;
    return ABParameters::ParseInt(ABParameters::ValueText(*unlockAt)).value_or(Value);
}

std::shared_ptr<FeaturesSettings> FeaturesSettings::GetFile() { return ResourceHandler<FeaturesSettings>::GetItem(); }

FeaturesSettings::FeatureSettingsData FeaturesSettings::GetFeatureSettings(std::string_view featureId) {
    const std::shared_ptr<FeaturesSettings> file = GetFile();
    if (!file) return {};
    for (const FeatureSettingsData& entry : file->Settings) {
        if (entry.Id == featureId) return entry;
    }
    return {};
}

bool FeaturesSettings::FeatureExists(std::string_view featureId) { return !GetFeatureSettings(featureId).Id.empty(); }

bool FeaturesSettings::CanUseFeature(std::string_view featureId) {
    FeatureSettingsData data;
    return CanUseFeature(featureId, data);
}

bool FeaturesSettings::CanUseFeature(std::string_view featureId, FeatureSettingsData& featureSettingsData) {
    featureSettingsData = GetFeatureSettings(featureId);
    // The empty id is no feature either, though the empty record's Id would equal it.
    if (featureSettingsData.Id.empty() || featureSettingsData.Id != featureId) return false;
    return CanUseFeature(featureSettingsData);
}

bool FeaturesSettings::CanUseFeature(const FeatureSettingsData& featureSettingsData) {
    Chain chain;
    chain.ids.push_back(featureSettingsData.Id);
    const Decision decision = Decide(featureSettingsData, chain);
    if (decision == Decision::Cycle) {
        // The content check reports such data; the game keeps the feature closed rather than hang.
        engine::Console::Error(engine::Text::Format(BlockingCycleMessage, chain.cycle));
        return false;
    }
    return decision == Decision::Open;
}
