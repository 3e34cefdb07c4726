// The SQLite-backed key-value store: opening with an integrity check, moving a damaged file
// aside in steps a kill cannot break, loading every entry into memory and committing each
// write on its own.
#include "engine/store/KeyValueStore.h"

#include "engine/core/App.h"
#include "engine/core/Console.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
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

// Only these say that the file itself is bad, found once SQLite could open and read it; moving
// it aside is the cure. Any other failure (no permission, read-only, I/O error) says nothing
// about the player's data, so the file must stay where it is.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::atomic<KeyValueStore::StepHook> stepHook{nullptr};

void Step(const std::string& step) {
    if (auto hook = stepHook.load()) hook(step);
}

std::string ErrnoText(int error) { return std::strerror(error); }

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
// <stem>.<mark>-<UTC time>[-n]<extension>.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view mark) {
    const std::string base = file.stem().string() + "." + std::string(mark) + "-" + UtcStamp();
    for (int attempt = 1;; ++attempt) {
        std::string name = base + (attempt > 1 ? "-" + std::to_string(attempt) : "") + file.extension().string();
        auto candidate = file.parent_path() / name;
        bool taken = Exists(candidate);
        for (const char* suffix : SidecarSuffixes) taken = taken || Exists(WithSuffix(candidate, suffix));
        if (!taken) return candidate;
    }
}

// Hard links unsupported here (some removable media): the move then falls back to renaming.
bool LinksUnsupported(int error) { return error == EPERM || error == EOPNOTSUPP || error == EMLINK; }

// Moves the file (when present) and its present sidecar files to the aside name, logging first.
// Every file is first linked under its aside name and only then are the originals unlinked, the
// main file first: a kill at any point leaves each file under its own name, its aside name or
// both, and a sidecar left without its main file is set aside at the next open. Never deletes
// data; a sidecar left behind would be replayed into the fresh database, so failing to move
// one is an error too.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view mark, const std::string& why) {
    const auto aside = AsideName(file, mark);
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> moves;
    if (Exists(file)) moves.emplace_back(file, aside);
    for (const char* suffix : SidecarSuffixes)
        if (auto sidecar = WithSuffix(file, suffix); Exists(sidecar))
            moves.emplace_back(sidecar, WithSuffix(aside, suffix));
    std::string names;
    for (const auto& move : moves) names += (names.empty() ? "" : ", ") + Quoted(move.first.filename().string());
    Console::Warning("KeyValueStore: " + why + "; moving " + names + " aside to " + Quoted(aside.string()) +
                      " and starting a fresh store at " + Quoted(file.string()));
    Step("move aside: logged");

    auto fail = [&](const std::filesystem::path& what, const std::string& action, int error) {
        throw StoreError("KeyValueStore: could not move " + Quoted(what.string()) + " aside to " +
                         Quoted(aside.string()) + " (" + action + ": " + ErrnoText(error) +
                         "); it was set aside because " + why);
    };
    bool renaming = false;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (::link(moves[i].first.c_str(), moves[i].second.c_str()) == 0) {
            Step("move aside: linked " + moves[i].first.filename().string());
            continue;
        }
        const int error = errno;
        for (std::size_t made = 0; made < i; ++made) ::unlink(moves[made].second.c_str());
        if (!LinksUnsupported(error)) fail(moves[i].first, "link", error);
        renaming = true;
        break;
    }
    for (const auto& move : moves) {
        const int rc = renaming ? std::rename(move.first.c_str(), move.second.c_str()) : ::unlink(move.first.c_str());
        if (rc != 0) fail(move.first, renaming ? "rename" : "unlink", errno);
        Step("move aside: unlinked " + move.first.filename().string());
    }
    return aside;
}

// A -wal, -shm or -journal without its main file: SQLite would delete a -wal (committed writes
// in it) on creating the fresh file, or replay a -journal into it. Set them aside instead.
void SetAsideOrphans(const std::filesystem::path& file) {
    if (Exists(file)) return;
    bool orphans = false;
    for (const char* suffix : SidecarSuffixes) orphans = orphans || Exists(WithSuffix(file, suffix));
    if (orphans) MoveAside(file, "orphan", Quoted(file.string()) + " is missing but files of it are left beside it");
}

