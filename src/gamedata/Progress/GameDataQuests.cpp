// GameData quests: the counters of the three periods, the daily and weekly quest selections,
// their day-change resets and the rerolls.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "src/core/BetterRandom.h"
#include "src/core/DateHelpers.h"
#include "engine/math/Rounding.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Design/Meta/Quests.h"

namespace {

// Keeps quest progress in three sets of counters (daily, weekly, achievements) and decides which
// quests are on offer. Game events raise a counter in all three sets at once, whether or not a
// selected quest uses it. RefreshQuests does its work once per day change: it picks new daily
// quests, clears the daily state, then continues or restarts the weekly period. The helpers edit
// GameData's own dictionaries and lists through references, so changes apply in place. A missing
// counter counts as zero, and additions saturate instead of overflowing.
void Add(GameData::IntDictionary& counters, const std::string& key, int amount) {
    int value = 0;
    counters.TryGetValue(key, value);
    counters[key] = engine::AddSaturated(value, amount);
}

const std::string& LoginKey() {
    static const std::string key(GameData::LoginQuestKey);
    return key;
}

// Every position in order when the list has no more than the count, else distinct random ones.
void DrawRandom(GameData::IntList& selection, int listLength) {
    // Cleared before the length check, so an empty quest list leaves no selection instead of the
    // previous one.
    selection.Clear();
    if (listLength <= 0) return;
    for (int index : BetterRandom::RandomIndices(listLength, GameData::RandomQuestCount, false)) selection.Add(index);
}

void ResetDaily() {
    auto& counters = GameData::GetDailyQuestValues();
    counters.Clear();
    // The login counter restarts at 1, not 0, because the day being opened already counts as a
    // login.
    counters[LoginKey()] = 1;
    GameData::GetDailyQuestDone().Clear();
    GameData::SetQuests_Stars_Daily(0);
    GameData::GetDailyStarsClaimed().Clear();
}

bool IsDone(const GameData::BoolDictionary& done, const std::string& id) {
    bool value = false;
    return done.TryGetValue(id, value) && value;
}

// Returns positions of quests neither selected nor done. With five quests, selection {0, 2, 4} and
// quest 1 done, only {3} remains. The quest being replaced is still selected, so a reroll can't
// return it.
std::vector<int> Candidates(const std::vector<Quests::QuestData>& quests, const GameData::IntList& selection,
                            const GameData::BoolDictionary& done) {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(quests.size()); ++i) {
        if (selection.Contains(i) || IsDone(done, quests[static_cast<std::size_t>(i)].Id)) continue;
        candidates.push_back(i);
    }
    return candidates;
}

const std::vector<Quests::QuestData>& QuestList(const Quests& quests, bool isDaily) {
    return isDaily ? quests.Daily : quests.Weekly;
}

void Reroll(bool isDaily, int index) {
    auto& selection = isDaily ? GameData::GetDailySelectedQuest() : GameData::GetWeeklySelectedQuest();
    if (index < 0 || index >= selection.Count()) return;
    const auto asset = Quests::GetFile();
    if (!asset) return;
    const auto& quests = QuestList(*asset, isDaily);
    const auto candidates =
        Candidates(quests, selection, isDaily ? GameData::GetDailyQuestDone() : GameData::GetWeeklyQuestDone());
    if (candidates.empty()) return;
    const int picked = BetterRandom::RandomElement(candidates);
    selection[index] = picked;
    auto& counters = isDaily ? GameData::GetDailyQuestValues() : GameData::GetWeeklyQuestValues();
    // Progress made under this key before the quest was picked doesn't count. The counter belongs
    // to the key, so any other quest of the period using it restarts as well.
    counters[quests[static_cast<std::size_t>(picked)].QuestKey] = 0;
}

// Applies the same candidate test as Reroll but knows no slot, so Reroll still checks the index
// itself.
bool CanReroll(bool isDaily) {
    const auto asset = Quests::GetFile();
    if (!asset) return false;
    const auto& selection = isDaily ? GameData::GetDailySelectedQuest() : GameData::GetWeeklySelectedQuest();
    return !Candidates(QuestList(*asset, isDaily), selection, isDaily ? GameData::GetDailyQuestDone() : GameData::GetWeeklyQuestDone())
                .empty();
}

}  // namespace

