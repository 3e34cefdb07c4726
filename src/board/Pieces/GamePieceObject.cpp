// A piece: set-up, merge level, cells, drag start, support bonuses and link groups, effects.
#include "src/board/Pieces/GamePieceObject.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/DrawOrderGroup.h"
#include "engine/render/Renderers.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Grid/CellBehaviour.h"
#include "src/board/Links/BoardLinks.h"
#include "src/board/Links/PieceTower.h"
#include "src/board/Pieces/DragGamePieceObject.h"
#include "src/board/Placement/PlacementSystem.h"
#include "src/gamedata/ABTests/ABShortcuts.h"
#include "src/gamedata/Design/Pieces/CharacterData.h"
#include "src/gamedata/Design/Pieces/EnumFlagsHelper.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/match/Fill/SpriteFillController.h"
#include "src/services/Audio/AudioManager.h"

namespace {

// Footprint flag -> index of its link anchor (0 centre, 1 top left, 2 top, 3 top right, 4 left,
// 5 right, 6 bottom left, 7 bottom, 8 bottom right), in footprint order.
constexpr std::pair<GamePieceLayoutSlot, std::size_t> LinkAnchorOfFlag[] = {
    {GamePieceLayoutSlot::Top, 2},      {GamePieceLayoutSlot::Bot, 7},     {GamePieceLayoutSlot::Right, 5},
    {GamePieceLayoutSlot::Left, 4},     {GamePieceLayoutSlot::TopRight, 3}, {GamePieceLayoutSlot::TopLeft, 1},
    {GamePieceLayoutSlot::BotRight, 8}, {GamePieceLayoutSlot::BotLeft, 6}};

// Hands out a reference, so an index outside the list gets a static empty string that outlives the
// call. The sign is tested first, because a negative index cast to size_t would become a huge one.
const std::string& SpriteAt(const std::vector<std::string>& sprites, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(index)] : none;
}

// Where a link line to the piece ends: its first link anchor, else the piece itself.
engine::Vector3 FirstLinkPosition(const GamePieceObject& piece) {
    // The anchor list is empty until _PrepLinks has run, and its first entry is null when the
    // template gives no centre anchor; both cases fall back to the piece's own transform.
    const auto anchors = piece.GetLinkPositions();
    if (!anchors.empty() && anchors.front()) return anchors.front()->Position();
    return piece.GetTransform()->Position();
}

}  // namespace

// A tower wired in the template is kept; the object is searched only when that reference is empty.
// The merge hint starts hidden until ShowMergeIndication.
void GamePieceObject::OnWake() {
    if (!_tower) _tower = GetComponent<PieceTower>();
    if (engine::SceneObject* hint = _mergeIndicator.Get()) hint->SetActive(false);
}

// ---- set-up ----

void GamePieceObject::InitGamePiece(std::shared_ptr<GamePieceData> gamePieceData, PlacementSystem* placementSystem) {
    // Board, data and layout are stored before anything else, since _PrepLinks reads the layout
    // and the tower's Setup receives this piece and may query it.
    _placementSystem = placementSystem;
    _gamePieceData = std::move(gamePieceData);
    _layout = _gamePieceData ? _gamePieceData->Layout : GamePieceLayoutSlot::None;
    _PrepLinks();
    PieceTower* tower = GetTower();
    if (tower) {
        tower->SetData(_gamePieceData);
        tower->Setup(*this);
    }
    // Runs with or without a tower, because the sprites and position nodes belong to the piece.
    // With a tower it has to follow SetData and Setup, as PieceTower's set-up order asks.
    SetLevel(0);
    // The kind flags are cached once here, so UpdateModifiers does nothing before this point. A
    // weapon is not marked as a linked tower even if it offers a linked support side, and only
    // weapons can be ranged.
    _isWeapon = tower && tower->IsWeapon();
    _isLinkedTower = tower && !_isWeapon && tower->AsLinkedSupport() != nullptr;
    _isRanged = _isWeapon && tower->IsRangedWeapon();
    // Raised last, so that listeners find the level, sprites and kind flags already in place.
    _onCreate.Raise();
}

// Nine is the most anchors _PrepLinks can push: the centre plus the eight flags of
// LinkAnchorOfFlag.
GamePieceObject::GamePieceObject() {
    _layoutLinkPositions.reserve(LinkPositionCount);
    _cells.reserve(LinkPositionCount);
}