// Conditions moving the file aside cannot cure, checked before SQLite touches anything: SQLite
// would otherwise open a read-only file silently and refuse every write later.
void CheckUsable(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    auto refuse = [&](const std::filesystem::path& what, const std::string& cause) {
        throw StoreError("KeyValueStore: cannot open the store " + Quoted(file.string()) + ": " +
                         Quoted(what.string()) + " " + cause + "; nothing was changed");
    };
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        refuse(folder, "is a folder that cannot be written (" + ErrnoText(errno) + ")");
    std::vector<std::filesystem::path> files{file};
    for (const char* suffix : SidecarSuffixes) files.push_back(WithSuffix(file, suffix));
    for (const auto& each : files) {
        struct stat info{};
        if (::stat(each.c_str(), &info) != 0) {
            if (errno == ENOENT) continue;
            refuse(each, "cannot be read (" + ErrnoText(errno) + ")");
        }
        if (S_ISDIR(info.st_mode)) refuse(each, "is a folder, not a file");
        if (!S_ISREG(info.st_mode)) refuse(each, "is not a regular file");
        if (::faccessat(AT_FDCWD, each.c_str(), R_OK | W_OK, AT_EACCESS) != 0)
            refuse(each, "cannot be read and written (" + ErrnoText(errno) + ")");
    }
}

// Held across an open's check and any move aside, so that two processes opening one damaged
// file take turns: the second one then finds the fresh store and keeps it. A lock on the folder
// itself needs no file of its own; where the folder cannot be opened for it, opens go unlocked.
class OpenLock {
public:
    OpenLock(const std::filesystem::path& file, std::chrono::milliseconds timeout) {
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
        _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (_fd < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks on this file system
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(_fd);
                throw StoreError("KeyValueStore: " + Quoted(file.string()) +
                                 " is being opened by another process, which held the folder's lock for " +
                                 std::to_string(timeout.count()) + " ms");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~OpenLock() {
        if (_fd >= 0) ::close(_fd);
    }
    OpenLock(const OpenLock&) = delete;
    OpenLock& operator=(const OpenLock&) = delete;

private:
    int _fd = -1;
};

// The WAL's layout as SQLite documents it: a 32-byte header (magic, version, page size,
// checkpoint count, two salts, checksum), then frames of a 24-byte header (page number, size of
// the database after a commit or 0, the two salts, checksum) and one page.
std::uint32_t BigEndian32(const std::string& bytes, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// SQLite's running WAL checksum over whole 8-byte groups, in the byte order the magic names.
void WalChecksum(const std::string& bytes, std::size_t at, std::size_t size, bool bigEndian, std::uint32_t sum[2]) {
    for (std::size_t i = at; i + 8 <= at + size; i += 8) {
        std::uint32_t x0 = BigEndian32(bytes, i), x1 = BigEndian32(bytes, i + 4);
        if (!bigEndian) {
            x0 = __builtin_bswap32(x0);
            x1 = __builtin_bswap32(x1);
        }
        sum[0] += x0 + sum[1];
        sum[1] += x1 + sum[0];
    }
}

// Empty when SQLite's recovery uses every committed write of the WAL; else why it does not.
// Recovery stops at the first frame whose salts or checksum do not match: frames of an older
// WAL generation are left over legitimately, and so is a torn last frame (a write cut off
// before it was acknowledged). A commit of this generation after a frame that breaks the chain
// was acknowledged and is lost.
std::string DroppedCommits(const std::string& wal) {
    constexpr std::size_t headerSize = 32, frameHeaderSize = 24;
    if (wal.size() < headerSize) return {};
    const std::uint32_t magic = BigEndian32(wal, 0);
    const std::uint32_t pageSize = BigEndian32(wal, 8);
    const bool pageSizeValid = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    if ((magic != 0x377f0682 && magic != 0x377f0683) || !pageSizeValid) {
        return wal.size() > headerSize + frameHeaderSize ? "its header is damaged, so none of its frames is used"
                                                         : std::string();
    }
    const bool bigEndian = (magic & 1) != 0;
    const std::size_t frameSize = frameHeaderSize + pageSize;
    const std::size_t frames = (wal.size() - headerSize) / frameSize;
    std::uint32_t sum[2] = {0, 0};
    WalChecksum(wal, 0, 24, bigEndian, sum);
    if (sum[0] != BigEndian32(wal, 24) || sum[1] != BigEndian32(wal, 28))
        return frames > 0
                   ? "its header fails its checksum, so none of its " + std::to_string(frames) + " frames is used"
                   : std::string();
    const std::uint32_t salt[2] = {BigEndian32(wal, 16), BigEndian32(wal, 20)};
    auto current = [&](std::size_t at) {
        return BigEndian32(wal, at + 8) == salt[0] && BigEndian32(wal, at + 12) == salt[1];
    };
    std::size_t broken = frames;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t at = headerSize + i * frameSize;
        if (!current(at) || BigEndian32(wal, at) == 0) {
            broken = i;
            break;
        }
        WalChecksum(wal, at, 8, bigEndian, sum);
        WalChecksum(wal, at + frameHeaderSize, pageSize, bigEndian, sum);
        if (sum[0] != BigEndian32(wal, at + 16) || sum[1] != BigEndian32(wal, at + 20)) {
            broken = i;
            break;
        }
    }
    if (broken + 1 >= frames) return {};
    std::size_t lostCommits = 0;
    for (std::size_t i = broken; i < frames; ++i) {
        const std::size_t at = headerSize + i * frameSize;
        if (current(at) && BigEndian32(wal, at + 4) != 0) ++lostCommits;
    }
    if (lostCommits == 0) return {};
    return "frame " + std::to_string(broken + 1) + " of " + std::to_string(frames) +
           " breaks its checksum chain, so recovery drops the " + std::to_string(lostCommits) +
           " committed transaction(s) after it";
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    OpenLock lock(file, busyTimeout);
    SetAsideOrphans(file);
    CheckUsable(file);

    std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, busyTimeout));
    // Recovery drops every frame after one that breaks the WAL's checksum chain, and nothing
    // afterwards could tell what was lost: keep the WAL as it was until it has been checked.
    std::filesystem::path walCopy;
    if (const auto wal = WithSuffix(file, "-wal");
        std::filesystem::is_regular_file(wal) && std::filesystem::file_size(wal) > 0) {
        walCopy = WithSuffix(AsideName(file, "wal-copy"), "-wal");
        std::error_code error;
        std::filesystem::copy_file(wal, walCopy, error);
        if (error) {
            Console::Warning("KeyValueStore: could not keep a copy of " + Quoted(wal.string()) +
                              " before opening it (" + error.message() +
                              "); a write its recovery drops cannot be reported");
            walCopy.clear();
        }
    }
    auto dropWalCopy = [&] {
        std::error_code ignored;
        if (!walCopy.empty()) std::filesystem::remove(walCopy, ignored);
    };

