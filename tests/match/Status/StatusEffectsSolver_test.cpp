// Status effects on a target: slows per status id and across ids, tick timing and rounding,
// one effect per source with refresh, the next strongest taking over, bombs on death, the
// pause, clearing, the kinds' template fields, and effects the solver takes back and reuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/json/Json.h"
#include "engine/templates/SceneTemplate.h"
#include "tests/match/Health/HealthTestWorld.h"

namespace {

using healthtest::FakeSource;
using healthtest::FakeTarget;
using healthtest::FiredBombs;
using healthtest::FiredBombSources;

constexpr float Frame = 0.125f;  // exact in binary, so tick frames are exact

class StatusEffectsTest : public healthtest::MatchWorld {
protected:
    FakeSource* MakeSource() { return engine::SceneObject::Create("Source")->AddComponent<FakeSource>(); }

    StatusEffect_Slow* AddSlow(FakeTarget* target, const std::string& id, float factor, float time,
                               FakeSource* source = nullptr) {
        auto* slow = target->GetSceneObject()->AddComponent<StatusEffect_Slow>();
        slow->Setup(factor);
        slow->Init(target->solver, id, DamageType::Freeze, time, source ? source : MakeSource());
        return slow;
    }
    StatusEffect_TickDamage* AddTick(FakeTarget* target, const std::string& id, float damage, float rate, float time,
                                     FakeSource* source = nullptr) {
        auto* tick = target->GetSceneObject()->AddComponent<StatusEffect_TickDamage>();
        tick->Setup(damage, rate);
        tick->Init(target->solver, id, DamageType::Poison, time, source ? source : MakeSource());
        return tick;
    }
    StatusEffect_ExplodeOnDeath* AddBomb(FakeTarget* target, const std::string& id, float radius, float damage,
                                         float time) {
        auto* bomb = target->GetSceneObject()->AddComponent<StatusEffect_ExplodeOnDeath>();
        bomb->Setup(target, radius, damage);
        bomb->Init(target->solver, id, DamageType::Fire, time, MakeSource());
        return bomb;
    }
    void Frames(int count) { Step(count, Frame); }
};

TEST_F(StatusEffectsTest, SlowsOfOneIdTakeTheStrongestWhileSlowsOfDifferentIdsMultiply) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, float>> slows;
        float expected;
    };
    const Case cases[] = {
        {"same id: the smaller factor", {{"tower.ice", 0.8f}, {"tower.ice", 0.5f}}, 0.5f},
        {"same id, stronger first", {{"tower.ice", 0.5f}, {"tower.ice", 0.8f}}, 0.5f},
        {"different ids multiply", {{"tower.ice", 0.5f}, {"tower.frost", 0.8f}}, 0.4f},
        {"factor 1 or more never changes it", {{"tower.ice", 1.0f}, {"tower.frost", 1.5f}}, 1.0f},
        {"a speed-up of one id does not shadow its slow", {{"tower.ice", 1.5f}, {"tower.ice", 0.5f}}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTarget* target = MakeTarget(100.0f);
        for (const auto& [id, factor] : c.slows) AddSlow(target, id, factor, 10.0f);
        Frames(1);
        EXPECT_FLOAT_EQ(target->solver->GetSpeedModifier(), c.expected);
    }
}

TEST_F(StatusEffectsTest, ATickComesOneIntervalAfterTheStartThenEveryIntervalRoundedHalfToEven) {
    FakeTarget* target = MakeTarget(100.0f);
    AddTick(target, "tower.poison", 2.5f, 0.5f, 10.0f);
    std::vector<float> healthPerFrame;
    for (int i = 0; i < 13; ++i) {
        Frames(1);
        healthPerFrame.push_back(target->health->CurrentHealth());
    }
    // Due when the timer drops below 0: the first frame past 0.5 s, then every 0.5 s.
    const std::vector<float> expected = {100, 100, 100, 100, 98, 98, 98, 98, 96, 96, 96, 96, 94};
    EXPECT_EQ(healthPerFrame, expected);
    EXPECT_EQ(Quest("DamageBy-tower.poison"), 6) << "ticks count as hits of their status id";
}

TEST_F(StatusEffectsTest, TicksOfOneIdTakeTheHighestAndNothingTicksOnADeadTarget) {
    FakeTarget* target = MakeTarget(7.0f);
    AddTick(target, "tower.poison", 3.0f, 0.25f, 10.0f);
    AddTick(target, "tower.poison", 5.0f, 0.25f, 10.0f);
    Frames(3);  // one tick at 0.375 s
    EXPECT_FLOAT_EQ(target->health->CurrentHealth(), 2.0f);
    Frames(8);
    EXPECT_EQ(target->health->CurrentHealth(), 0.0f);
    EXPECT_EQ(Quest("EnemyKilledBy-tower.poison"), 1);
    EXPECT_EQ(Quest("DamageBy-tower.poison"), 10) << "only the two ticks before death count";
}

