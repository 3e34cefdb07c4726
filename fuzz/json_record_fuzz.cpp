// Fuzzes the JSON record reader with a nested record of every member kind: any input
// either reads or raises engine::JsonError, and what reads writes back and reads the same.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace {

enum class Tier : std::int8_t { A = -1, B = 2 };

struct Leaf {
    float Damage = 0.0f;
    std::string Tag;
    std::vector<bool> Flags;
    ENGINE_JSON_RECORD(Leaf, Damage, Tag, Flags)
};

struct Node {
    int Id = 0;
    std::uint8_t Byte = 0;
    std::int64_t Big = 0;
    std::uint64_t UBig = 0;
    double Precise = 0.0;
    Tier Kind = Tier::A;
    Leaf Main;
    std::vector<Leaf> Leaves;
    std::array<std::int16_t, 2> Pair{};
    std::optional<std::vector<std::string>> Names;
    ENGINE_JSON_RECORD_NAMED(Node, (Id, "Id"), (Byte, "Byte"), (Big, "Big"), (UBig, "UBig"), (Precise, "Precise"),
                             (Kind, "Kind"), (Main, "Main"), (Leaves, "Leaves"), (Pair, "Pair"), (Names, "Names"))
};

struct Root {
    std::vector<Node> data;
    Node Single;
    ENGINE_JSON_RECORD(Root, data, Single)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(bytes), size);
    Root root;
    try {
        root = engine::Json::FromJson<Root>(text, "fuzz");
    } catch (const engine::JsonError&) {
        return 0;
    }
    // Whatever was read is representable: both writers agree, and the text reads back the same.
    std::string written = engine::Json::ToJson(root);
    if (written != engine::Json::Dump(engine::Json::ToValue(root))) std::abort();
    std::string again = engine::Json::ToJson(engine::Json::FromJson<Root>(written));
    if (written != again) std::abort();
    return 0;
}
