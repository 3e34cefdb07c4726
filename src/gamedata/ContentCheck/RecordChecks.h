// The content checks every design-data record gets, whatever its type: members the record does
// not have (a misspelt name is otherwise ignored), a missing id, an id that two files of one
// type share, and sprites named that the pack does not hold.
#pragma once

#include <string_view>

#include "src/gamedata/ContentCheck/ContentCheck.h"

struct ContentRecordRules {
    // Where a record has this member, a file that gives the record must give it: the game
    // finds assets and list entries by it.
    static constexpr std::string_view RequiredMember = "Id";
    // A text that starts so names a sprite of content/Sprites ...
    static constexpr std::string_view SpritePrefix = "Sprites/";
    // ... and so does one below the icon folder in a member whose name has "Icon" in it.
    static constexpr std::string_view IconPrefix = "Icons/";
    static constexpr std::string_view IconMember = "Icon";
};

void CheckRecordContent(const ContentPack& pack, ContentReport& report);
