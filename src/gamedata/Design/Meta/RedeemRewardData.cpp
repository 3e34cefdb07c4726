// RedeemRewardData: the asset lookup and the gift-code search.
#include "src/gamedata/Design/Meta/RedeemRewardData.h"

#include "engine/text/Text.h"
#include "src/core/ResourceHandler.h"

// Loads the gift codes and searches them in list order, upper-casing both sides so that "abc"
// finds "ABC".
std::shared_ptr<RedeemRewardData> RedeemRewardData::GetFile() { return ResourceHandler<RedeemRewardData>::GetItem(); }

bool RedeemRewardData::CodesMatch(std::string_view a, std::string_view b) {
    return engine::Text::ToUpper(a) == engine::Text::ToUpper(b);
}

const RedeemRewardData::RedeemRewardCodeData* RedeemRewardData::FindCode(std::string_view code) const {
    // Without this, an empty input would match an entry whose Code is empty.
    if (code.empty()) return nullptr;
    for (const RedeemRewardCodeData& entry : Rewards) {
        // The pointer leads into Rewards, so the caller must keep the asset alive while using it.
        if (CodesMatch(entry.Code, code)) return &entry;
    }
    return nullptr;
}
