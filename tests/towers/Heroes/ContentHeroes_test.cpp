// Every hero of the content pack, placed on the player's board of the real gameplay scene the
// way the board places the hero, with a standing enemy in range: below its ultimate level the
// base weapon hurts the enemy by its own damage per hit while the special stays locked; past
// it the special weapon fires on its own cooldown.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/templates/SceneTemplate.h"
#include "src/board/Pieces/HeroPieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/Stages.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Setup/GameDataSetup.h"
#include "src/match/Analytics/GameplayAnalytics.h"
#include "src/match/Enemies/EnemiesManager.h"
#include "src/match/Health/Health.h"
#include "src/match/Level/GameplayScene.h"
#include "src/match/Level/LevelManager.h"
#include "src/match/Paths/Path.h"
#include "src/match/Seams/MatchSeams.h"
#include "src/match/Status/StatusEffectsSolver.h"
#include "src/services/Mobile/GameManager.h"
#include "src/towers/Heroes/HeroWeaponTesla.h"
#include "src/towers/Heroes/ProjectileHeroWeaponHeroBaseBaseWeapon.h"
#include "tests/support/GameplaySceneWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TempStore.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace {

// What a hero does to its target: whether the base weapon's hits carry its blast damage,
// whether they hurt the target at all (mines wait on the path for the skills to burst them),
// and whether the special's shots are spaced by the minigun's heat instead of its shot rate.
struct HeroCase {
    const char* id;
    bool blastDamage;
    bool hurtsDirectly;
    bool heatedSpacing;
};

const HeroCase kHeroes[] = {
    {"characters.sniper", false, true, false},    {"characters.barrage", false, true, false},
    {"characters.spread", false, true, false},    {"characters.minigun", false, true, true},
    {"characters.boomerang", false, true, false}, {"characters.cluster", true, true, false},
    {"characters.beam", false, true, false},      {"characters.mine", true, false, false},
    {"characters.inferno", true, true, false},    {"characters.lightning", false, true, false},
};

// The timers both weapon families show.
struct WeaponView {
    std::function<float()> shotTimer;
    std::function<float()> fireRate;
    std::function<float()> perHit;
    std::function<bool()> locked;
};

WeaponView View(PieceTower* tower, bool blast) {
    if (auto* beams = dynamic_cast<HeroWeaponTeslaBeams*>(tower)) {
        auto* special = dynamic_cast<HeroWeaponTeslaSpecialWeapon*>(tower);
        return {[beams] { return beams->GetShotTimer(); }, [beams] { return beams->GetFireRate(); },
                [beams] { return beams->GetDamage(); }, [special] { return special && special->IsSuperLocked(); }};
    }
    auto* weapon = dynamic_cast<ProjectileWeapon*>(tower);
    auto* special = dynamic_cast<ProjectileHeroWeaponHeroBaseSpecialWeapon*>(tower);
    if (!weapon) return {};
    return {[weapon] { return weapon->GetShotTimer(); }, [weapon] { return weapon->GetFireRate(); },
            [weapon, blast] { return blast ? weapon->GetBlastDamage() : weapon->GetDamage(); },
            [special] { return special && special->IsSuperLocked(); }};
}

class ContentHeroes : public testsupport::GameplaySceneWorld, public ::testing::WithParamInterface<HeroCase> {
protected:
    void SetUp() override {
        testsupport::GameplaySceneWorld::SetUp();
        // The hero's cell is drawn at random: the same cell whatever ran before.
        engine::Random::InitState(7);
    }

    // The first stage's match with the player's board set up; lives enough for a long watch.
    PlacementSystem* StartMatch() {
        if (!LoadStage(0)) return nullptr;
        Step();
        LevelManager::ChangeHealth(100000);
        for (PlacementSystem* board : engine::FindAllOf<PlacementSystem>(false)) {
            if (!board->IsAiPlayer()) return board;
        }
        return nullptr;
    }

    // A point one unit above the piece on the screen, at the enemies' height.
    static engine::Vector3 Beside(const GamePieceObject& piece) {
        const engine::Vector3 at = piece.GetTransform()->Position();
        return {at.x, 0.0f, at.z + 1.0f};
    }

};

