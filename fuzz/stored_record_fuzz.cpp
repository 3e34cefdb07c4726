// Fuzzes the decoding of saved records through the persistence facade: the input's first byte
// picks one stored type of the program, the rest is the text found under its record key. Any
// text either reads or fails with the facade's documented errors, and what reads is written
// back and reads again to the same text, so that a save that loads can always be kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/json/JsonError.h"
#include "engine/store/ProfileStore.h"
#include "src/core/BetterPrefs.h"
#include "src/core/Types/ObjectState.h"
#include "src/core/Types/TransformState.h"
#include "src/core/Types/ValueWrappers.h"
#include "src/gamedata/Progress/GameData.h"
#include "src/gamedata/Progress/StageProgressionData.h"

namespace {

namespace fs = std::filesystem;
using engine::ProfileStore;

constexpr std::string_view Key = "Fuzz";

// One stored type: writing its zero value shows the store key, reading and writing go
// through the facade's own operations for it.
struct StoredCase {
    StoredCase(std::function<void()> zero, std::function<void()> readWrite)
        : writeZero(std::move(zero)), readAndWriteBack(std::move(readWrite)) {}

    std::function<void()> writeZero;
    std::function<void()> readAndWriteBack;
    std::string storeKey;
    // Planes and rays read back with their direction normalised, which may move the last bit
    // again on every round: those are only read and written, not compared.
    bool sameTextAgain = true;
};

template <class T> StoredCase Struct() {
    return {[] { BetterPrefs::SetStruct(Key, T{}); }, [] { BetterPrefs::SetStruct(Key, BetterPrefs::GetStruct<T>(Key)); }};
}

template <class T> StoredCase List() {
    return {[] { BetterPrefs::SetList<T>(Key, {}); },
            [] {
                if (auto list = BetterPrefs::GetList<T>(Key)) BetterPrefs::SetList(Key, *list);
            }};
}

template <class T> StoredCase Array() {
    return {[] { BetterPrefs::SetArray<T>(Key, {}); },
            [] {
                if (auto array = BetterPrefs::GetArray<T>(Key)) BetterPrefs::SetArray(Key, *array);
            }};
}

template <class V> StoredCase Dictionary() {
    return {[] { BetterPrefs::SetDictionary(Key, BetterPrefs::Dictionary<std::string, V>{}); },
            [] {
                if (auto dictionary = BetterPrefs::GetDictionary<std::string, V>(Key))
                    BetterPrefs::SetDictionary(Key, *dictionary);
            }};
}

template <class T> StoredCase RunTimeTyped() {
    const auto& type = BetterPrefs::StoredType::Of<T>();
    return {[&type] { BetterPrefs::SetStruct(Key, std::any(T{}), type); },
            [&type] {
                std::any record = BetterPrefs::GetStruct(Key, type);
                if (record.has_value()) BetterPrefs::SetStruct(Key, record, type);
            }};
}

template <class T>
StoredCase Value(void (*set)(std::string_view, const T&), T (*get)(std::string_view), bool sameTextAgain = true) {
    StoredCase c([set] { set(Key, T{}); }, [set, get] { set(Key, get(Key)); });
    c.sameTextAgain = sameTextAgain;
    return c;
}

std::vector<StoredCase>& Cases() {
    static std::vector<StoredCase> cases = [] {
        std::vector<StoredCase> all = {
            Struct<GameData::PendingStageCompletedData>(),
            List<int>(),
            List<std::string>(),
            Array<int>(),
            Dictionary<bool>(),
            Dictionary<int>(),
            Dictionary<float>(),
            Dictionary<std::string>(),
            Dictionary<StageProgressionData>(),
            RunTimeTyped<GameData::PendingStageCompletedData>(),
            RunTimeTyped<BetterPrefs::TransformState>(),
            RunTimeTyped<BetterPrefs::ObjectState>(),
            Value<glm::vec2>(&BetterPrefs::SetVector2, &BetterPrefs::GetVector2),
            Value<glm::vec3>(&BetterPrefs::SetVector3, &BetterPrefs::GetVector3),
            Value<glm::vec4>(&BetterPrefs::SetVector4, &BetterPrefs::GetVector4),
            Value<glm::quat>(&BetterPrefs::SetQuaternion, &BetterPrefs::GetQuaternion),
            Value<glm::ivec2>(&BetterPrefs::SetVector2Int, &BetterPrefs::GetVector2Int),
            Value<glm::ivec3>(&BetterPrefs::SetVector3Int, &BetterPrefs::GetVector3Int),
            Value<engine::Color>(&BetterPrefs::SetColor, &BetterPrefs::GetColor),
            Value<engine::Rect>(&BetterPrefs::SetRect, &BetterPrefs::GetRect),
            Value<engine::IntRect>(&BetterPrefs::SetRectInt, &BetterPrefs::GetRectInt),
            Value<engine::Bounds>(&BetterPrefs::SetBounds, &BetterPrefs::GetBounds),
            Value<engine::IntBounds>(&BetterPrefs::SetBoundsInt, &BetterPrefs::GetBoundsInt),
            Value<glm::mat4>(&BetterPrefs::SetMatrix4x4, &BetterPrefs::GetMatrix4x4),
            Value<engine::Plane>(&BetterPrefs::SetPlane, &BetterPrefs::GetPlane, false),
            Value<engine::Ray>(&BetterPrefs::SetRay, &BetterPrefs::GetRay, false),
            Value<engine::Ray2D>(&BetterPrefs::SetRay2D, &BetterPrefs::GetRay2D, false),
        };
        // The record key of each, as the facade builds it: the one key its zero value lies under.
        for (auto& c : all) {
            ProfileStore::DeleteAll();
            c.writeZero();
            auto keys = ProfileStore::Store().Keys();
            if (keys.size() != 1) std::abort();
            c.storeKey = keys.front();
        }
        return all;
    }();
    return cases;
}

fs::path& StoreFolder() {
    static fs::path folder;
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The store lives in memory-backed space where there is one: every write is committed.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    StoreFolder() = base / ("hexguard-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(StoreFolder());
    ProfileStore::Open(StoreFolder() / "prefs.db");
    Cases();
    std::atexit([] {
        ProfileStore::Close();
        std::error_code ignored;
        fs::remove_all(StoreFolder(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    auto& cases = Cases();
    const StoredCase& c = cases[bytes[0] % cases.size()];
    std::string_view text(reinterpret_cast<const char*>(bytes + 1), size - 1);
    ProfileStore::SetString(c.storeKey, text);
    try {
        c.readAndWriteBack();
    } catch (const engine::JsonError&) {
        // Not a text of this type: nothing was written, the text stays for the player to keep.
        if (ProfileStore::GetString(c.storeKey) != text) std::abort();
        return 0;
    } catch (const std::invalid_argument&) {
        return 0;  // a dictionary naming one key twice
    }
    // Whatever read is written in the facade's own form, which reads back to the same text.
    std::string written = ProfileStore::GetString(c.storeKey);
    c.readAndWriteBack();
    if (c.sameTextAgain && ProfileStore::GetString(c.storeKey) != written) std::abort();
    return 0;
}
