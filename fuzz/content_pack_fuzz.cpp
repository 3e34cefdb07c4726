// Fuzzes the content loader with the game's real asset types and the content check: the input
// is one design-data file, its first line the path below the content root it stands at
// ("Levels/stage.01"), the rest its text. It replaces that file in the real pack (or joins it),
// and then either fails to load with an AssetError naming the file, or the whole pack goes
// through the content check, which reports problems and never fails itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetFile.h"
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/Setup/GameDataSetup.h"

namespace {

constexpr std::string_view FallbackPath = "Fuzz/input";

std::vector<std::shared_ptr<engine::Asset>>& RealPack() {
    static std::vector<std::shared_ptr<engine::Asset>> assets;
    return assets;
}

// A path below the root as the loader makes them: '/'-separated parts, none empty or dotted.
bool IsAssetPath(std::string_view path) {
    if (path.empty() || path.size() > 200) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    GameDataSetup::RegisterAssetTypes();
    // The design data; the scene templates name component types of the match, not linked here.
    RealPack() = ContentPack::LoadAll(ContentScope::DesignData).Assets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(bytes), size);
    std::size_t newline = input.find('\n');
    std::string_view path = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    std::string_view text = newline == std::string_view::npos ? input : input.substr(newline + 1);
    if (!IsAssetPath(path)) path = FallbackPath;
    const std::string file = "content/" + std::string(path) + ".json";

    std::shared_ptr<engine::Asset> asset;
    try {
        asset = engine::AssetFile::Parse(text, file, path).Clone();
    } catch (const engine::AssetError& error) {
        if (std::string_view(error.what()).rfind(file + ": ", 0) != 0) __builtin_trap();
        return 0;
    }
    if (!asset || asset->Path() != path) __builtin_trap();

    std::vector<std::shared_ptr<engine::Asset>> assets = RealPack();
    bool replaced = false;
    for (auto& existing : assets) {
        if (existing->Path() == path) {
            existing = asset;
            replaced = true;
        }
    }
    if (!replaced) assets.push_back(asset);
    auto problems = ContentCheck::Run(ContentPack(std::move(assets)));
    for (const auto& problem : problems)
        if (problem.File.empty() || problem.Message.empty()) __builtin_trap();
    (void)ContentCheck::Describe(problems);
    return 0;
}
