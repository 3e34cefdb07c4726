// Per-renderer drawing parameters: named float and vector values that one renderer carries
// apart from the others that share its look (a fill display's amount), read by the back end.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class ParameterBlock {
public:
    // The same ids as material parameters, so a name hashes once for both.
    static int PropertyToId(std::string_view name);

    bool HasProperty(std::string_view name) const { return HasProperty(PropertyToId(name)); }
    bool HasProperty(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    void SetFloat(int id, float value) { SetVector(id, Vector4(value, 0.0f, 0.0f, 0.0f)); }
    // 0 when not set.
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }
    float GetFloat(int id) const { return GetVector(id).x; }
    void SetVector(std::string_view name, const Vector4& value) { SetVector(PropertyToId(name), value); }
    void SetVector(int id, const Vector4& value);
    // Zero when not set.
    Vector4 GetVector(std::string_view name) const { return GetVector(PropertyToId(name)); }
    Vector4 GetVector(int id) const;
    bool IsEmpty() const { return _count == 0; }
    void Clear() {
        _count = 0;
        _more.clear();
    }

private:
    struct Entry {
        int id = 0;
        Vector4 value{0.0f};
    };
    // A fill display writes six: held in place, so that a renderer's first parameters and every
    // copy between a display and its renderer allocate nothing. More go to the overflow list.
    static constexpr int InPlace = 8;

    const Entry* _Find(int id) const;

    std::array<Entry, InPlace> _entries{};  // the first _count are set
    int _count = 0;
    std::vector<Entry> _more;  // a handful at most, so a short list beats a map
};

// The parameters a fill display writes on a sprite and the SDL back end reads to hide the
// unfilled part. Type: 0 none, 1 horizontal, 2 vertical, 3 radial. Direction: 0 fills
// towards the right or up (radial: clockwise from the top), 1 towards the left or down
// (radial: counter-clockwise). Amount: the filled share, 0 to 1. Size, draw mode and border
// describe the sprite as drawn (x, y, 0, 0 / 1 sliced, 0 simple / the four borders as
// shares); vector sprites scale cleanly and are never sliced, so the back end reads only
// the first three.
namespace FillParameters {
inline constexpr std::string_view Type = "_FillType";
inline constexpr std::string_view Direction = "_FillDirection";
inline constexpr std::string_view Amount = "_FillAmount";
inline constexpr std::string_view SpriteSize = "_SpriteSize";
inline constexpr std::string_view DrawMode = "_DrawMode";
inline constexpr std::string_view Border = "_Border";
}  // namespace FillParameters

}  // namespace engine
