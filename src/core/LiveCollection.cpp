// The shared part of the live collections: message filling and the recovery of unreadable values.
#include "src/core/LiveCollection.h"

#include "engine/core/Console.h"
#include "engine/store/ProfileStore.h"

// Fills the first "{0}" of a message, leaving a pattern without one unchanged, and copies
// unreadable stored text to a free key before its collection can overwrite it. The collection
// empties itself; nothing here does that.
std::string BetterPrefs::LiveCollection::Format(std::string_view pattern, std::string_view argument) {
    std::string text(pattern);
    constexpr std::string_view placeholder = "{0}";
    if (auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), argument);
    return text;
}

void BetterPrefs::LiveCollection::SetAsideUnreadable(std::string_view key, const std::string& recordKey,
                                                    const std::exception& error) {
    const std::string firstKey = recordKey + std::string(UnreadableSuffix);
    std::string keptKey = firstKey;
    int occurrence = 1;
    // With "k.unreadable" and "k.unreadable.2" taken, this stops at "k.unreadable.3" with
    // occurrence 3.
    while (engine::ProfileStore::HasKey(keptKey))
        keptKey = firstKey + std::string(UnreadableNumberSeparator) + std::to_string(++occurrence);
    // The record itself stays in place, so loading it again before the collection writes sets
    // aside another copy.
    engine::ProfileStore::SetString(keptKey, engine::ProfileStore::GetString(recordKey, ""));
    std::string earlier;
    if (occurrence == 2) earlier = " (an earlier unreadable text stays under '" + firstKey + "')";
    // Occurrence 3 reports 2 earlier texts, under "k.unreadable" to "k.unreadable.2".
    if (occurrence > 2)
        earlier = " (" + std::to_string(occurrence - 1) + " earlier unreadable texts stay under '" + firstKey +
                  "' to '" + firstKey + std::string(UnreadableNumberSeparator) + std::to_string(occurrence - 1) + "')";
    engine::Console::Error("BetterPrefs: the stored value of the live collection '" + std::string(key) +
                            "' cannot be read and starts empty; its text is kept under '" + keptKey + "'" + earlier +
                            ". " + error.what());
}
