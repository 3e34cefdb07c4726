// ModifierAttribute and PrimaryAttribute: authoring markers on text fields of design data that
// hold a modifier or attribute id, read by the authoring tools' pickers; the game never does.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class ModifierAttribute {
public:
    enum class FilterTypes : std::int32_t {
        None = 0,
        Contains = 1,
        NotContains = 2,
        StartsWith = 3,
        NotStartsWith = 4,
        EndsWith = 5,
        NotEndsWith = 6,
    };

    explicit ModifierAttribute(bool fullName = false, bool allowNone = false,
                               FilterTypes filterType = FilterTypes::None, std::string filter = "")
        : FullName(fullName), AllowNone(allowNone), FilterType(filterType), Filter(std::move(filter)) {}

    bool FullName;
    bool AllowNone;
    FilterTypes FilterType;
    std::string Filter;
};

class PrimaryAttribute {
public:
    explicit PrimaryAttribute(bool fullName = false, bool allowNone = false)
        : FullName(fullName), AllowNone(allowNone) {}

    bool FullName;
    bool AllowNone;
};
