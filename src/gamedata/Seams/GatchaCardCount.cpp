// GatchaCardCount: the installed source of tower card counts.
#include "src/gamedata/Seams/GatchaCardCount.h"

#include "src/core/SeamCheck.h"

#include <utility>

namespace GatchaCardCount {
namespace {

Source& Installed() {
    static Source source;
    return source;
}

}  // namespace

std::int32_t Get(const std::string& towerId) {
    const Source& source = Installed();
    if (!source) SeamCheck::Unfilled("GatchaCardCount");
    return source ? source(towerId) : 0;
}

void SetSource(Source source) { Installed() = std::move(source); }

}  // namespace GatchaCardCount
