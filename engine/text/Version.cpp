// Parsing and comparison of dotted version texts.
#include "engine/text/Version.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Builds versions from components, reads them from dotted text, orders them and writes them back.
// The constructors with components share one check that refuses negatives, because -1 is kept to
// mark an absent component. Parsing reports bad text as an empty optional, and comparing texts
// parses both before using the class's own ordering.
void RequireNonNegative(std::initializer_list<int> parts) {
    for (const int part : parts) {
        if (part < 0) {
            throw std::out_of_range("Version: components cannot be negative");
        }
    }
}

}  // namespace

Version::Version(int major, int minor) : _major(major), _minor(minor) { RequireNonNegative({major, minor}); }

Version::Version(int major, int minor, int build) : _major(major), _minor(minor), _build(build) {
    RequireNonNegative({major, minor, build});
}

Version::Version(int major, int minor, int build, int revision)
    : _major(major), _minor(minor), _build(build), _revision(revision) {
    RequireNonNegative({major, minor, build, revision});
}

std::optional<Version> Version::TryParse(std::string_view text) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        int value = 0;
        // This test comes first because from_chars would accept a minus sign and would stop
        // quietly at the "a" of "3a". The empty check rejects "1..2".
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        if (result.ec != std::errc()) {
            return std::nullopt;  // too large for an int
        }
        parts.push_back(value);
        // Stops at the fifth component instead of reading the rest of a long text.
        if (parts.size() > 4) {
            return std::nullopt;
        }
        if (dot == std::string_view::npos) {
            break;
        }
        // After a trailing dot, start equals the text's length, so the next part is empty and
        // "1.2." fails.
        start = dot + 1;
    }
    switch (parts.size()) {
        case 2: return Version(parts[0], parts[1]);
        case 3: return Version(parts[0], parts[1], parts[2]);
        case 4: return Version(parts[0], parts[1], parts[2], parts[3]);
        default: return std::nullopt;
    }
}

int Version::Compare(std::string_view a, std::string_view b) {
    const auto left = TryParse(a);
    const auto right = TryParse(b);
    if (!left || !right) {
        return left ? 1 : right ? -1 : 0;
    }
    // Components compare as numbers, not characters: "1.10" against "1.9" gives 1.
    const auto order = *left <=> *right;
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::string Version::ToString() const {
    std::string text = std::to_string(_major) + "." + std::to_string(_minor);
    if (_build >= 0) {
        text += "." + std::to_string(_build);
        if (_revision >= 0) {
            text += "." + std::to_string(_revision);
        }
    }
    return text;
}

}  // namespace engine
