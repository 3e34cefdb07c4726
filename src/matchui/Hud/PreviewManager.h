// PreviewManager: shows the selected stage's board in the menu's stage-preview scene, its
// cells in one colour, without its background and path arrows, and follows the selection;
// CellPreviewController: the cell colour it sets.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class CellPreviewController : public engine::Component {
public:
    void SetColor(const engine::Color& color);

    engine::Ref<engine::SpriteRenderer> _spriteRenderer;  // its own when unset
};

class PreviewManager : public engine::Component {
public:
    static constexpr const char* BackgroundName = "Background";

    // Stages past the list repeat it from skipInLoop on; -1 without stages.
    static int PreviewStageIndex(int selected, int stageCount, int skipInLoop);

    engine::SceneObject* ShownBoard() const { return _currentlevel.Get(); }

    void OnWake() override;
    void Update() override;

    engine::Color _cellsColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    friend struct engine::TemplateFieldsOf<PreviewManager>;
    void _Show();

    engine::Ref<engine::SceneObject> _currentlevel;
    int _currentLevelIndex = -1;
};
