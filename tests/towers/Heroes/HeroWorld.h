// A playing match for the hero weapons' tests: the tower world with run cards for the hero
// statistics, a hero design with worked numbers, and a hero piece carrying a base and a
// special weapon with their two fills, set up in the board's order.
#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "src/board/Pieces/HeroPieceObject.h"
#include "src/gamedata/Balance/MathHelpers.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Fill/SpriteFillController.h"
#include "tests/towers/Towers/TowerWorld.h"

namespace herotest {

constexpr const char* HeroId = "characters.test";

class HeroWorld : public towertest::TowerWorld {
protected:
    void SetUp() override {
        TowerWorld::SetUp();
        content.WriteAsset("UpgradeSolverData", "UpgradeSolverData",
                           R"({"Solvers":[
                               {"UpgradeId":"card.herocooldown","ModifierId":"modifier.hero-tower-special-cooldown-percent"},
                               {"UpgradeId":"card.herofirerate","ModifierId":"modifier.hero-tower-fire-rate-percent"},
                               {"UpgradeId":"card.herodamage","ModifierId":"modifier.hero-tower-damage-percent"},
                               {"UpgradeId":"card.heropierce","ModifierId":"modifier.hero-tower-piercing-projectile"},
                               {"UpgradeId":"card.blast","ModifierId":"modifier.tower-blast-radius-percent"},
                               {"UpgradeId":"card.herocritrate","ModifierId":"modifier.hero-tower-crit-rate"},
                               {"UpgradeId":"card.herocritdamage","ModifierId":"modifier.hero-tower-crit-damage"}]})");
        ResourceHandler<UpgradeSolverData>::ResetForTests();
    }

    // Base row: damage 10, range 5, cooldown 2, speed 10, blast radius 1. Special: damage 40,
    // range 6, cooldown 8, three shots 0.5 apart, speed 20. Damage grows by 1.1 per hero level
    // after the first; the ultimate unlocks at hero level 3.
    static std::shared_ptr<CharacterData> Hero() {
        auto hero = std::make_shared<CharacterData>();
        hero->Id = HeroId;
        hero->IsWeapon = true;
        GamePieceData::GamePieceStats row;
        row.Damage = 10.0f;
        row.Range = 5.0f;
        row.FireRate = 2.0f;
        row.ProjectileSpeed = 10.0f;
        row.BlastRadius = 1.0f;
        row.ShotsAmount = 1;
        row.ShotsPerSpread = 1;
        hero->Stats.push_back(row);
        auto& special = hero->SpecialWeaponStats;
        special.Damage = 40.0f;
        special.Range = 6.0f;
        special.FireRate = 8.0f;
        special.ShotsAmount = 3;
        special.ShotsRate = 0.5f;
        special.ProjectileSpeed = 20.0f;
        special.ShotsPerSpread = 1;
        hero->DamageFormula.Formula = MathHelpers::FormulaParameters::FormulaType::ExponentialGrowth;
        hero->DamageFormula.ExponentialGrowthParameters.GrowthRate = 1.1f;
        hero->Ultimate._UnlockLevel = 3;
        return hero;
    }

    struct HeroPiece {
        HeroPieceObject* piece = nullptr;
        SpriteFillController* fill = nullptr;
        SpriteFillController* heroFill = nullptr;
    };

    // A hero piece at the point with the two weapons, set up as the board does: the piece and
    // its base weapon first, then the special weapon with the hero data.
    template <class TBase, class TSpecial>
    HeroPiece PlaceHero(std::shared_ptr<CharacterData> data, engine::Vector3 position, bool ai = false) {
        auto* object = engine::SceneObject::Create("Hero");
        object->GetTransform()->SetPosition(position);
        HeroPiece made;
        made.piece = object->AddComponent<HeroPieceObject>();
        engine::SceneObject* indicators[3];
        for (auto*& indicator : indicators) {
            indicator = engine::SceneObject::Create("Indicator");
            indicator->GetTransform()->SetParent(object->GetTransform());
            indicator->SetActive(false);
        }
        made.piece->_arcIndicator = indicators[0];
        made.piece->_boostIndicator = indicators[1];
        made.piece->_watchtowerIndicator = indicators[2];
        made.fill = Fill(object, "FireRate");
        made.heroFill = Fill(object, "HeroFireRate");
        made.piece->_fireRateFill = made.fill;
        made.piece->_HeroFireRateFill = made.heroFill;
        auto* base = object->AddComponent<TBase>();
        auto* special = object->AddComponent<TSpecial>();
        made.piece->_tower = engine::Ref<PieceTower>(base);
        made.piece->_heroSpecialTower = engine::Ref<PieceTower>(special);
        made.piece->SetAiGamePiece(ai);
        made.piece->InitGamePiece(data, nullptr);
        made.piece->InitHeroPiece(data);
        return made;
    }

    template <class T>
    static T* Base(const HeroPiece& hero) { return dynamic_cast<T*>(hero.piece->GetTower()); }
    template <class T>
    static T* Special(const HeroPiece& hero) { return dynamic_cast<T*>(hero.piece->GetHeroSpecialTower()); }

    // A fill under a parent object of its own, as the templates author it.
    static SpriteFillController* Fill(engine::SceneObject* owner, const std::string& name) {
        auto* parent = engine::SceneObject::Create(name);
        parent->GetTransform()->SetParent(owner->GetTransform());
        auto* fill = engine::SceneObject::Create(name + "Fill");
        fill->GetTransform()->SetParent(parent->GetTransform());
        fill->AddComponent<engine::SpriteRenderer>();
        return fill->AddComponent<SpriteFillController>();
    }
    static bool Shown(const SpriteFillController* fill) {
        return fill->GetTransform()->Parent()->GetSceneObject()->ActiveSelf();
    }

    static void SetHeroLevel(int level) { GameData::SetCharacterLevel(HeroId, level); }
};

}  // namespace herotest
