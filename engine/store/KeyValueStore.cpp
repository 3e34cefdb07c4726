// The SQLite-backed key-value store: opening with an integrity check, moving a bad file aside,
// loading every entry into memory and committing each write on its own.
#include "engine/store/KeyValueStore.h"

#include "engine/core/App.h"
#include "engine/core/Console.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace engine {
namespace {

// Column "kind" says which C++ type an entry holds; floats keep their 32-bit pattern as an
// INTEGER so that every value, NaN payloads and negative zero included, reads back bit-exact.
enum class Kind : int { Int = 1, Float = 2, String = 3 };

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
// One statement, so that it sees one snapshot even while another process creates the table.
constexpr const char* SchemaStateSql =
    "SELECT CASE WHEN EXISTS (SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs') THEN 'ours' "
    "WHEN EXISTS (SELECT 1 FROM sqlite_schema) THEN 'foreign' ELSE 'empty' END";
constexpr const char* UpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";
constexpr const char* SelectAllSql = "SELECT key, kind, value FROM prefs";

// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* SidecarSuffixes[] = {"-wal", "-shm", "-journal"};

// Raised inside _TryOpen when a step fails; carries SQLite's result code to tell a bad file
// from a condition (a lock, a full disk) that moving the file aside would not cure.
struct OpenFailure {
    int code;
    std::string message;
};

// Moving the file aside cannot cure these; the file itself may be fine.
bool IsTransient(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_INTERRUPT: return true;
        default: return false;
    }
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

[[noreturn]] void Fail(sqlite3* db, int code, std::string_view step) {
    throw OpenFailure{code, std::string(step) + ": " + sqlite3_errmsg(db)};
}

void Exec(sqlite3* db, const char* sql, std::string_view step) {
    if (int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) Fail(db, rc, step);
}

// Runs a statement and returns the text of its first row's first column.
std::string QueryText(sqlite3* db, const char* sql, std::string_view step) {
    sqlite3_stmt* raw = nullptr;
    if (int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr); rc != SQLITE_OK) Fail(db, rc, step);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, &sqlite3_finalize);
    int rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(raw, 0))) : std::string();
    }
    if (rc != SQLITE_DONE) Fail(db, rc, step);
    return {};
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::symlink_status(path, ignored).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// A name beside the file that neither it nor its sidecar files take yet:
// <stem>.corrupt-<UTC time>[-n]<extension>.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const std::string base = file.stem().string() + ".corrupt-" + UtcStamp();
    for (int attempt = 1;; ++attempt) {
        std::string name = base + (attempt > 1 ? "-" + std::to_string(attempt) : "") + file.extension().string();
        auto candidate = file.parent_path() / name;
        bool taken = Exists(candidate);
        for (const char* suffix : SidecarSuffixes) taken = taken || Exists(WithSuffix(candidate, suffix));
        if (!taken) return candidate;
    }
}

// Renames the file and its sidecar files; never deletes anything. A sidecar left behind would
// be replayed into the fresh database, so failing to move one is an error too.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    auto aside = AsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error)
        throw StoreError("KeyValueStore: could not move the unusable store " + Quoted(file.string()) + " aside to " +
                         Quoted(aside.string()) + ": " + error.message());
    for (const char* suffix : SidecarSuffixes) {
        auto sidecar = WithSuffix(file, suffix);
        if (!Exists(sidecar)) continue;
        std::filesystem::rename(sidecar, WithSuffix(aside, suffix), error);
        if (error)
            throw StoreError("KeyValueStore: moved the unusable store " + Quoted(file.string()) + " aside to " +
                             Quoted(aside.string()) + " but could not move " + Quoted(sidecar.string()) +
                             " with it: " + error.message());
    }
    return aside;
}

// Bound texts are only read during the step, so SQLite need not copy them. An empty view may
// carry no pointer, which SQLite would bind as NULL instead of the empty text.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
    return sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

bool IsProfileChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The name as it may appear in a message: anything unprintable as \xNN.
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            constexpr char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 0xf];
        }
    }
    return out;
}

// Keys are caller data of any length and bytes; a message shows a printable head of one.
std::string KeyForMessage(std::string_view key) {
    constexpr std::size_t shown = 200;
    return Quoted(Printable(key.substr(0, shown))) + (key.size() > shown ? "..." : "");
}

}  // namespace

void KeyValueStore::ConnectionCloser::operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }

void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

KeyValueStore::KeyValueStore(std::filesystem::path file, std::chrono::milliseconds busyTimeout)
    : _file(std::move(file)), _busyTimeout(busyTimeout) {}

