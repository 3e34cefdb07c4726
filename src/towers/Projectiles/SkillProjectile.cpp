// SkillProjectile: the drop where it lands.
#include "src/towers/Projectiles/SkillProjectile.h"

#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"
#include "src/gamedata/Design/Pieces/SkillData.h"

namespace {
SkillProjectile::SkillDropper g_skillDropper = nullptr;
}

void SkillProjectile::SetSkillDropper(SkillDropper dropper) { g_skillDropper = dropper; }

void SkillProjectile::_PrepareLanding() {
    engine::SpriteRenderer* icon = _skillIcon.Get();
    if (icon && _mineToSpawn) icon->sprite = _mineToSpawn->SkillSprite;
}

void SkillProjectile::HitTarget() {
    if (g_skillDropper && _mineToSpawn) {
        SkillDrop drop;
        drop.skill = _mineToSpawn;
        drop.aiMode = _aiProjectile;
        drop.point = _target;
        drop.damage = Damage;
        drop.blastRadius = _blastRadius;
        g_skillDropper(drop);
    }
    PlayHitAudio();
    _ShowArt(false);
    // Its work is done once the skill object lies on the ground: left in play it would stay
    // there hidden for the rest of the match, and its pool would make a new one each time.
    ReturnToPool();
}

ENGINE_TEMPLATE_FIELDS(SkillProjectile, fields) {
    fields.Inherit<BallisticProjectile>()
        .Add("_blastRadius", &SkillProjectile::_blastRadius)
        .Add("_mineToSpawn", &SkillProjectile::_mineToSpawn)
        .Add("_skillIcon", &SkillProjectile::_skillIcon);
}