    std::string failure;
    int code;
    try {
        code = store->_OpenWaiting(failure);
    } catch (...) {
        dropWalCopy();
        throw;
    }
    if (code == SQLITE_OK) {
        if (!walCopy.empty()) {
            if (std::string lost = DroppedCommits(ReadFile(walCopy)); !lost.empty()) {
                Console::Warning("KeyValueStore: the WAL of " + Quoted(file.string()) + " is damaged: " + lost +
                                  "; those writes are not in the store, and the WAL as it was is kept at " +
                                  Quoted(walCopy.string()));
                store->_keptWalCopy = walCopy;
            } else {
                dropWalCopy();
            }
        }
        return store;
    }
    dropWalCopy();  // the WAL itself stays where it is or moves aside with its file
    if (!Exists(file)) throw StoreError("KeyValueStore: could not create " + Quoted(file.string()) + ": " + failure);
    if (!IsDamage(code))
        throw StoreError("KeyValueStore: cannot open the store " + Quoted(file.string()) + " (" + failure +
                         "); nothing was changed");

    auto aside = MoveAside(file, "corrupt", Quoted(file.string()) + " is damaged (" + failure + ")");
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
        // SQLite falls back to reading a file it may not write, which would refuse every write later.
        if (sqlite3_db_readonly(raw, "main") == 1)
            throw OpenFailure{SQLITE_READONLY, "open: the file can only be read, not written"};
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
                prepared != SQLITE_OK) {
                // A "prefs" table without our columns is another program's, as damaged for us as a
                // file that is not a database.
                if ((prepared & 0xff) == SQLITE_ERROR)
                    throw OpenFailure{SQLITE_NOTADB, std::string("schema: ") + sqlite3_errmsg(raw)};
                Fail(raw, prepared, "prepare");
            }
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
            throw OpenFailure{SQLITE_NOTADB, "schema: the database holds other tables and no \"prefs\" table"};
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
    if (_writeFailure) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        std::string what = action;
        if (key) what += " " + KeyForMessage(*key);
        throw StoreError("KeyValueStore: " + what + " in " + Quoted(_file.string()) + " failed: " + *_writeFailure);
    }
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

const std::filesystem::path& KeyValueStore::KeptWalCopy() const { return _keptWalCopy; }

void KeyValueStore::SetWriteFailureForTests(std::optional<std::string> reason) { _writeFailure = std::move(reason); }

void KeyValueStore::SetStepHookForTests(StepHook hook) { stepHook.store(hook); }

}  // namespace engine