KeyValueStore::~KeyValueStore() { _Close(); }

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::filesystem::path& file,
                                                   std::chrono::milliseconds busyTimeout) {
    if (file.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error)
            throw StoreError("KeyValueStore: could not create the folder of " + Quoted(file.string()) + ": " +
                             error.message());
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, busyTimeout));
    std::string failure;
    int code = store->_OpenWaiting(failure);
    if (code == SQLITE_OK) return store;
    if (!Exists(file)) throw StoreError("KeyValueStore: could not create " + Quoted(file.string()) + ": " + failure);

    auto aside = MoveAside(file);
    Console::Warning("KeyValueStore: " + Quoted(file.string()) + " could not be opened (" + failure +
                      "); moved it aside to " + Quoted(aside.string()) + " and started a fresh store");
    if (store->_OpenWaiting(failure) != SQLITE_OK)
        throw StoreError("KeyValueStore: could not create a fresh store at " + Quoted(file.string()) + ": " + failure);
    store->_movedAside = std::move(aside);
    return store;
}

int KeyValueStore::_OpenWaiting(std::string& failure) {
    // Some steps (switching to WAL while another process does the same) report a lock at once
    // instead of waiting in SQLite's busy handler, so the whole open is retried until the timeout.
    const auto deadline = std::chrono::steady_clock::now() + _busyTimeout;
    while (true) {
        int code = _TryOpen(failure);
        if (code == SQLITE_OK) return code;
        const int primary = code & 0xff;
        const bool locked = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
        if (locked && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        if (locked)
            throw StoreError("KeyValueStore: " + Quoted(_file.string()) +
                             " is in use by another process and stayed locked for " +
                             std::to_string(_busyTimeout.count()) + " ms (" + failure + ")");
        if (IsTransient(code))
            throw StoreError("KeyValueStore: " + Quoted(_file.string()) + " could not be opened (" + failure + ")");
        return code;
    }
}

std::filesystem::path KeyValueStore::ProfilePath(std::string_view profile) {
    bool valid = !profile.empty() && profile.size() <= MaxProfileNameLength &&
                 std::all_of(profile.begin(), profile.end(), IsProfileChar);
    if (!valid)
        throw std::invalid_argument("KeyValueStore: profile name \"" + Printable(profile) + "\" must be 1 to " +
                                    std::to_string(MaxProfileNameLength) + " characters of A-Z, a-z, 0-9, '_' and '-'");
    return App::DataFolder() / "profiles" / (std::string(profile) + ".db");
}

int KeyValueStore::_TryOpen(std::string& failure) {
    _Close();
    _values.clear();
    try {
        sqlite3* raw = nullptr;
        int rc = sqlite3_open_v2(_file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        _db.reset(raw);  // a failed open still hands back a handle that must be closed
        if (rc != SQLITE_OK) {
            if (!raw) throw OpenFailure{rc, "open: " + std::string(sqlite3_errstr(rc))};
            Fail(raw, rc, "open");
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, static_cast<int>(std::min<std::chrono::milliseconds::rep>(
                                      _busyTimeout.count(), std::numeric_limits<int>::max())));
        // Until the file has proven sound, closing must not fold its WAL into it nor remove the WAL:
        // a file moved aside keeps exactly what was on disk.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

        std::string integrity = QueryText(raw, "PRAGMA integrity_check", "integrity check");
        if (integrity != "ok") throw OpenFailure{SQLITE_CORRUPT, "integrity check: " + integrity};

        auto prepare = [&](const char* sql, Statement& into) {
            sqlite3_stmt* statement = nullptr;
            if (int prepared = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
                prepared != SQLITE_OK)
                Fail(raw, prepared, "prepare");
            into.reset(statement);
        };
        auto prepareAll = [&] {
            prepare(UpsertSql, _upsert);
            prepare(DeleteSql, _delete);
            prepare(DeleteAllSql, _deleteAll);
        };
        // Nothing is written until the file has shown to be ours: empty, or holding our table with
        // its columns. Another program's database is left exactly as it was.
        const std::string schema = QueryText(raw, SchemaStateSql, "schema");
        if (schema == "foreign")
            throw OpenFailure{SQLITE_ERROR, "schema: the database holds other tables and no \"prefs\" table"};
        const bool ours = schema == "ours";
        if (ours) {
            prepareAll();
            _LoadEntries();
        }

        // WAL with synchronous=NORMAL: a commit has reached the WAL file through write() before
        // sqlite3_step returns, so an acknowledged write survives the process being killed, and
        // the main thread pays no fsync per write; only a power loss can drop the latest commits,
        // never corrupt the file.
        std::string mode = QueryText(raw, "PRAGMA journal_mode=WAL", "journal mode");
        if (mode != "wal")
            Console::Warning("KeyValueStore: " + Quoted(_file.string()) + " runs in journal mode \"" + mode +
                              "\" because WAL is not available here");
        Exec(raw, "PRAGMA synchronous=NORMAL", "synchronous mode");
        if (!ours) {
            Exec(raw, CreateTableSql, "create table");  // another process may have created it meanwhile
            prepareAll();
            _LoadEntries();
        }
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return SQLITE_OK;
    } catch (const OpenFailure& error) {
        _Close();
        _values.clear();
        failure = error.message;
        return error.code == SQLITE_OK ? SQLITE_ERROR : error.code;
    }
}

void KeyValueStore::_LoadEntries() {
    sqlite3* db = _db.get();
    sqlite3_stmt* raw = nullptr;
    if (int rc = sqlite3_prepare_v2(db, SelectAllSql, -1, &raw, nullptr); rc != SQLITE_OK) Fail(db, rc, "load");
    Statement select(raw);
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0)));
        int kind = sqlite3_column_int(raw, 1);
        int storage = sqlite3_column_type(raw, 2);
        sqlite3_int64 number = sqlite3_column_int64(raw, 2);
        bool loaded = false;
        if (kind == static_cast<int>(Kind::Int) && storage == SQLITE_INTEGER &&
            number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            _values.emplace(std::move(key), static_cast<std::int32_t>(number));
            loaded = true;
        } else if (kind == static_cast<int>(Kind::Float) && storage == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            _values.emplace(std::move(key), std::bit_cast<float>(static_cast<std::uint32_t>(number)));
            loaded = true;
        } else if (kind == static_cast<int>(Kind::String) && storage == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 2));
            _values.emplace(std::move(key),
                            std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 2))));
            loaded = true;
        }
        // A row this code never writes: leave it in the file untouched (a later write of the key
        // replaces it) and say which one it was.
        if (!loaded)
            Console::Warning("KeyValueStore: skipped the entry " + KeyForMessage(key) + " of " +
                              Quoted(_file.string()) + ": its kind " + std::to_string(kind) +
                              " does not match its stored value");
    }
    if (rc != SQLITE_DONE) Fail(db, rc, "load");
}