// Rebuilds the anchors of the covered cells from the layout. Top and Right together, for example,
// give template anchors 0, 2 and 5: the centre first, then the flags in table order. Clearing
// first lets a second InitGamePiece start afresh.
void GamePieceObject::_PrepLinks() {
    _layoutLinkPositions.clear();
    auto anchor = [this](std::size_t index) {
        // A template with too few anchors yields an empty reference instead of a skipped entry, so
        // the list keeps one entry for each covered cell.
        return index < _linkPositions.size() ? _linkPositions[index] : engine::Ref<engine::Transform>();
    };
    _layoutLinkPositions.push_back(anchor(0));
    for (const auto& [flag, index] : LinkAnchorOfFlag) {
        if (EnumFlagsHelper::ContainsFlag(_layout, flag)) _layoutLinkPositions.push_back(anchor(index));
    }
}

// The tower takes the level even when the piece has no design data; only the sprites and the
// position nodes depend on the data.
void GamePieceObject::SetLevel(int level) {
    _level = level;
    if (PieceTower* tower = GetTower()) tower->SetLevel(level);
    if (!_gamePieceData) return;
    if (engine::SpriteRenderer* icon = _spriteRendererIcon.Get()) {
        const std::string& sprite = SpriteAt(_gamePieceData->LevelSprites, level);
        // A level without a sprite of its own keeps the one already shown, so a short sprite list
        // does not blank the piece.
        if (!sprite.empty()) icon->sprite = sprite;
    }
    if (engine::SpriteRenderer* background = _spriteRendererBackground.Get()) {
        const std::string& sprite = SpriteAt(_gamePieceData->BackgroundSprites, level);
        if (!sprite.empty()) background->sprite = sprite;
    }
    // Passing this check also proves the list is not empty, which front() below relies on.
    if (level < 0 || level >= static_cast<int>(_positionLevels.size())) return;
    engine::Transform* levelNode = _positionLevels[static_cast<std::size_t>(level)].Get();
    engine::Transform* firstNode = _positionLevels.front().Get();
    engine::Transform* holder = GetHolderPosition();
    engine::Transform* base = _positionBase.Get();
    if (!levelNode || !firstNode || !holder || !base) return;
    // The holder moves by the level node's distance from the first node, plus the design offset.
    // With heights of 1 for the first node, 3 for this level and 0.5 for the offset, the holder
    // goes to 2.5 and the base to 3.5. The base line reads the holder's new position, so the
    // holder must be set first.
    holder->SetLocalPosition(levelNode->LocalPosition() - firstNode->LocalPosition() + _gamePieceData->HolderBaseOffset);
    base->SetLocalPosition(firstNode->LocalPosition() + holder->LocalPosition());
}

// The hero flag is set even when the data passed is none, so readers of GetHeroData can't take the
// flag as proof of data.
void GamePieceObject::SetHeroStatus(std::shared_ptr<CharacterData> heroData) {
    _heroData = std::move(heroData);
    _isHeroTower = true;
}

void GamePieceObject::SetCenterCell(CellBehaviour* cell) { _centerCell = cell; }

void GamePieceObject::SetSortingOrder(int sortingOrder) {
    if (engine::DrawOrderGroup* group = _sortingGroup.Get()) group->SetSortingOrder(sortingOrder);
}

// ---- queries ----

PieceTower* GamePieceObject::GetTower() const { return _tower.Get(); }
engine::Transform* GamePieceObject::GetRotationBase() const { return _rotationBase.Get(); }

engine::Transform* GamePieceObject::GetPosition(int level) const {
    if (level < 0 || level >= static_cast<int>(_positionLevels.size())) return nullptr;
    return _positionLevels[static_cast<std::size_t>(level)].Get();
}

engine::Transform* GamePieceObject::GetPositionBase() const { return _positionBase.Get(); }

engine::Transform* GamePieceObject::GetHolderPosition() const {
    const engine::Transform* base = _positionBase.Get();
    return base ? base->Parent() : nullptr;
}

// Missing anchors stay in the result as null, which keeps its indexes in step with
// _layoutLinkPositions; callers have to test each entry.
std::vector<engine::Transform*> GamePieceObject::GetLinkPositions() const {
    std::vector<engine::Transform*> anchors;
    anchors.reserve(_layoutLinkPositions.size());
    for (const auto& anchor : _layoutLinkPositions) anchors.push_back(anchor.Get());
    return anchors;
}

