// Typed key-value store (strings, 32-bit integers and floats) kept in one SQLite file per
// player profile and mirrored in memory; every write is committed before it returns.
#pragma once

#include "engine/store/StoreError.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // How long a write or an open waits for another process's lock before it fails.
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{5000};

    // Opens (creating when absent) the database file. Only damage found once SQLite has opened
    // the file (not a database, a failed integrity check, another program's tables) moves the
    // file and its -wal/-shm/-journal aside and starts a fresh store (warning logged). Every
    // other failure (permission denied, a read-only file or folder, a folder in the place of a
    // file, an I/O error, a lock held past the busy timeout) throws StoreError naming the file
    // and the cause, and touches nothing. A -wal/-shm/-journal found without its file is set
    // aside first; a -wal whose committed writes recovery cannot use is kept as a copy (warning
    // logged). Opens of stores in one folder take turns, so that two processes never move each
    // other's fresh store aside.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file,
                                               std::chrono::milliseconds busyTimeout = DefaultBusyTimeout);
    // <DataFolder>/profiles/<profile>.db ; profile "default" by default. Throws
    // std::invalid_argument for a name that is empty, longer than MaxProfileNameLength or holds
    // anything but [A-Za-z0-9_-], so that no name can reach outside the profiles folder.
    static std::filesystem::path ProfilePath(std::string_view profile = "default");
    static constexpr std::size_t MaxProfileNameLength = 64;

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key) const;
    // A key holding another type than the one asked for reads as the caller's default.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Writes replace whatever the key held, of any type. They throw StoreError with SQLite's
    // message when the database refuses them; the value in memory then stays as it was.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::vector<std::string> Keys() const;  // sorted; for tests and debugging
    const std::filesystem::path& File() const;
    // The file the last Open moved aside, empty when none (tests read this).
    const std::filesystem::path& MovedAsideFile() const;
    // The copy of the -wal the last Open kept because recovery dropped committed writes, empty when none.
    const std::filesystem::path& KeptWalCopy() const;

    // Tests only: while a reason is set, every write and delete of this store is refused with
    // StoreError carrying the reason, as if SQLite had refused it; nothing changes.
    void SetWriteFailureForTests(std::optional<std::string> reason);
    // Tests only: called at each named step of Open's recovery ("move aside: logged",
    // "move aside: linked <file>", "move aside: unlinked <file>"), so that a test can kill the
    // process or let another one in at that point. Null turns it off.
    using StepHook = void (*)(std::string_view step);
    static void SetStepHookForTests(StepHook hook);

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    // Lets the map be searched with a string_view without building a std::string per read.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };

    struct ConnectionCloser {
        void operator()(sqlite3* db) const noexcept;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const noexcept;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    KeyValueStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout);

    // Opens and checks the file and loads every entry: SQLITE_OK, or SQLite's code and the reason.
    int _TryOpen(std::string& failure);
    // _TryOpen, retried while the file is locked. Returns SQLITE_OK or the code of a bad file;
    // throws StoreError for conditions that moving the file aside cannot cure (a lasting lock).
    int _OpenWaiting(std::string& failure);
    void _Close() noexcept;
    void _LoadEntries();
    void _Write(std::string_view key, Value value);
    // Steps a bound write and resets it; on failure throws StoreError naming the action and key.
    void _RunWrite(sqlite3_stmt* statement, const char* action, std::optional<std::string_view> key);
    [[noreturn]] void _FailBind(sqlite3_stmt* statement, int code, const char* action, std::string_view key);
    const Value* _Find(std::string_view key) const;

    std::filesystem::path _file;
    std::filesystem::path _movedAside;
    std::filesystem::path _keptWalCopy;
    std::optional<std::string> _writeFailure;
    std::chrono::milliseconds _busyTimeout;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> _values;
    // Statements are declared after the connection so that they are finalized before it closes.
    Connection _db;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
};

}  // namespace engine
