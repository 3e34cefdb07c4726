// Fuzzes the design-data file reader: any text either becomes an asset of the registered
// test type or raises engine::AssetError naming the file; nothing else escapes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetTypes.h"

namespace {

struct Stat {
    float Damage = 0.0f;
    int Range = 0;
    std::vector<std::string> Tags;
    ENGINE_JSON_RECORD(Stat, Damage, Range, Tags)
};

class PieceData : public engine::Asset {
public:
    std::string Title;
    std::uint8_t Rarity = 0;
    std::vector<Stat> Stats;
    Stat Base;
    ENGINE_JSON_RECORD(PieceData, Title, Rarity, Stats, Base)
};

class HeroData : public PieceData {
public:
    std::int64_t Level = 0;
    // The inherited members are listed again beside Level, so this record names its full set of
    // fields itself.
    ENGINE_JSON_RECORD(HeroData, Title, Rarity, Stats, Base, Level)
};

ENGINE_REGISTER_ASSET(PieceData)
ENGINE_REGISTER_ASSET(HeroData)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    try {
        // The second argument is the name errors must start with, the third the path the asset
        // must report.
        auto file = engine::AssetFile::Parse(text, "content/GamePieces/fuzz.json", "GamePieces/fuzz");
        // Cloning stays inside the try, so an AssetError from it meets the same message check as
        // one from parsing.
        auto asset = file.Clone();
        if (!asset || asset->Path() != "GamePieces/fuzz" || asset->Folder() != "GamePieces") __builtin_trap();
    } catch (const engine::AssetError& error) {
        // Searching backwards from position 0 can match only at the start, making this a prefix
        // test; other exception types go uncaught and end the run.
        if (std::string_view(error.what()).rfind("content/GamePieces/fuzz.json: ", 0) != 0) __builtin_trap();
    }
    return 0;
}
