// The hero's piece and its second tower.
#include "src/board/Pieces/HeroPieceObject.h"

#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Links/PieceTower.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/match/Fill/SpriteFillController.h"

// Replaces the plain piece's creation step: the template names the main tower, and the merge
// hint keeps its authored state.
void HeroPieceObject::OnWake() {
    if (_heroSpecialTower) return;
    // Takes the second PieceTower found on the object: with two towers that is index 1. With one
    // or none the reference stays empty, GetHeroSpecialTower returns null and the methods below
    // skip their work for it.
    const auto towers = GetSceneObject()->GetComponents<PieceTower>();
    if (towers.size() >= 2) _heroSpecialTower = towers[1];
}

void HeroPieceObject::InitHeroPiece(std::shared_ptr<CharacterData> characterData) {
    PieceTower* special = GetHeroSpecialTower();
    if (!special) return;
    // characterData is moved here, so it must not be read after this line; Setup then finds the
    // tower already holding its data.
    special->SetData(std::move(characterData));
    special->Setup(*this);
}

void HeroPieceObject::OverrideHeroSpecialMetaLevel(int metaLevel) {
    if (PieceTower* special = GetHeroSpecialTower()) special->OverrideMetaLevel(metaLevel);
}

SpriteFillController* HeroPieceObject::GetHeroFireRateFillImage() const { return _HeroFireRateFill.Get(); }

PieceTower* HeroPieceObject::GetHeroSpecialTower() const { return _heroSpecialTower.Get(); }

void HeroPieceObject::InitDrag() {
    GamePieceObject::InitDrag();
    if (PieceTower* special = GetHeroSpecialTower()) special->ResetTarget();
}

void HeroPieceObject::UpdateModifiers() {
    GamePieceObject::UpdateModifiers();
    PieceTower* special = GetHeroSpecialTower();
    // Runs after the base step, with a support list collected anew by _CollectSupportTowers. A
    // special tower that is not a weapon gets no list.
    if (special && special->IsWeapon()) special->UpdateSupportTowers(_CollectSupportTowers());
}

ENGINE_TEMPLATE_FIELDS(HeroPieceObject, fields) {
    fields.Inherit<GamePieceObject>()
        .Add("_heroSpecialTower", &HeroPieceObject::_heroSpecialTower)
        .Add("_HeroFireRateFill", &HeroPieceObject::_HeroFireRateFill);
}
