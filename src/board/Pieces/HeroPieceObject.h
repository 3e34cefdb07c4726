// HeroPieceObject: the hero's piece, which carries two towers: its base weapon and its special
// weapon (the object's second tower when the template names none).
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "src/board/Pieces/GamePieceObject.h"

class HeroPieceObject : public GamePieceObject {
public:
    HeroPieceObject() = default;
    HeroPieceObject(const HeroPieceObject& other) = default;

    // Gives the special tower the hero data and sets it up on this piece.
    void InitHeroPiece(std::shared_ptr<CharacterData> characterData);
    void OverrideHeroSpecialMetaLevel(int metaLevel);
    SpriteFillController* GetHeroFireRateFillImage() const;
    PieceTower* GetHeroSpecialTower() const;

    void InitDrag() override;
    void UpdateModifiers() override;
    void OnWake() override;

    engine::Ref<PieceTower> _heroSpecialTower;
    engine::Ref<SpriteFillController> _HeroFireRateFill;
};
