// BetterRandom: the game's random operations, each a thin and exactly defined layer over the
// engine's one global generator (engine::Random). It keeps no state of its own.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

// Main thread only: the generator is shared by the whole game. Containers are anything with
// std::size and operator[] (vectors, arrays, spans); the pointer forms treat a missing
// container as empty.
class BetterRandom {
public:
    template <class Container>
    using ElementOf = std::remove_cvref_t<decltype(std::declval<const Container&>()[0])>;

    // min <= r < max.
    static int Range(int min, int max);
    // Both ends included.
    static float Range(float min, float max);
    // Each component drawn between the matching components, in component order.
    static engine::Vector2 Range(const engine::Vector2& min, const engine::Vector2& max);
    static engine::Vector3 Range(const engine::Vector3& min, const engine::Vector3& max);
    static engine::Vector4 Range(const engine::Vector4& min, const engine::Vector4& max);
    static engine::Color Range(const engine::Color& min, const engine::Color& max);
    // Each Euler angle (z, then x, then y, in [0, 360)) drawn between the matching angles.
    static engine::Quaternion Range(const engine::Quaternion& min, const engine::Quaternion& max);

    // [0, 1], both ends included.
    static float Next();
    static bool Bool();
    // 0 or below is (almost) never, 1 or above always.
    static bool Chance(float chance);
    static engine::Quaternion Rotation();
    static engine::Vector2 InsideCircle(float radius = 1.0f);
    static engine::Vector3 InsideSphere(float radius = 1.0f);
    static engine::Vector3 OnSphere(float radius = 1.0f);

    // A colour drawn in hue, saturation and value, then alpha; unnamed ranges are 0 to 1, alpha 1.
    static engine::Color Color();
    static engine::Color Color(float hueMin, float hueMax);
    static engine::Color Color(float hueMin, float hueMax, float saturationMin, float saturationMax);
    static engine::Color Color(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                               float valueMax);
    static engine::Color Color(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                               float valueMax, float alphaMin, float alphaMax);

    // Seeds the global generator; the game never calls it.
    static void SetSeed(int seed);

    // An index drawn in proportion to the weights; 0 when none qualifies (all weights 0, no
    // weights, or a draw equal to the total).
    static int Weights(std::span<const float> weights);
    static int Weights(std::initializer_list<float> weights) { return Weights(std::span<const float>(weights)); }

    // Indices into a container of the given length; without duplicates and with count below
    // the length, in random order.
    static std::vector<int> RandomIndices(int arrayLength, int count, bool allowDuplicates);

    // The element at a uniform index; the type's empty value for an empty or missing container.
    template <class Container>
    static ElementOf<Container> RandomElement(const Container& container);
    template <class Container>
    static ElementOf<Container> RandomElement(const Container* container);

    // The element at Weights(weights); the weights must have one entry per element
    // (std::out_of_range when the drawn index has no element).
    template <class Container>
    static ElementOf<Container> WeightedElement(const Container& elements, std::span<const float> weights);

    template <class Container>
    static std::vector<ElementOf<Container>> RandomElements(const Container& container, int count,
                                                            bool allowDuplicates);
    template <class Container>
    static std::vector<ElementOf<Container>> RandomElements(const Container* container, int count,
                                                            bool allowDuplicates);

    // Without duplicates the picks are in draw order and each drawn entry leaves the draw
    // (std::out_of_range when the weights run out before the elements).
    template <class Container>
    static std::vector<ElementOf<Container>> RandomElementsWeighted(const Container& container,
                                                                    std::span<const float> weights, int count,
                                                                    bool allowDuplicates);
    template <class Container>
    static std::vector<ElementOf<Container>> RandomElementsWeighted(const Container* container,
                                                                    std::span<const float> weights, int count,
                                                                    bool allowDuplicates);

    // Fisher-Yates from the top, in place.
    template <class Container>
    static void ShuffleArray(Container& array);
    template <class Container>
    static void ShuffleList(Container& list) {
        ShuffleArray(list);
    }

private:
    template <class Container>
    static int _Count(const Container& container) {
        return static_cast<int>(std::size(container));
    }
};

template <class Container>
BetterRandom::ElementOf<Container> BetterRandom::RandomElement(const Container& container) {
    const int count = _Count(container);
    if (count == 0) return {};
    return container[static_cast<std::size_t>(Range(0, count))];
}

template <class Container>
BetterRandom::ElementOf<Container> BetterRandom::RandomElement(const Container* container) {
    if (!container) return {};
    return RandomElement(*container);
}

template <class Container>
BetterRandom::ElementOf<Container> BetterRandom::WeightedElement(const Container& elements,
                                                                 std::span<const float> weights) {
    const int index = Weights(weights);
    if (index >= _Count(elements)) throw std::out_of_range("WeightedElement: no element for the drawn weight");
    return elements[static_cast<std::size_t>(index)];
}

template <class Container>
std::vector<BetterRandom::ElementOf<Container>> BetterRandom::RandomElements(const Container& container, int count,
                                                                             bool allowDuplicates) {
    std::vector<ElementOf<Container>> result;
    const int size = _Count(container);
    if (size == 0 || count <= 0) return result;
    if (allowDuplicates) {
        result.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) result.push_back(RandomElement(container));
        return result;
    }
    result.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) result.push_back(container[static_cast<std::size_t>(i)]);
    if (count >= size) return result;
    ShuffleArray(result);
    result.resize(static_cast<std::size_t>(count));
    return result;
}

template <class Container>
std::vector<BetterRandom::ElementOf<Container>> BetterRandom::RandomElements(const Container* container, int count,
                                                                             bool allowDuplicates) {
    if (!container) return {};
    return RandomElements(*container, count, allowDuplicates);
}

template <class Container>
std::vector<BetterRandom::ElementOf<Container>> BetterRandom::RandomElementsWeighted(const Container& container,
                                                                                     std::span<const float> weights,
                                                                                     int count,
                                                                                     bool allowDuplicates) {
    std::vector<ElementOf<Container>> result;
    const int size = _Count(container);
    if (size == 0 || count <= 0) return result;
    if (allowDuplicates) {
        result.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) result.push_back(WeightedElement(container, weights));
        return result;
    }
    std::vector<ElementOf<Container>> elements;
    elements.reserve(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) elements.push_back(container[static_cast<std::size_t>(i)]);
    if (count >= size) return elements;
    std::vector<float> remaining(weights.begin(), weights.end());
    result.reserve(static_cast<std::size_t>(count));
    for (int pick = 0; pick < count; ++pick) {
        const auto index = static_cast<std::size_t>(Weights(remaining));
        if (index >= elements.size() || index >= remaining.size())
            throw std::out_of_range("RandomElementsWeighted: the weights must have one entry per element");
        result.push_back(std::move(elements[index]));
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(index));
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}

template <class Container>
std::vector<BetterRandom::ElementOf<Container>> BetterRandom::RandomElementsWeighted(const Container* container,
                                                                                     std::span<const float> weights,
                                                                                     int count,
                                                                                     bool allowDuplicates) {
    if (!container) return {};
    return RandomElementsWeighted(*container, weights, count, allowDuplicates);
}

template <class Container>
void BetterRandom::ShuffleArray(Container& array) {
    using std::swap;
    for (int n = _Count(array); n >= 2; --n) {
        const int j = Range(0, n);
        swap(array[static_cast<std::size_t>(n - 1)], array[static_cast<std::size_t>(j)]);
    }
}
