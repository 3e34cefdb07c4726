// GamePieceObject: a piece standing on a board, created from a tower's template object. It
// knows its design data, merge level, footprint and anchor cell, the price paid for it, its
// side, where support links attach and its drag visual; it recomputes the support bonuses it
// receives and, as a linked support piece, the link group it belongs to.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/gamedata/Design/Pieces/GamePieceLayoutSlot.h"
#include "src/gamedata/Design/Upgrades/CardsParameters.h"

class CellBehaviour;
class CharacterData;
class DragGamePieceObject;
class GamePieceData;
class LinkedSupportLink;
class PieceTower;
class PlacementSystem;
class SpriteFillController;
namespace engine {
class DrawOrderGroup;
class SceneObject;
class SpriteRenderer;
class Transform;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class GamePieceObject : public engine::Component {
public:
    // The level argument a dragged ultimate piece hands to the drag visual.
    static constexpr int UltimateDragLevel = 3;
    // The audio output of the rival's sounds; the player's play on the default one.
    static constexpr const char* AiAudioSource = "AIEffects";
    static constexpr int LinkPositionCount = 9;

    // A piece is built ahead of its purchase (a spare set aside): its footprint's lists get their
    // room then, so that placing it in play allocates nothing.
    GamePieceObject();
    GamePieceObject(const GamePieceObject& other) = default;

    // ---- set-up ----
    // The side flag (SetAiGamePiece) must be set first: the tower takes it in Setup.
    void InitGamePiece(std::shared_ptr<GamePieceData> gamePieceData, PlacementSystem* placementSystem);
    void SetLevel(int level);
    void SetHeroStatus(std::shared_ptr<CharacterData> heroData);
    void SetUltimateStatus(bool isUltimate) { _isUltimateTower = isUltimate; }
    void SetAiGamePiece(bool isAi) { _aiGamePiece = isAi; }
    void SetCenterCell(CellBehaviour* cell);
    void SetPriceTag(int priceTag) { _priceTag = priceTag; }
    void SetSortingOrder(int sortingOrder);

    // ---- queries ----
    int GetPriceTag() const { return _priceTag; }
    PieceTower* GetTower() const;
    engine::Transform* GetRotationBase() const;
    // The tower's position node of that merge level; none outside the list.
    engine::Transform* GetPosition(int level) const;
    engine::Transform* GetPositionBase() const;
    // The parent of the position base.
    engine::Transform* GetHolderPosition() const;
    // The anchors of the cells the footprint covers, centre first.
    std::vector<engine::Transform*> GetLinkPositions() const;
    CellBehaviour* GetCenterCell() const;
    // The covered cells, anchor first; empty while the piece is dragged.
    std::vector<CellBehaviour*> GetCells() const;
    PlacementSystem* GetPlacementSystem() const;
    bool IsAiGamePiece() const { return _aiGamePiece; }
    bool IsRanged() const { return _isRanged; }
    bool IsWeapon() const { return _isWeapon; }
    bool IsLinkedTower() const { return _isLinkedTower; }
    bool IsHeroTower() const { return _isHeroTower; }
    bool IsUltimateTower() const { return _isUltimateTower; }
    int GetLevel() const { return _level; }
    // The design id ("" without data).
    const std::string& GetGamePieceType() const;
    const std::shared_ptr<GamePieceData>& GetGamePieceData() const { return _gamePieceData; }
    const std::shared_ptr<CharacterData>& GetHeroData() const { return _heroData; }
    GamePieceLayoutSlot GetGamePieceLayout() const { return _layout; }
    // The number of stats rows, at least 1.
    int GetMaxLevel() const;
    bool IsContainsFlag(CardsParameters flag) const;
    SpriteFillController* GetFireRateFillImage() const;
    // Arc (damage), boost (fire rate), watchtower (range).
    std::tuple<engine::SceneObject*, engine::SceneObject*, engine::SceneObject*> GetIndicatorObjects() const;
    DragGamePieceObject* GetDragObject() const;
    // The linked support side of the tower; none for other towers.
    LinkedSupportLink* GetLinkedSupport() const;