TEST_F(StatusEffectsTest, ASecondHitFromTheSameSourceRestartsTheDurationInsteadOfAddingAnEffect) {
    FakeTarget* target = MakeTarget(100.0f);
    FakeSource* source = MakeSource();
    FakeSource* other = MakeSource();
    EXPECT_TRUE(target->solver->CanAddStatus(source));
    AddSlow(target, "tower.ice", 0.5f, 1.0f, source);
    EXPECT_FALSE(target->solver->CanAddStatus(source));
    EXPECT_TRUE(target->solver->CanAddStatus(other));

    Frames(6);  // 0.75 s of 1 s
    EXPECT_FLOAT_EQ(target->solver->GetStatusTime(source), 0.75f);
    EXPECT_TRUE(target->solver->UpdateStatusTime(source, 1.0f)) << "it found the source's effect";
    EXPECT_FALSE(target->solver->UpdateStatusTime(other, 1.0f)) << "no effect of that source: nothing";
    EXPECT_FLOAT_EQ(target->solver->GetStatusTime(source), 0.0f);
    EXPECT_FLOAT_EQ(target->solver->GetStatusTime(other), 0.0f);
    Frames(7);  // 0.875 s after the refresh: still slowed
    EXPECT_EQ(target->solver->StatusEffects().size(), 1u);
    EXPECT_FLOAT_EQ(target->solver->GetSpeedModifier(), 0.5f);
    Frames(1);  // 1 s after the refresh: ended late in the frame
    EXPECT_TRUE(target->solver->StatusEffects().empty());
    EXPECT_TRUE(target->solver->CanAddStatus(source));
    Frames(1);
    EXPECT_FLOAT_EQ(target->solver->GetSpeedModifier(), 1.0f) << "back to 1 in the first frame after the end";
}

// A source gone is no longer the source of its effects, also for a new one that takes its
// place in the object table; the effects whose source is gone answer for no source.
TEST_F(StatusEffectsTest, AnEffectOfAGoneSourceIsNotTheEffectOfTheSourceThatTakesItsPlace) {
    FakeTarget* target = MakeTarget(100.0f);
    engine::SceneObject* holder = engine::SceneObject::Create("Sources");
    FakeSource* kept = MakeSource();
    AddSlow(target, "tower.ice", 0.5f, 5.0f, kept);
    auto* gone = holder->AddComponent<FakeSource>();
    AddTick(target, "tower.poison", 2.0f, 1.0f, 5.0f, gone);
    Frames(2);
    const auto slot = gone->InstanceId();
    EXPECT_TRUE(target->solver->CanAddStatus(nullptr)) << "every effect has a source";
    engine::DestroyNow(gone);
    auto* next = holder->AddComponent<FakeSource>();
    ASSERT_EQ(next->InstanceId(), slot) << "the new source takes the freed slot";
    EXPECT_TRUE(target->solver->CanAddStatus(next));
    EXPECT_FLOAT_EQ(target->solver->GetStatusTime(next), 0.0f);
    target->solver->UpdateStatusTime(next, 50.0f);
    EXPECT_FALSE(target->solver->CanAddStatus(nullptr)) << "the effect of the gone source";
    EXPECT_FLOAT_EQ(target->solver->GetStatusTime(nullptr), 0.25f) << "not restarted by the new source";
    EXPECT_FALSE(target->solver->CanAddStatus(kept));
    EXPECT_FLOAT_EQ(target->solver->GetStatusTime(kept), 0.25f);
}

// A target under many sources at once (more than the solver keeps their handles for) and as
// they end back down to a few: each source finds its own effect and only it.
TEST_F(StatusEffectsTest, EachOfManySourcesFindsItsOwnEffectAsTheyComeAndEnd) {
    FakeTarget* target = MakeTarget(1.0e9f);
    std::vector<FakeSource*> sources;
    std::vector<StatusEffect*> effects;
    for (int i = 0; i < 90; ++i) {
        sources.push_back(MakeSource());
        effects.push_back(i % 2 ? static_cast<StatusEffect*>(AddSlow(target, "tower.ice", 0.9f, 100.0f, sources.back()))
                                : AddTick(target, "tower.poison", 1.0f, 10.0f, 100.0f, sources.back()));
    }
    Frames(1);
    auto check = [&](const char* when) {
        for (std::size_t i = 0; i < sources.size(); ++i) {
            const bool held = !effects[i]->HasEnded();
            EXPECT_EQ(target->solver->CanAddStatus(sources[i]), !held) << when << ": source " << i;
            EXPECT_FLOAT_EQ(target->solver->GetStatusTime(sources[i]), held ? effects[i]->GetCurrentStatusTime() : 0.0f)
                << when << ": source " << i;
        }
    };
    check("90 effects");
    // Restarting one source's effect leaves the others' times.
    target->solver->UpdateStatusTime(sources[70], 100.0f);
    EXPECT_FLOAT_EQ(effects[70]->GetCurrentStatusTime(), 0.0f);
    EXPECT_FLOAT_EQ(effects[71]->GetCurrentStatusTime(), Frame);
    // Ending from the front, the back and the middle, down past the room for the handles.
    for (std::size_t i : {0u, 89u, 45u}) effects[i]->End();
    check("87 effects");
    for (std::size_t i = 46; i < 75; ++i) effects[i]->End();
    check("58 effects");
    for (std::size_t i = 1; i < 21; ++i) effects[i]->End();
    check("38 effects");
    target->solver->UpdateStatusTime(sources[30], 100.0f);
    EXPECT_FLOAT_EQ(effects[30]->GetCurrentStatusTime(), 0.0f);
    EXPECT_FLOAT_EQ(effects[31]->GetCurrentStatusTime(), Frame);
    // And up again past it.
    for (int i = 0; i < 30; ++i) {
        sources.push_back(MakeSource());
        effects.push_back(AddSlow(target, "tower.frost", 0.8f, 100.0f, sources.back()));
    }
    check("78 effects");
}

