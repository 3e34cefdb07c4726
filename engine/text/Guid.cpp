// GUID texts over libuuid.
#include "engine/text/Guid.h"

#include <uuid/uuid.h>

namespace engine {

// Produces random GUID texts through libuuid and checks texts character by character without it;
// the functions share no state.
std::string Guid::NewGuid() {
    uuid_t id;
    uuid_generate_random(id);
    // libuuid writes 36 characters and a terminating zero, which the returned string leaves out.
    char text[37];
    uuid_unparse_lower(id, text);
    return std::string(text, 36);
}

std::string Guid::Empty() { return "00000000-0000-0000-0000-000000000000"; }

bool Guid::IsValid(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Hyphens stand between the groups of 8-4-4-4-12 digits.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') {
                return false;
            }
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