    // ---- cells ----
    // Empties each listed cell that still holds this piece, then the list.
    void ClearCells();
    // Appends the cell (a none cell empties the list), with the deploy sound when asked.
    void AddCell(CellBehaviour* cellBehaviour, bool playSound);

    // ---- links ----
    void CheckLinks();
    void ResetLinkedGroup();
    void ResetLinks();
    void CalculateValue(const std::vector<GamePieceObject*>& supportTowers);

    // ---- effects ----
    void PlayDeployAudio();
    void PlayPickedCardEffect();
    void ShowMergeIndication();
    void HideMergeIndication();
    void TriggerMerge() { _onMerge.Raise(); }
    void TriggerDrop() { _onDrop.Raise(); }

    // ---- virtual operations ----
    // Prepares the drag visuals when the player presses the piece.
    virtual void InitDrag();
    // Hands the adjacent linked support towers to the weapon (weapons only).
    virtual void UpdateModifiers();

    // Damage, fire rate, range at the stored meta level, and 1.
    static std::array<float, 4> GetWeaponParameters(const GamePieceData& data);

    void OnWake() override;

    // ---- scene values ----
    std::vector<engine::Ref<engine::Transform>> _linkPositions;  // 9: centre, TL, T, TR, L, R, BL, B, BR
    engine::Ref<engine::SpriteRenderer> _spriteRendererBackground;
    engine::Ref<engine::SpriteRenderer> _spriteRendererIcon;
    engine::Ref<SpriteFillController> _fireRateFill;
    engine::Ref<engine::SceneObject> _arcIndicator;
    engine::Ref<engine::SceneObject> _boostIndicator;
    engine::Ref<engine::SceneObject> _watchtowerIndicator;
    engine::Ref<engine::DrawOrderGroup> _sortingGroup;
    engine::Ref<DragGamePieceObject> _dragObject;
    engine::Ref<engine::SceneObject> _mergeIndicator;
    engine::Ref<engine::Transform> _rotationBase;
    engine::Ref<engine::Transform> _positionBase;
    std::vector<engine::Ref<engine::Transform>> _positionLevels;
    engine::Ref<PieceTower> _tower;
    std::string _deployAudioClip;
    std::string _cardEffectAudioClip;
    engine::EventList<> _onCreate{"_onCreate"};
    engine::EventList<> _onMerge{"_onMerge"};
    engine::EventList<> _onDrag{"_onDrag"};
    engine::EventList<> _onDrop{"_onDrop"};
    engine::EventList<> _onCardEffectsTower{"_onCardEffectsTower"};

protected:
    friend struct engine::TemplateFieldsOf<GamePieceObject>;

    // The pieces on the four side neighbours of every covered cell, duplicates kept.
    std::vector<GamePieceObject*> _CollectNeighbourPieces() const;
    // Of those, the linked support towers (for UpdateModifiers and the hero's special tower).
    std::vector<engine::Ref<LinkedSupportLink>> _CollectSupportTowers() const;
    void _PrepLinks();
    // Shared by InitDrag: the drag visual's icon, background, level argument and range.
    void _ArmDrag(bool heroShopSprite);
    void _PlaySfx(const std::string& clip) const;

    engine::Ref<PlacementSystem> _placementSystem;
    int _priceTag = 0;
    GamePieceLayoutSlot _layout = GamePieceLayoutSlot::None;
    std::vector<engine::Ref<engine::Transform>> _layoutLinkPositions;
    int _level = 0;
    std::shared_ptr<GamePieceData> _gamePieceData;
    std::shared_ptr<CharacterData> _heroData;
    engine::Ref<CellBehaviour> _centerCell;
    bool _aiGamePiece = false;
    std::vector<engine::Ref<CellBehaviour>> _cells;
    bool _isRanged = false;
    bool _isWeapon = false;
    bool _isLinkedTower = false;
    bool _isHeroTower = false;
    bool _isUltimateTower = false;
};