TEST_F(StatusEffectsTest, WhenTheStrongestOfAnIdEndsTheNextStrongestTakesOverAtOnce) {
    FakeTarget* target = MakeTarget(100.0f);
    AddSlow(target, "tower.ice", 0.8f, 5.0f);
    AddSlow(target, "tower.ice", 0.5f, 0.5f);
    AddSlow(target, "tower.ice", 0.7f, 5.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(target->solver->GetSpeedModifier(), 0.5f);
    ASSERT_EQ(target->solver->CurrentStatusEffects().size(), 1u);
    Frames(3);  // the 0.5 slow ends at 0.5 s
    ASSERT_EQ(target->solver->CurrentStatusEffects().size(), 1u);
    EXPECT_FLOAT_EQ(
        static_cast<StatusEffect_Slow*>(target->solver->CurrentStatusEffects()[0].Get())->GetSlowModifier(), 0.7f);
    Frames(1);
    EXPECT_FLOAT_EQ(target->solver->GetSpeedModifier(), 0.7f);
}

// The active list by its own words, from the registered effects in order: per id the first of
// the strongest, an effect that beats the one of its id taking its place at the list's end.
std::vector<StatusEffect*> ActiveByWalk(const StatusEffectsSolver& solver) {
    std::vector<StatusEffect*> active;
    for (const auto& ref : solver.StatusEffects()) {
        StatusEffect* effect = ref.Get();
        if (!effect) continue;
        auto same = std::find_if(active.begin(), active.end(),
                                 [effect](StatusEffect* kept) { return kept->GetStatusId() == effect->GetStatusId(); });
        if (same == active.end()) {
            active.push_back(effect);
        } else if (effect->GetStatusStrength() > (*same)->GetStatusStrength()) {
            active.erase(same);
            active.push_back(effect);
        }
    }
    return active;
}

std::vector<StatusEffect*> Active(const StatusEffectsSolver& solver) {
    std::vector<StatusEffect*> active;
    for (const auto& ref : solver.CurrentStatusEffects()) active.push_back(ref.Get());
    return active;
}

// Dozens of effects on one target, of a few ids, with equal strengths, coming and ending in
// turn: the active list (its order too: the frame's ticks follow it) is the walk's after each.
TEST_F(StatusEffectsTest, WithDozensOfEffectsTheActiveListIsTheWalksAfterEveryHitAndEnd) {
    FakeTarget* target = MakeTarget(1.0e9f);
    const char* ids[] = {"tower.ice", "tower.poison", "tower.frost", "tower.acid"};
    std::vector<StatusEffect*> added;
    int checks = 0;
    for (int i = 0; i < 40; ++i) {
        const char* id = ids[(i * 7) % 4];
        // Strengths that rise, fall and repeat.
        const float level = static_cast<float>((i * 5) % 9);
        if (i % 3 == 0)
            added.push_back(AddTick(target, id, 1.0f + level, 1.0f, 100.0f));
        else
            added.push_back(AddSlow(target, id, 0.9f - 0.05f * level, 100.0f));
        ASSERT_EQ(Active(*target->solver), ActiveByWalk(*target->solver)) << "after hit " << i;
        ++checks;
        if (i % 5 == 4) {
            // One ends: the strongest of its id or not, by turns.
            StatusEffect* ending = added[static_cast<std::size_t>((i * 3) % static_cast<int>(added.size()))];
            if (!ending->HasEnded()) ending->End();
            ASSERT_EQ(Active(*target->solver), ActiveByWalk(*target->solver)) << "after an end at " << i;
            ++checks;
        }
    }
    // One destroyed on its own leaves a stale handle until the frame's end.
    engine::Destroy(added[1]);
    AddSlow(target, "tower.ice", 0.05f, 100.0f);
    Frames(1);
    EXPECT_EQ(Active(*target->solver), ActiveByWalk(*target->solver));
    EXPECT_GT(target->solver->StatusEffects().size(), 24u);
    EXPECT_GT(checks, 45);
}

TEST_F(StatusEffectsTest, ABombEffectFiresOnceAtTheEnemyOnDeathAndNotAfterItExpired) {
    BuyCrit("crit-rate", "crit-damage", 50);  // crits reach the killing hit, not the bomb
    FakeTarget* target = MakeTarget(10.0f, false, {2.0f, 0.0f, 5.0f});
    AddBomb(target, "tower.bomber", 1.5f, 40.0f, 10.0f);
    AddBomb(target, "tower.bomber", 1.0f, 20.0f, 10.0f);  // shadowed, yet fires too
    FakeTarget* expired = MakeTarget(10.0f);
    AddBomb(expired, "tower.bomber", 1.5f, 40.0f, 0.25f);
    Frames(2);
    EXPECT_TRUE(expired->solver->StatusEffects().empty());
    expired->health->Damage(50.0f, "tower.cannon", DamageType::None);
    EXPECT_TRUE(FiredBombs().empty()) << "an expired effect fires nothing";

    target->health->Damage(50.0f, "tower.cannon", DamageType::None);
    target->health->Damage(50.0f, "tower.cannon", DamageType::None);
    ASSERT_EQ(FiredBombs().size(), 2u);
    const auto& shot = FiredBombs()[0];
    EXPECT_EQ(shot.source, engine::Vector3(2.0f, 0.0f, 5.0f));
    EXPECT_EQ(shot.target, shot.source);
    EXPECT_FLOAT_EQ(shot.damage, 40.0f);
    EXPECT_FLOAT_EQ(shot.speed, 3.0f);
    EXPECT_FLOAT_EQ(shot.arcHeight, 0.1f);
    EXPECT_FLOAT_EQ(shot.blastRadius, 1.5f);
    EXPECT_EQ(shot.damageType, DamageType::Fire);
    EXPECT_FALSE(shot.aiMode);
    EXPECT_EQ(FiredBombSources()[0], "tower.bomber");
    EXPECT_FLOAT_EQ(FiredBombs()[1].blastRadius, 1.0f);
    EXPECT_TRUE(target->solver->StatusEffects().empty());
}

TEST_F(StatusEffectsTest, ALethalTickEndsTheBombEffectsWhileTheSolverWalksItsActiveList) {
    FakeTarget* target = MakeTarget(3.0f, true);
    AddBomb(target, "tower.bomber", 1.0f, 10.0f, 10.0f);
    AddTick(target, "tower.poison", 5.0f, 0.25f, 10.0f);
    AddSlow(target, "tower.ice", 0.5f, 10.0f);
    Frames(3);
    EXPECT_TRUE(target->health->IsDead());
    ASSERT_EQ(FiredBombs().size(), 1u);
    EXPECT_TRUE(FiredBombs()[0].aiMode) << "the bomb takes the enemy's side";
    EXPECT_FLOAT_EQ(target->solver->GetSpeedModifier(), 0.5f);
}

TEST_F(StatusEffectsTest, NothingTicksOrAgesWhileTheMatchIsNotPlaying) {
    FakeTarget* target = MakeTarget(100.0f);
    AddTick(target, "tower.poison", 1.0f, 0.25f, 0.5f);
    LevelManager::Pause(true);
    Frames(20);
    EXPECT_FLOAT_EQ(target->health->CurrentHealth(), 100.0f);
    EXPECT_EQ(target->solver->StatusEffects().size(), 1u);
    LevelManager::Pause(false);
    Frames(4);  // ticks at 0.375 s; ends at 0.5 s
    EXPECT_FLOAT_EQ(target->health->CurrentHealth(), 99.0f);
    EXPECT_TRUE(target->solver->StatusEffects().empty());
}

TEST_F(StatusEffectsTest, ClearingEndsEveryEffectAndDropsTheBombsDeathSubscription) {
    StatusEffectsSolver* unset = engine::SceneObject::Create("Unset")->AddComponent<StatusEffectsSolver>();
    unset->ClearStatusEffects();  // before set-up: nothing
    EXPECT_FALSE(unset->IsSetUp());

    FakeTarget* target = MakeTarget(10.0f);
    AddSlow(target, "tower.ice", 0.5f, 10.0f);
    AddTick(target, "tower.poison", 1.0f, 0.25f, 10.0f);
    AddBomb(target, "tower.bomber", 1.0f, 10.0f, 10.0f);
    target->solver->ClearStatusEffects();
    EXPECT_TRUE(target->solver->StatusEffects().empty());
    EXPECT_TRUE(target->solver->CurrentStatusEffects().empty());
    target->health->Damage(50.0f, "tower.cannon", DamageType::None);
    EXPECT_TRUE(FiredBombs().empty());
    Frames(2);
    EXPECT_EQ(target->GetSceneObject()->GetComponent<StatusEffect>(), nullptr) << "the components are destroyed";
}

TEST_F(StatusEffectsTest, AnEffectDestroyedOnItsOwnLeavesTheSolverAndTheDeathEvent) {
    FakeTarget* target = MakeTarget(10.0f);
    StatusEffect_ExplodeOnDeath* bomb = AddBomb(target, "tower.bomber", 1.0f, 10.0f, 10.0f);
    AddSlow(target, "tower.ice", 0.5f, 10.0f);
    engine::Destroy(bomb);
    Frames(1);
    EXPECT_EQ(target->solver->StatusEffects().size(), 1u);
    target->health->Damage(50.0f, "tower.cannon", DamageType::None);
    EXPECT_TRUE(FiredBombs().empty());
}

TEST_F(StatusEffectsTest, TheKindsReadTheirFieldsFromASceneTemplate) {
    engine::SceneTemplate::RegisterType();
    auto tree = engine::SceneTemplate::Read(engine::Json::Parse(R"({
        "Name": "Effects",
        "Components": [{"Type": "StatusEffect_Slow", "Fields": {"_slowModifier": 0.25, "_statusId": "skill.freeze"}},
                       {"Type": "StatusEffect_TickDamage", "Fields": {"_tickDamage": 3, "_tickRate": 0.5}},
                       {"Type": "StatusEffect_ExplodeOnDeath", "Fields": {"_blastRadius": 2, "_damage": 30,
                                                                          "_aiStatus": true}},
                       {"Type": "StatusEffectsSolver"}]})"),
                                            "Templates/Effects");
    engine::SceneObject* copy = tree->Clone();
    ASSERT_NE(copy, nullptr);
    auto* slow = copy->GetComponent<StatusEffect_Slow>();
    auto* tick = copy->GetComponent<StatusEffect_TickDamage>();
    auto* bomb = copy->GetComponent<StatusEffect_ExplodeOnDeath>();
    ASSERT_TRUE(slow && tick && bomb && copy->GetComponent<StatusEffectsSolver>());
    EXPECT_FLOAT_EQ(slow->GetSlowModifier(), 0.25f);
    EXPECT_EQ(slow->GetStatusId(), "skill.freeze");
    EXPECT_FLOAT_EQ(tick->GetDamage(), 3.0f);
    EXPECT_FLOAT_EQ(bomb->GetBlastRadius(), 2.0f);
    EXPECT_FLOAT_EQ(bomb->GetDamage(), 30.0f);
    EXPECT_TRUE(bomb->GetAiStatus());
}