TEST_P(ContentHeroes, BaseWeaponHurtsFromTheStartAndTheSpecialFiresOnItsCooldownPastTheUltimate) {
    const HeroCase& c = GetParam();
    const auto hero = CharacterData::GetCharacter(c.id);
    ASSERT_NE(hero, nullptr) << c.id;
    PlacementSystem* board = StartMatch();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(LevelManager::IsPlaying());

    // Below the ultimate: the base weapon alone.
    const int lockedLevel = hero->Ultimate._UnlockLevel - 1;
    ASSERT_GE(lockedLevel, 1);
    GameData::SetCharacterLevel(hero->Id, lockedLevel);
    auto* piece = dynamic_cast<HeroPieceObject*>(board->PlaceGamePieceAtRandomCell(hero, lockedLevel));
    ASSERT_NE(piece, nullptr);
    const WeaponView base = View(piece->GetTower(), c.blastDamage);
    const WeaponView special = View(piece->GetHeroSpecialTower(), c.blastDamage);
    ASSERT_TRUE(base.shotTimer && special.shotTimer) << "the piece carries both hero weapons";
    EXPECT_TRUE(special.locked());
    Health* target = towertest::SpawnStandingTarget(Beside(*piece), 39.0f, 1.0f);
    const float perHit = base.perHit();
    ASSERT_GT(perHit, 0.0f);
    float firstHit = 0.0f;
    int baseShots = 0;
    float lastTimer = base.shotTimer();
    for (int frame = 0; frame < 480; ++frame) {
        const float hp = target->CurrentHealth();
        Step();
        if (firstHit == 0.0f && target->CurrentHealth() < hp) firstHit = hp - target->CurrentHealth();
        if (base.shotTimer() > lastTimer + 0.01f) ++baseShots;
        lastTimer = base.shotTimer();
    }
    EXPECT_GE(baseShots, 1) << "the base weapon fires from the start";
    if (c.hurtsDirectly) {
        ASSERT_GT(firstHit, 0.0f) << "the base weapon hurt its target";
        const float hits = firstHit / perHit;
        EXPECT_NEAR(hits, std::round(hits), 0.01f) << "the first drop is a whole number of hits of " << perHit;
    }
    EXPECT_TRUE(special.locked());
    engine::DestroyNow(piece->GetSceneObject());
    engine::DestroyNow(target->GetSceneObject());
    Step();

    // Past the ultimate: the special's first burst starts one full cooldown after set-up and
    // ends its shots later; the next one a cooldown and a burst after that.
    const int level = hero->Ultimate._UnlockLevel + 1;
    GameData::SetCharacterLevel(hero->Id, level);
    piece = dynamic_cast<HeroPieceObject*>(board->PlaceGamePieceAtRandomCell(hero, level));
    ASSERT_NE(piece, nullptr);
    const WeaponView unlocked = View(piece->GetHeroSpecialTower(), c.blastDamage);
    ASSERT_FALSE(unlocked.locked());
    const float cooldown = unlocked.fireRate();
    ASSERT_GT(cooldown, 0.0f);
    target = towertest::SpawnStandingTarget(Beside(*piece), 39.0f, 1.0f);
    std::vector<float> bursts;
    float timer = unlocked.shotTimer();
    const float start = static_cast<float>(engine::Clock::ElapsedTime());
    const int frames = static_cast<int>((2.0f * cooldown + 12.0f) * 60.0f);
    for (int frame = 0; frame < frames && bursts.size() < 2; ++frame) {
        Step();
        if (unlocked.shotTimer() > timer + 0.01f) bursts.push_back(static_cast<float>(engine::Clock::ElapsedTime()) - start);
        timer = unlocked.shotTimer();
    }
    ASSERT_EQ(bursts.size(), 2u) << "two special bursts";
    const auto& stats = hero->SpecialWeaponStats;
    const float burst = static_cast<float>(stats.ShotsAmount - 1) * stats.ShotsRate;
    if (c.heatedSpacing) {
        EXPECT_GT(bursts[0], cooldown + burst);
        EXPECT_GT(bursts[1] - bursts[0], cooldown + burst);
        EXPECT_LT(bursts[1] - bursts[0], cooldown + 10.0f * burst);
    } else {
        EXPECT_NEAR(bursts[0], cooldown + burst, 0.1f);
        EXPECT_NEAR(bursts[1] - bursts[0], cooldown + burst, 0.1f);
    }
}

// Mines need no target: with no enemy on the board the mine hero lobs one onto its stretch of
// the path at each cooldown.
TEST_F(ContentHeroes, TheMineHeroLobsMinesOntoThePathWithoutAnyEnemy) {
    const auto hero = CharacterData::GetCharacter("characters.mine");
    ASSERT_NE(hero, nullptr);
    PlacementSystem* board = StartMatch();
    ASSERT_NE(board, nullptr);
    GameData::SetCharacterLevel(hero->Id, 1);
    auto* piece = dynamic_cast<HeroPieceObject*>(board->PlaceGamePieceAtRandomCell(hero, 1));
    ASSERT_NE(piece, nullptr);
    const WeaponView base = View(piece->GetTower(), true);
    const float cooldown = base.fireRate();
    ASSERT_GT(cooldown, 0.0f);
    const engine::Vector3 at = dynamic_cast<TowerBase*>(piece->GetTower())->GetBasePosition();
    const float range = dynamic_cast<TowerBase*>(piece->GetTower())->GetRange();
    int lobs = 0;
    int lobsWithNoEnemyNear = 0;
    float timer = base.shotTimer();
    const int frames = static_cast<int>(3.5f * cooldown * 60.0f);
    for (int frame = 0; frame < frames; ++frame) {
        Step();
        if (base.shotTimer() > timer + 0.01f) {
            ++lobs;
            lobsWithNoEnemyNear += EnemiesManager::GetEnemiesInRange(at, range, false, false).empty();
        }
        timer = base.shotTimer();
    }
    EXPECT_EQ(lobs, 4) << "at once, then after each of three cooldowns, enemies near or not";
    EXPECT_GE(lobsWithNoEnemyNear, 1);
}

INSTANTIATE_TEST_SUITE_P(EachHero, ContentHeroes, ::testing::ValuesIn(kHeroes),
                         [](const ::testing::TestParamInfo<HeroCase>& info) {
                             std::string name = info.param.id;
                             return name.substr(name.find('.') + 1);
                         });

}  // namespace
