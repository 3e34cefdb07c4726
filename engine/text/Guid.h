// GUID texts: new random identifiers as 36-character lower-case texts, and their validation.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Guid {
public:
    // A random (version 4) GUID, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower case.
    static std::string NewGuid();
    // "00000000-0000-0000-0000-000000000000".
    static std::string Empty();
    // True for the 36-character hyphenated form, hex digits of either case.
    static bool IsValid(std::string_view text);
};

}  // namespace engine