// Effects taken from the solver, as the towers apply them: each ends into the solver and the
// next hit of its kind reuses it, behaving as a fresh effect would.
class PooledStatusEffectsTest : public StatusEffectsTest {
protected:
    PooledStatusEffectsTest() { StatusEffectsSolver::ForgetPeaks(); }
    ~PooledStatusEffectsTest() override { StatusEffectsSolver::ForgetPeaks(); }
    static int Components(FakeTarget* target) {
        return static_cast<int>(target->GetSceneObject()->GetComponents<StatusEffect>().size());
    }
};

TEST_F(PooledStatusEffectsTest, AnEndedEffectIsReusedForTheNextHitOfItsKindAndActsAsAFreshOne) {
    FakeTarget* target = MakeTarget(1000.0f);
    FakeSource* source = MakeSource();
    // A slow with the side and timer of a first hit, ended early by a clear.
    auto* first = target->solver->TakeEffect<StatusEffect_Slow>();
    first->SetAiStatus(true);
    first->Setup(0.5f);
    first->Init(target->solver, "tower.ice", DamageType::Freeze, 1.0f, source);
    Frames(3);
    target->solver->ClearStatusEffects();
    EXPECT_TRUE(first->HasEnded());
    EXPECT_TRUE(target->solver->CanAddStatus(source)) << "an idle effect belongs to no source";
    EXPECT_FALSE(first->Enabled()) << "idle until taken again";

    EXPECT_NE(static_cast<void*>(target->solver->TakeEffect<StatusEffect_TickDamage>()), static_cast<void*>(first))
        << "another kind is never handed the idle slow";
    auto* again = target->solver->TakeEffect<StatusEffect_Slow>();
    ASSERT_EQ(again, first);
    EXPECT_TRUE(again->Enabled());
    EXPECT_FALSE(again->HasEnded());
    EXPECT_FALSE(again->GetAiStatus()) << "the last hit's side is not kept";
    EXPECT_FLOAT_EQ(again->GetCurrentStatusTime(), 0.0f);
    EXPECT_EQ(again->GetSource(), nullptr);
    again->Setup(0.25f);
    again->Init(target->solver, "tower.frost", DamageType::Freeze, 0.5f, source);
    Frames(1);
    EXPECT_FLOAT_EQ(target->solver->GetSpeedModifier(), 0.25f);
    EXPECT_EQ(again->GetStatusId(), "tower.frost");
    Frames(3);  // ends at 0.5 s, as a fresh effect of that duration does
    EXPECT_TRUE(target->solver->StatusEffects().empty());
    Frames(1);
    EXPECT_FLOAT_EQ(target->solver->GetSpeedModifier(), 1.0f);
}