CellBehaviour* GamePieceObject::GetCenterCell() const { return _centerCell.Get(); }

// Destroyed cells are left out, so the result can be shorter than _cells and its entries need no
// null test.
std::vector<CellBehaviour*> GamePieceObject::GetCells() const {
    std::vector<CellBehaviour*> cells;
    cells.reserve(_cells.size());
    for (const auto& cell : _cells) {
        if (CellBehaviour* live = cell.Get()) cells.push_back(live);
    }
    return cells;
}

PlacementSystem* GamePieceObject::GetPlacementSystem() const { return _placementSystem.Get(); }

const std::string& GamePieceObject::GetGamePieceType() const {
    static const std::string none;
    return _gamePieceData ? _gamePieceData->Id : none;
}

int GamePieceObject::GetMaxLevel() const {
    // Without data, or with an empty stats list, the answer is 1; five rows give 5.
    return _gamePieceData ? std::max(1, static_cast<int>(_gamePieceData->Stats.size())) : 1;
}

bool GamePieceObject::IsContainsFlag(CardsParameters flag) const {
    return _gamePieceData && EnumFlagsHelper::ContainsFlag(_gamePieceData->UpgradeParameters, flag);
}

SpriteFillController* GamePieceObject::GetFireRateFillImage() const { return _fireRateFill.Get(); }

std::tuple<engine::SceneObject*, engine::SceneObject*, engine::SceneObject*> GamePieceObject::GetIndicatorObjects() const {
    return {_arcIndicator.Get(), _boostIndicator.Get(), _watchtowerIndicator.Get()};
}

DragGamePieceObject* GamePieceObject::GetDragObject() const { return _dragObject.Get(); }

LinkedSupportLink* GamePieceObject::GetLinkedSupport() const {
    PieceTower* tower = GetTower();
    return tower ? tower->AsLinkedSupport() : nullptr;
}

// ---- cells ----

void GamePieceObject::ClearCells() {
    // Once the list is empty, _CollectNeighbourPieces finds nothing, so the piece has no supports
    // or link partners until AddCell fills it again.
    for (const auto& cell : _cells) {
        if (CellBehaviour* live = cell.Get()) live->ClearGamePiece(this);
    }
    _cells.clear();
}

void GamePieceObject::AddCell(CellBehaviour* cellBehaviour, bool playSound) {
    if (!cellBehaviour) {
        // Only the list is emptied here: unlike in ClearCells, the cells themselves are not told.
        _cells.clear();
        return;
    }
    // No check for duplicates: a cell added twice is listed twice, and its neighbours are then
    // counted twice.
    _cells.emplace_back(cellBehaviour);
    // The deploy sound is played from here only while the gameplay effects switch is off, whatever
    // the caller asks.
    if (playSound && !ABShortcuts::GameplayEffectsOn()) PlayDeployAudio();
}

// ---- drag ----

void GamePieceObject::_ArmDrag(bool heroShopSprite) {
    PieceTower* tower = GetTower();
    // With data, the conditional copies the whole sprite list into a temporary. Keeping the result
    // as a string, not a reference, matters: the temporary dies at the end of this statement.
    std::string icon = SpriteAt(_gamePieceData ? _gamePieceData->LevelSprites : std::vector<std::string>{}, _level);
    std::string background =
        SpriteAt(_gamePieceData ? _gamePieceData->BackgroundSprites : std::vector<std::string>{}, _level);
    int level = _level;
    float range = 0.0f;
    // An ultimate piece reports its range whether or not it is a ranged weapon, and passes
    // UltimateDragLevel, 3, instead of its merge level. As a hero it keeps its level icon but
    // loses the background.
    if (_isUltimateTower) {
        if (tower) tower->ResetTarget();
        if (_isHeroTower) background.clear();
        if (tower) range = tower->GetRange();
        level = UltimateDragLevel;
    } else {
        // An ordinary hero is dragged with its shop sprite and no background.
        if (_isHeroTower && heroShopSprite) {
            icon = _gamePieceData ? _gamePieceData->ShopSprite : std::string();
            background.clear();
        }
        if (_isRanged && tower) {
            tower->ResetTarget();
            range = tower->GetRange();
        }
    }
    // Without a drag control the visual is not armed, yet the drag event below is still raised.
    if (BoardLinks::IDragControl* drag = BoardLinks::DragControl()) {
        drag->SetDrag(icon, background, _dragObject.Get(), level, range, _layout);
    }
    _onDrag.Raise();
}

