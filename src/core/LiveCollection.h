// What the live collections share: the two errors they raise themselves and the recovery of
// a stored value that cannot be read.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "src/core/BetterPrefs.h"

// Indexer read or Remove of a key the live dictionary does not hold.
class BetterPrefs::KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Live-list indexer with an index outside [0, Count).
class BetterPrefs::IndexOutOfRangeError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class BetterPrefs::LiveCollection {
public:
    // Where an unreadable stored value is kept: the record key with this suffix, and from the
    // second occurrence on the suffix, this separator and the occurrence's number (".unreadable.2").
    static constexpr std::string_view UnreadableSuffix = ".unreadable";
    static constexpr std::string_view UnreadableNumberSeparator = ".";

    // The message with "{0}" replaced by the argument.
    static std::string Format(std::string_view pattern, std::string_view argument);

    // A stored value that does not read (not written by us: a damaged file, a hand edit) must
    // neither stop the game nor vanish at the collection's first write: its text is copied
    // under recordKey + UnreadableSuffix (numbered when earlier copies are there, which are
    // never overwritten) and an error saying where is logged; the collection starts empty.
    static void SetAsideUnreadable(std::string_view key, const std::string& recordKey, const std::exception& error);
};