TEST_F(PooledStatusEffectsTest, HitsAndEndsInTurnKeepTheTargetsEffectComponentsFromGrowing) {
    FakeTarget* target = MakeTarget(1.0e6f);
    FakeSource* poison = MakeSource();
    FakeSource* ice = MakeSource();
    std::vector<int> components;
    std::vector<float> health;
    for (int hit = 0; hit < 5; ++hit) {
        // Two ticks of one id at once (the weaker shadowed) and a slow, each lasting 0.5 s.
        for (FakeSource* source : {poison, MakeSource()}) {
            auto* tick = target->solver->TakeEffect<StatusEffect_TickDamage>();
            tick->Setup(source == poison ? 4.0f : 2.0f, 0.25f);
            tick->Init(target->solver, "tower.poison", DamageType::Poison, 0.5f, source);
        }
        auto* slow = target->solver->TakeEffect<StatusEffect_Slow>();
        slow->Setup(0.5f);
        slow->Init(target->solver, "tower.ice", DamageType::Freeze, 0.5f, ice);
        const float before = target->health->CurrentHealth();
        Frames(5);  // one tick of the stronger at 0.375 s, all ended at 0.5 s
        health.push_back(before - target->health->CurrentHealth());
        components.push_back(Components(target));
    }
    EXPECT_EQ(health, std::vector<float>(5, 4.0f)) << "each round ticks once, from the stronger effect";
    EXPECT_EQ(components, std::vector<int>(5, 3)) << "three components made once, then reused";
}