void GamePieceObject::InitDrag() { _ArmDrag(true); }

// ---- support bonuses and link groups ----

std::vector<GamePieceObject*> GamePieceObject::_CollectNeighbourPieces() const {
    // A neighbour is listed once for each side it touches: one lying along two covered cells
    // appears twice. The piece itself is filtered out, since the cells of a larger footprint
    // neighbour each other.
    std::vector<GamePieceObject*> pieces;
    for (const auto& cell : _cells) {
        const CellBehaviour* live = cell.Get();
        if (!live) continue;
        for (GamePieceObject* piece : live->GetGamePieceNeighbors()) {
            if (piece != this) pieces.push_back(piece);
        }
    }
    return pieces;
}

std::vector<engine::Ref<LinkedSupportLink>> GamePieceObject::_CollectSupportTowers() const {
    std::vector<engine::Ref<LinkedSupportLink>> supports;
    // Duplicates pass through on purpose, because a weapon gets one bonus for each touching side.
    for (GamePieceObject* piece : _CollectNeighbourPieces()) {
        if (LinkedSupportLink* link = piece->GetLinkedSupport()) supports.emplace_back(link);
    }
    return supports;
}

void GamePieceObject::UpdateModifiers() {
    if (!_isWeapon) return;
    // The full list is handed over each time, even when empty, so a weapon also learns that its
    // last support has gone.
    if (PieceTower* tower = GetTower()) tower->UpdateSupportTowers(_CollectSupportTowers());
}

void GamePieceObject::ResetLinkedGroup() {
    // CheckLinks passes on whatever id it finds, so old ids have to be reset before groups are
    // worked out anew, or they would spread to the neighbours.
    if (LinkedSupportLink* own = GetLinkedSupport()) own->SetLinkedGroupId(-1);
}

void GamePieceObject::ResetLinks() {
    if (LinkedSupportLink* own = GetLinkedSupport()) own->ResetLinks();
}

// Joins this piece to neighbouring supports of the same design. If it has no group and meets a
// neighbour in group 4, it takes 4 and hands it to the matching neighbours later in the list. A
// matching neighbour met while both are still without a group is passed over, and can take the id
// when its own CheckLinks runs.
void GamePieceObject::CheckLinks() {
    LinkedSupportLink* own = GetLinkedSupport();
    if (!own) return;
    own->ResetLinks();
    bool linked = false;
    for (GamePieceObject* piece : _CollectNeighbourPieces()) {
        LinkedSupportLink* other = piece->GetLinkedSupport();
        if (!other || other->GetDesignId() != own->GetDesignId()) continue;
        if (own->GetLinkedGroupId() != -1) {
            other->SetLinkedGroupId(own->GetLinkedGroupId());
            // The tower that receives the id draws the line: here the neighbour draws to this
            // piece, in the branch below this piece draws to the neighbour.
            other->SetLink(FirstLinkPosition(*this));
            linked = true;
        } else if (other->GetLinkedGroupId() != -1) {
            own->SetLinkedGroupId(other->GetLinkedGroupId());
            own->SetLink(FirstLinkPosition(*piece));
            linked = true;
        }
    }
    if (!linked) {
        PlacementSystem* board = _placementSystem.Get();
        // Reached when no id was shared, even if the piece already had one: it then starts a group
        // of its own, numbered by the board, or 0 without a board.
        own->SetLinkedGroupId(board ? board->GetNewGroupId() : 0);
    }
}

