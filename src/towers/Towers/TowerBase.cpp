// The tower's set-up order (data, piece, level) and its pause flags.
#include "src/towers/Towers/TowerBase.h"

#include "engine/core/Transform.h"
#include "engine/templates/TemplateTypes.h"
#include "src/board/Pieces/GamePieceObject.h"
#include "src/gamedata/Design/Pieces/GamePieceData.h"
#include "src/gamedata/Progress/GameData.h"

// Guards each RefreshData call in this class, so overrides may index Data->Stats by Level. With
// three rows, levels 0 to 2 pass.
bool TowerBase::_HasStatsRow() const {
    return Data && Level >= 0 && Level < static_cast<int>(Data->Stats.size());
}

void TowerBase::SetData(std::shared_ptr<GamePieceData> data) {
    Data = std::move(data);
    if (_HasStatsRow()) RefreshData();
}

// The cached base point belongs to the previous piece and is cleared first. Meta level and side
// are set before the refresh because overrides read _metaLevel; an earlier OverrideMetaLevel is
// replaced here.
void TowerBase::Setup(GamePieceObject& piece) {
    _gamePieceObject = &piece;
    _basePoint = nullptr;
    _metaLevel = Data ? GameData::GetWeaponLevel(Data->GetMetaId()) : 0;
    _isAiTower = piece.IsAiGamePiece();
    if (_HasStatsRow()) RefreshData();
}

// A level without a stats row is still stored, but the values of the last refresh remain.
void TowerBase::SetLevel(int level) {
    Level = level;
    if (_HasStatsRow()) RefreshData();
}

void TowerBase::SetPause(bool isPaused) {
    _isPaused = isPaused;
    if (isPaused) OnWeaponPaused();
}

std::vector<engine::Transform*> TowerBase::GetLinkPositions() const {
    const GamePieceObject* piece = _gamePieceObject.Get();
    return piece ? piece->GetLinkPositions() : std::vector<engine::Transform*>{};
}

engine::Vector3 TowerBase::GetBasePosition() const {
    // Looked up on first use and then cached, hence the mutable field.
    if (!_basePoint) {
        if (const GamePieceObject* piece = _gamePieceObject.Get()) _basePoint = piece->GetPositionBase();
    }
    if (const engine::Transform* base = _basePoint.Get()) return base->Position();
    return GetTransform()->Position();
}

ENGINE_TEMPLATE_FIELDS(TowerBase, fields) {}