TEST_F(PooledStatusEffectsTest, AReusedBombFiresOnceOnDeathWhileAnIdleOneNeverDoes) {
    FakeTarget* target = MakeTarget(10.0f, false, {1.0f, 0.0f, 2.0f});
    auto mark = [&](float damage, float time) {
        auto* bomb = target->solver->TakeEffect<StatusEffect_ExplodeOnDeath>();
        bomb->Setup(target, 1.0f, damage);
        bomb->Init(target->solver, "tower.bomber", DamageType::Fire, time, MakeSource());
        return bomb;
    };
    StatusEffect_ExplodeOnDeath* first = mark(40.0f, 0.25f);
    Frames(2);  // expired: idle, its death subscription dropped
    EXPECT_TRUE(first->HasEnded());
    ASSERT_EQ(mark(30.0f, 10.0f), first);
    target->health->Damage(50.0f, "tower.cannon", DamageType::None);
    ASSERT_EQ(FiredBombs().size(), 1u) << "one subscription, not one per use";
    EXPECT_FLOAT_EQ(FiredBombs()[0].damage, 30.0f);
    EXPECT_EQ(FiredBombs()[0].source, engine::Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_TRUE(target->solver->StatusEffects().empty());
    target->health->Damage(50.0f, "tower.cannon", DamageType::None);
    EXPECT_EQ(FiredBombs().size(), 1u);
}

TEST_F(PooledStatusEffectsTest, AnIdleEffectDestroyedOnItsOwnIsReplacedByANewOne) {
    FakeTarget* target = MakeTarget(100.0f);
    auto* first = target->solver->TakeEffect<StatusEffect_Slow>();
    first->Setup(0.5f);
    first->Init(target->solver, "tower.ice", DamageType::Freeze, 10.0f, MakeSource());
    first->End();
    engine::Destroy(first);
    auto* next = target->solver->TakeEffect<StatusEffect_Slow>();
    EXPECT_NE(next, first) << "one waiting to be destroyed is not handed out";
    next->Setup(0.5f);
    next->Init(target->solver, "tower.ice", DamageType::Freeze, 10.0f, MakeSource());
    Frames(1);
    EXPECT_FLOAT_EQ(target->solver->GetSpeedModifier(), 0.5f);
    EXPECT_EQ(Components(target), 1);
}

// A target set up again (an enemy taken from its pool) keeps idle as many effects of each kind as
// any target has held at once, so that a hit in the middle of a frame makes no component.
TEST_F(PooledStatusEffectsTest, ATargetSetUpAgainKeepsIdleTheMostEffectsOfEachKindAnyTargetHeld) {
    FakeTarget* busy = MakeTarget(1.0e6f);
    FakeTarget* fresh = MakeTarget(1.0e6f);
    auto tick = [](FakeTarget* target, FakeSource* source) {
        auto* effect = target->solver->TakeEffect<StatusEffect_TickDamage>();
        effect->Setup(1.0f, 0.25f);
        effect->Init(target->solver, "tower.poison.with_a_long_cloud_name", DamageType::Poison, 10.0f, source);
        return effect;
    };
    // Five clouds on one target at once, two slows on the other; then the five end.
    std::vector<FakeSource*> clouds;
    for (int i = 0; i < 5; ++i) tick(busy, clouds.emplace_back(MakeSource()));
    for (int i = 0; i < 2; ++i) {
        auto* slow = fresh->solver->TakeEffect<StatusEffect_Slow>();
        slow->Setup(0.5f);
        slow->Init(fresh->solver, "tower.ice", DamageType::Freeze, 10.0f, MakeSource());
    }
    busy->solver->ClearStatusEffects();
    EXPECT_EQ(StatusEffectsSolver::PeakOf(typeid(StatusEffect_TickDamage)), 5u);
    EXPECT_EQ(StatusEffectsSolver::PeakOf(typeid(StatusEffect_Slow)), 2u);
    EXPECT_EQ(StatusEffectsSolver::PeakOf(typeid(StatusEffect_ExplodeOnDeath)), 0u);
    // Beyond each peak, more are set aside for later peaks.
    const int ticksAhead = static_cast<int>(StatusEffectsSolver::AheadOf(5) - 5);
    const int slowsAhead = static_cast<int>(StatusEffectsSolver::AheadOf(2) - 2);
    EXPECT_EQ(static_cast<int>(busy->solver->CountAhead(typeid(StatusEffect_TickDamage))), ticksAhead);
    EXPECT_EQ(static_cast<int>(busy->solver->CountAhead(typeid(StatusEffect_Slow))), slowsAhead);
    EXPECT_EQ(busy->solver->CountAhead(typeid(StatusEffect_ExplodeOnDeath)), 0u);
    EXPECT_EQ(Components(busy), 5 + 2 + ticksAhead + slowsAhead) << "its five ticks kept, and two slows made ahead";

    fresh->solver->ClearStatusEffects();
    const int made = Components(fresh);
    EXPECT_EQ(made, 5 + 2 + ticksAhead + slowsAhead) << "five ticks made ahead beside its own two slows";
    std::vector<StatusEffect_TickDamage*> taken;
    for (FakeSource* cloud : clouds) taken.push_back(tick(fresh, cloud));
    EXPECT_EQ(Components(fresh), made) << "the clouds' hits take the idle ones";
    const float before = fresh->health->CurrentHealth();
    Frames(3);  // the first frame past 0.25 s: one tick, of the first among equals
    EXPECT_FLOAT_EQ(before - fresh->health->CurrentHealth(), 1.0f);
    EXPECT_EQ(taken.front()->GetStatusId(), "tower.poison.with_a_long_cloud_name");
    EXPECT_FALSE(fresh->solver->CanAddStatus(clouds.back()));

    // A sixth at once raises the peak for the next set-up, taking one set aside rather than
    // making a component; forgetting starts from none.
    tick(fresh, MakeSource());
    EXPECT_EQ(StatusEffectsSolver::PeakOf(typeid(StatusEffect_TickDamage)), 6u);
    EXPECT_EQ(Components(fresh), made);
    StatusEffectsSolver::ForgetPeaks();
    FakeTarget* later = MakeTarget(100.0f);
    later->solver->ClearStatusEffects();
    EXPECT_EQ(Components(later), 0);
}

// Effects set aside beyond the peak change nothing in play: each is handed out only where a
// new component would be made, and then takes exactly the identity that component would take
// (the physics orders equal results by identity, so later objects must get theirs as before).
TEST_F(PooledStatusEffectsTest, AnEffectSetAsideComesIntoPlayOnlyWhereANewOneWouldAndTakesItsIdentity) {
    FakeTarget* target = MakeTarget(1.0e6f);
    auto tick = [&] {
        auto* effect = target->solver->TakeEffect<StatusEffect_TickDamage>();
        effect->Setup(1.0f, 0.25f);
        effect->Init(target->solver, "tower.poison", DamageType::Poison, 10.0f, MakeSource());
        return effect;
    };
    // The identity a new object takes next: that of one just destroyed (the table hands out the
    // last freed slot first).
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");
    auto freeOne = [holder] {
        auto* probe = holder->AddComponent<FakeSource>();
        const std::uint32_t slot = probe->InstanceId();
        engine::DestroyNow(probe);
        return slot;
    };
    const std::vector<StatusEffect_TickDamage*> own = {tick(), tick()};
    target->solver->ClearStatusEffects();  // two idle in play, the rest of AheadOf(2) set aside
    const std::size_t ahead = target->solver->CountAhead(typeid(StatusEffect_TickDamage));
    ASSERT_EQ(ahead, StatusEffectsSolver::AheadOf(2) - 2);
    ASSERT_GT(ahead, 0u);
    const int components = Components(target);

    std::vector<StatusEffect_TickDamage*> taken = {tick(), tick()};
    std::sort(taken.begin(), taken.end());
    std::vector<StatusEffect_TickDamage*> sortedOwn = own;
    std::sort(sortedOwn.begin(), sortedOwn.end());
    EXPECT_EQ(taken, sortedOwn) << "the idle ones in play go first";
    EXPECT_EQ(target->solver->CountAhead(typeid(StatusEffect_TickDamage)), ahead);
    // Each set-aside one, then (none left) a new component: all take the slot a new one takes.
    for (std::size_t i = 0; i <= ahead; ++i) {
        SCOPED_TRACE(i);
        const std::uint32_t expected = freeOne();
        StatusEffect_TickDamage* next = tick();
        EXPECT_EQ(next->InstanceId(), expected);
        EXPECT_EQ(engine::Ref<StatusEffect_TickDamage>(next).Get(), next);
        EXPECT_EQ(target->solver->CountAhead(typeid(StatusEffect_TickDamage)), i < ahead ? ahead - i - 1 : 0u);
    }
    EXPECT_EQ(Components(target), components + 1) << "only the last one made";
    EXPECT_EQ(StatusEffectsSolver::PeakOf(typeid(StatusEffect_TickDamage)), 2 + ahead + 1)
        << "the peak counts those set aside as made";
    // All in play tick as effects do: the first among equals, once an interval.
    const float before = target->health->CurrentHealth();
    Frames(3);
    EXPECT_FLOAT_EQ(before - target->health->CurrentHealth(), 1.0f);
}

}  // namespace

