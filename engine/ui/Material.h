// Material: a shader named by its asset path and its float and vector parameters by name
// (a per-instance copy where an element needs its own values, e.g. a cover's cut-out).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Material {
public:
    // The shader of the greyed-out look of locked items; the SDL back end draws an image
    // that wears it in the grey of each colour's brightness.
    static constexpr std::string_view GrayscaleShader = "Sprites/Grayscale";

    Material() = default;
    explicit Material(std::string shaderName) : _shader(std::move(shaderName)) {}

    // Ids for parameter names, computed once by callers that set them often.
    static int PropertyToId(std::string_view name);

    const std::string& ShaderName() const { return _shader; }
    void SetShaderName(std::string name) { _shader = std::move(name); }

    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToId(name)); }
    bool HasProperty(int id) const;
    void SetFloat(std::string_view name, float value) { _Set(PropertyToId(name), name, Vector4(value, 0, 0, 0)); }
    void SetFloat(int id, float value) { _Set(id, {}, Vector4(value, 0, 0, 0)); }
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    float GetFloat(int id) const;  // 0 when not set
    void SetVector(std::string_view name, const Vector4& value) { _Set(PropertyToId(name), name, value); }
    void SetVector(int id, const Vector4& value) { _Set(id, {}, value); }
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToId(name)); }
    Vector4 GetVector(int id) const;  // zero when not set
    void SetColor(std::string_view name, const Color& value) { SetVector(name, value.ToVector4()); }
    Color GetColor(std::string_view name) const { return Color::FromVector4(GetVector(name)); }

    struct Property {
        int id = 0;
        std::string name;  // empty when it was only ever set by id
        Vector4 value{0.0f};
    };
    const std::vector<Property>& Properties() const { return _properties; }

private:
    void _Set(int id, std::string_view name, const Vector4& value);

    std::string _shader;
    std::vector<Property> _properties;
};

}  // namespace engine
