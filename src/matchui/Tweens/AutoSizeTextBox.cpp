// Element sizes that follow their text.
#include "src/matchui/Tweens/AutoSizeTextBox.h"

#include "engine/core/ComponentType.h"
#include "engine/core/SceneObject.h"
#include "engine/templates/TemplateTypes.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/TextLabel.h"
#include "src/core/BetterTimer.h"

// Sizes elements from their text in two ways: one copies the label's preferred size on each
// update, the other multiplies a stored height by the line count. The second works on request:
// ResizeRect schedules _ResizeRect by the name under which RegisterMethods lists it.
void AutoSizeTextBox::Update() {
    auto* rect = GetComponent<engine::RectNode>();
    const auto* text = GetComponent<engine::TextLabel>();
    if (rect && text) rect->SetSizeDelta(text->PreferredSize());
}

void RichText_ResizeHelper::OnWake() {
    if (!_rect) _rect = GetComponent<engine::RectNode>();
    if (_rect) _size = _rect->SizeDelta();
}

void RichText_ResizeHelper::ResizeRect() {
    // The text lays out its lines in the frame it changes: measure a game frame later.
    CallLater(ResizeMethod, BetterTimer::DeltaTime());
}

void RichText_ResizeHelper::_ResizeRect() {
    if (!_rect || !_richText) return;
    // A stored size of 200 by 30 and three lines give 200 by 90. _size itself is not changed here,
    // so repeated calls do not compound.
    _rect->SetSizeDelta({_size.x, _size.y * static_cast<float>(_richText->LineCount())});
}

void RichText_ResizeHelper::RegisterMethods(engine::MethodTable& table) {
    table.Add(ResizeMethod, &RichText_ResizeHelper::_ResizeRect);
}

ENGINE_TEMPLATE_FIELDS(AutoSizeTextBox, fields) {}

ENGINE_TEMPLATE_FIELDS(RichText_ResizeHelper, fields) {
    fields.Add("_richText", &RichText_ResizeHelper::_richText).Add("_rect", &RichText_ResizeHelper::_rect);
}