// A hit landing inside a frame, as a tower's own step lands one.
class HitDuringUpdate : public engine::Component {
public:
    StatusEffectsSolver* solver = nullptr;
    engine::Component* source = nullptr;
    float duration = 0.0f;
    bool due = false;
    StatusEffect_Slow* landed = nullptr;
    void Update() override {
        if (!due) return;
        due = false;
        landed = solver->TakeEffect<StatusEffect_Slow>();
        landed->Setup(0.5f);
        landed->Init(solver, "tower.ice", DamageType::Freeze, duration, source);
    }
};

// An effect's time runs in the frames it would get a per-frame call: a new component from the
// frame after its hit, one taken back from the solver from its hit's own frame; none runs while
// its object is inactive.
TEST_F(PooledStatusEffectsTest, AnEffectAgesOnlyInTheFramesItIsInPlay) {
    struct Case {
        const char* name;
        bool reused;
        bool inactiveForTwoFrames;
        int framesToEnd;  // counted from the hit's frame; 0.5 s are four frames of aging
    };
    const Case cases[] = {
        {"a new effect", false, false, 5},
        {"a reused effect", true, false, 4},
        {"a reused effect whose target is away for two frames", true, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTarget* target = MakeTarget(1000.0f);
        FakeSource* source = MakeSource();
        if (c.reused) {
            auto* earlier = target->solver->TakeEffect<StatusEffect_Slow>();
            earlier->Setup(0.5f);
            earlier->Init(target->solver, "tower.ice", DamageType::Freeze, 10.0f, MakeSource());
            Frames(1);
            earlier->End();
        }
        auto* hitter = engine::SceneObject::Create("Tower")->AddComponent<HitDuringUpdate>();
        hitter->solver = target->solver;
        hitter->source = source;
        hitter->duration = 0.5f;
        Frames(1);  // the hitter starts
        hitter->due = true;
        int frames = 0;
        do {
            Frames(1);
            ++frames;
            if (c.inactiveForTwoFrames && frames == 1) target->GetSceneObject()->SetActive(false);
            if (c.inactiveForTwoFrames && frames == 3) target->GetSceneObject()->SetActive(true);
        } while (!target->solver->CanAddStatus(source) && frames < 20);
        ASSERT_NE(hitter->landed, nullptr);
        EXPECT_EQ(frames, c.framesToEnd);
        EXPECT_TRUE(hitter->landed->HasEnded());
    }
}

// Effects of a target that end in the same frame wait in the order they came into play, which
// is not the order of their hits when a new one and a reused one land in one frame: the next
// hit takes the one that came into play first.
TEST_F(PooledStatusEffectsTest, EffectsEndingTogetherAreTakenAgainInTheOrderTheyCameIntoPlay) {
    FakeTarget* target = MakeTarget(1000.0f);
    auto* reused = target->solver->TakeEffect<StatusEffect_Slow>();
    reused->Setup(0.5f);
    reused->Init(target->solver, "tower.ice", DamageType::Freeze, 10.0f, MakeSource());
    Frames(1);
    // Between frames: a new component is hit first but comes into play at the next frame's
    // start; the ended one, hit after it, comes into play as it is taken back.
    auto* fresh = target->solver->TakeEffect<StatusEffect_Slow>();
    ASSERT_NE(fresh, reused);
    fresh->Setup(0.5f);
    fresh->Init(target->solver, "tower.frost", DamageType::Freeze, 0.25f, MakeSource());
    reused->End();
    ASSERT_EQ(target->solver->TakeEffect<StatusEffect_Slow>(), reused);
    reused->Setup(0.5f);
    reused->Init(target->solver, "tower.ice", DamageType::Freeze, 0.25f, MakeSource());
    Frames(1);
    EXPECT_FALSE(fresh->HasEnded() || reused->HasEnded());
    Frames(1);
    ASSERT_TRUE(fresh->HasEnded() && reused->HasEnded()) << "both aged in the same two frames";
    EXPECT_EQ(target->solver->TakeEffect<StatusEffect_Slow>(), reused);
    EXPECT_EQ(target->solver->TakeEffect<StatusEffect_Slow>(), fresh);
}