void GameData::AddQuestValue(const std::string& key, int amount) {
    Add(GetDailyQuestValues(), key, amount);
    Add(GetWeeklyQuestValues(), key, amount);
    Add(GetAchievementsQuestValues(), key, amount);
}

void GameData::OverrideQuestValue(const std::string& key, int amount) {
    GetDailyQuestValues()[key] = amount;
    GetWeeklyQuestValues()[key] = amount;
    GetAchievementsQuestValues()[key] = amount;
}

// Week and month numbers repeat each year, hence the year test first. 31 December and 1 January
// are always different periods, even within one calendar week.
bool GameData::IsSameQuestPeriod(const engine::DateTime& a, const engine::DateTime& b, bool seasonPass) {
    if (a.Year() != b.Year()) return false;
    return seasonPass ? a.Month() == b.Month() : a.WeekOfYear() == b.WeekOfYear();
}

void GameData::RefreshQuests() {
    const engine::DateTime now = DateHelpers::Now();
    // Read before SetQuests_LastCheck overwrites it, since the period test further down still
    // needs the old time.
    const engine::DateTime last = Quests_LastCheck();
    if (!IsDayChange(last, now)) return;
    SetQuests_LastCheck(now);

    RefreshSelectedQuests();
    ResetDaily();

    const bool seasonPass = ABShortcuts::SeasonPassOn();
    if (IsSameQuestPeriod(last, now, seasonPass)) {
        Add(GetWeeklyQuestValues(), LoginKey(), 1);
    } else {
        // Without the season pass the weekly selection stays as it is; counters, done flags and
        // stars restart either way.
        if (seasonPass) RefreshWeeklyQuests();
        auto& counters = GetWeeklyQuestValues();
        counters.Clear();
        counters[LoginKey()] = 1;
        GetWeeklyQuestDone().Clear();
        SetQuests_Stars_Weekly(0);
        GetWeeklyStarsClaimed().Clear();
    }
    // Achievement counters are not cleared on a day change, so this one adds up login days over
    // all periods.
    Add(GetAchievementsQuestValues(), LoginKey(), 1);
}

void GameData::RefreshSelectedQuests() {
    auto& selection = GetDailySelectedQuest();
    selection.Clear();
    const auto quests = Quests::GetFile();
    if (!quests) return;
    const auto& table = quests->DailySelectionInfo;
    if (table.empty() || ABShortcuts::SeasonPassOn()) {
        DrawRandom(selection, static_cast<int>(quests->Daily.size()));
        return;
    }
    const float days = static_cast<float>((DateHelpers::Now() - FirstLogin()).TotalDays());
    const int d = static_cast<int>(std::floor(days));
    // The table repeats: with 7 entries, day 9 uses entry 2. A clock set before the first login
    // gives a negative day, which must be caught before the unsigned cast and uses entry 0.
    const std::size_t entry = d < 0 ? 0 : static_cast<std::size_t>(d) % table.size();
    // A position past the daily list would make the quest screens read out of range.
    const int length = static_cast<int>(quests->Daily.size());
    for (int index : table[entry].Quests) {
        if (index >= 0 && index < length) selection.Add(index);
    }
}

void GameData::RefreshWeeklyQuests() {
    auto& selection = GetWeeklySelectedQuest();
    const auto quests = Quests::GetFile();
    DrawRandom(selection, quests ? static_cast<int>(quests->Weekly.size()) : 0);
}

void GameData::UnlockedQuestsEvent() {
    ResetDaily();
    // Must follow ResetDaily, which would wipe it. Stages already passed are credited: with
    // current stage 5 the counter starts at 4.
    GetDailyQuestValues()[std::string(CompleteStageQuestKey)] = Stage_Current() - 1;
}

bool GameData::CanReRollDailyQuest() { return CanReroll(true); }
bool GameData::CanReRollWeeklyQuest() { return CanReroll(false); }
void GameData::ReRollDailyQuest(int index) { Reroll(true, index); }
void GameData::ReRollWeeklyQuest(int index) { Reroll(false, index); }
void GameData::RerollQuest(bool isDaily, int index) {
    if (isDaily)
        ReRollDailyQuest(index);
    else
        ReRollWeeklyQuest(index);
}
