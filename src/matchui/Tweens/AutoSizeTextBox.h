// AutoSizeTextBox: keeps its element at its text's preferred size every frame;
// RichText_ResizeHelper: on request, and a game frame later, makes its element as tall as its
// text's lines (its height at creation per line).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class MethodTable;
class RectNode;
class TextLabel;
template <class T>
struct TemplateFieldsOf;
}  // namespace engine

class AutoSizeTextBox : public engine::Component {
public:
    void Update() override;
};

class RichText_ResizeHelper : public engine::Component {
public:
    static constexpr const char* ResizeMethod = "_ResizeRect";

    void ResizeRect();
    void OnWake() override;
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<engine::TextLabel> _richText;
    engine::Ref<engine::RectNode> _rect;

private:
    friend struct engine::TemplateFieldsOf<RichText_ResizeHelper>;
    void _ResizeRect();

    engine::Vector2 _size{0.0f};
};
