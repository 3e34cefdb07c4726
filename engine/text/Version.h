// Dotted version numbers ("1.2", "1.2.3", "1.2.3.4") and the comparison of version texts.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Version {
public:
    Version() = default;
    Version(int major, int minor);
    Version(int major, int minor, int build);
    Version(int major, int minor, int build, int revision);

    // Two to four components, each digits only and at most 2147483647; anything else fails.
    static std::optional<Version> TryParse(std::string_view text);
    // -1, 0 or 1. A text that does not parse is older than every version; two such texts are equal.
    static int Compare(std::string_view a, std::string_view b);

    int Major() const { return _major; }
    int Minor() const { return _minor; }
    int Build() const { return _build; }        // -1 when absent
    int Revision() const { return _revision; }  // -1 when absent

    // The components given, joined by dots.
    std::string ToString() const;

    // Component by component; an absent component is older than any present one, so 1.2 < 1.2.0.
    auto operator<=>(const Version&) const = default;

private:
    int _major = 0;
    int _minor = 0;
    int _build = -1;
    int _revision = -1;
};

}  // namespace engine