void KeyValueStore::_Close() noexcept {
    _upsert.reset();
    _delete.reset();
    _deleteAll.reset();
    _db.reset();
}

const KeyValueStore::Value* KeyValueStore::_Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

bool KeyValueStore::HasKey(std::string_view key) const { return _Find(key) != nullptr; }

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (const auto* value = _Find(key))
        if (const auto* text = std::get_if<std::string>(value)) return *text;
    return std::string(defaultValue);
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    if (const auto* value = _Find(key))
        if (const auto* number = std::get_if<std::int32_t>(value)) return *number;
    return defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    if (const auto* value = _Find(key))
        if (const auto* number = std::get_if<float>(value)) return *number;
    return defaultValue;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) { _Write(key, Value(std::string(value))); }

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) { _Write(key, value); }

void KeyValueStore::SetFloat(std::string_view key, float value) { _Write(key, value); }

void KeyValueStore::_Write(std::string_view key, Value value) {
    sqlite3_stmt* statement = _upsert.get();
    int rc = BindText(statement, 1, key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int));
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float));
        if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
    } else {
        sqlite3_bind_int(statement, 2, static_cast<int>(Kind::String));
        if (rc == SQLITE_OK) rc = BindText(statement, 3, std::get<std::string>(value));
    }
    if (rc != SQLITE_OK) _FailBind(statement, rc, "writing the key", key);
    _RunWrite(statement, "writing the key", key);
    // Memory follows the database only once the database has taken the write.
    if (auto it = _values.find(key); it != _values.end()) {
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
}

void KeyValueStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* statement = _delete.get();
    if (int rc = BindText(statement, 1, key); rc != SQLITE_OK) _FailBind(statement, rc, "deleting the key", key);
    _RunWrite(statement, "deleting the key", key);
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

void KeyValueStore::DeleteAll() {
    _RunWrite(_deleteAll.get(), "deleting all keys", std::nullopt);
    _values.clear();
}

void KeyValueStore::_FailBind(sqlite3_stmt* statement, int code, const char* action, std::string_view key) {
    sqlite3_clear_bindings(statement);
    throw StoreError("KeyValueStore: " + std::string(action) + " " + KeyForMessage(key) + " in " +
                     Quoted(_file.string()) + " failed: " + sqlite3_errstr(code));
}

void KeyValueStore::_RunWrite(sqlite3_stmt* statement, const char* action, std::optional<std::string_view> key) {
    int rc = sqlite3_step(statement);
    // Read before reset so that the message is the step's own.
    std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(_db.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);  // the bound texts belong to the caller
    if (rc == SQLITE_DONE) return;
    std::string what = action;
    if (key) what += " " + KeyForMessage(*key);
    throw StoreError("KeyValueStore: " + what + " in " + Quoted(_file.string()) + " failed: " + message);
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& entry : _values) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

const std::filesystem::path& KeyValueStore::File() const { return _file; }

const std::filesystem::path& KeyValueStore::MovedAsideFile() const { return _movedAside; }

}  // namespace engine