// Needs the group ids settled first, since members are recognised by equal ids and two pieces
// still at -1 would match. The sums cover the other members only; this piece counts just in n. The
// list should name each piece once, as a repeat raises both n and the sums.
void GamePieceObject::CalculateValue(const std::vector<GamePieceObject*>& supportTowers) {
    LinkedSupportLink* own = GetLinkedSupport();
    if (!own) return;
    int n = 1;
    float damage = 0.0f;
    float rate = 0.0f;
    float range = 0.0f;
    for (GamePieceObject* piece : supportTowers) {
        if (!piece || piece == this) continue;
        const LinkedSupportLink* other = piece->GetLinkedSupport();
        if (!other || other->GetLinkedGroupId() != own->GetLinkedGroupId()) continue;
        ++n;
        damage += other->DamagePer();
        rate += other->RatePer();
        range += other->RangePer();
    }
    // Each member beyond the first adds to a positive sum only.
    const auto bonus = static_cast<float>(n * (n - 1));
    // With two other members giving 10 damage each and no rate, n is 3 and the bonus 6: damage
    // becomes 26 while rate stays 0. A piece alone has n = 1, hence no bonus.
    own->SetGroupValues(damage > 0.0f ? damage + bonus : damage, rate > 0.0f ? rate + bonus : rate,
                        range > 0.0f ? range + bonus : range);
}

std::array<float, 4> GamePieceObject::GetWeaponParameters(const GamePieceData& data) {
    // Also guards the read of Stats[0] below.
    if (data.Stats.empty()) return {0.0f, 0.0f, 0.0f, 1.0f};
    // A negative stored level is read as 0, the first meta level.
    const int metaLevel = std::max(0, GameData::GetWeaponLevel(data.GetMetaId()));
    const float range = data.IsWeapon ? data.GetRange(metaLevel, 0) : 0.0f;
    return {data.GetDamage(metaLevel, 0), data.Stats[0].FireRate, range, 1.0f};
}

// ---- effects ----

void GamePieceObject::_PlaySfx(const std::string& clip) const {
    // The side flag is read at each play, so SetAiGamePiece affects later sounds without further
    // set-up.
    if (clip.empty()) return;
    Audio::AudioManager::PlaySfx(std::string_view(clip), std::string_view(_aiGamePiece ? AiAudioSource : ""));
}

void GamePieceObject::PlayDeployAudio() { _PlaySfx(_deployAudioClip); }

void GamePieceObject::PlayPickedCardEffect() {
    // A missing clip ends only _PlaySfx, so the card effect event is raised even for a silent
    // piece.
    _PlaySfx(_cardEffectAudioClip);
    _onCardEffectsTower.Raise();
}

void GamePieceObject::ShowMergeIndication() {
    if (engine::SceneObject* hint = _mergeIndicator.Get()) hint->SetActive(true);
}

void GamePieceObject::HideMergeIndication() {
    if (engine::SceneObject* hint = _mergeIndicator.Get()) hint->SetActive(false);
}

// Binds the scene values and events to their template names; a new one has to be added here too.
// Run-time state such as the level, layout and cells is absent, as it comes from InitGamePiece,
// the setters and AddCell.
ENGINE_TEMPLATE_FIELDS(GamePieceObject, fields) {
    fields.Add("_linkPositions", &GamePieceObject::_linkPositions)
        .Add("_spriteRendererBackground", &GamePieceObject::_spriteRendererBackground)
        .Add("_spriteRendererIcon", &GamePieceObject::_spriteRendererIcon)
        .Add("_fireRateFill", &GamePieceObject::_fireRateFill)
        .Add("_arcIndicator", &GamePieceObject::_arcIndicator)
        .Add("_boostIndicator", &GamePieceObject::_boostIndicator)
        .Add("_watchtowerIndicator", &GamePieceObject::_watchtowerIndicator)
        .Add("_sortingGroup", &GamePieceObject::_sortingGroup)
        .Add("_dragObject", &GamePieceObject::_dragObject)
        .Add("_mergeIndicator", &GamePieceObject::_mergeIndicator)
        .Add("_rotationBase", &GamePieceObject::_rotationBase)
        .Add("_positionBase", &GamePieceObject::_positionBase)
        .Add("_positionLevels", &GamePieceObject::_positionLevels)
        .Add("_tower", &GamePieceObject::_tower)
        .Add("_deployAudioClip", &GamePieceObject::_deployAudioClip)
        .Add("_cardEffectAudioClip", &GamePieceObject::_cardEffectAudioClip)
        .AddEvent("_onCreate", &GamePieceObject::_onCreate)
        .AddEvent("_onMerge", &GamePieceObject::_onMerge)
        .AddEvent("_onDrag", &GamePieceObject::_onDrag)
        .AddEvent("_onDrop", &GamePieceObject::_onDrop)
        .AddEvent("_onCardEffectsTower", &GamePieceObject::_onCardEffectsTower);
}
