// The key-value store against plain SQLite: writes against a raw prepared upsert on an equally
// configured file (goal: within 1.3x), reads against a raw prepared select (goal: 50x faster).
// Each write is read back through a second connection before the next one, untimed, so a write
// counts only once it is committed to the file.
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>

#include "bench/support/BenchFolder.h"
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Times writes and reads through the engine's store and through RawStore's prepared statements, on
// separate database files. After each write, Committed stops the clock and has a CommittedReader
// look for the value, and a miss ends the run with an error. The read benchmarks call Fill first
// and then walk the keys in steps of two, because integers sit at even positions and texts at odd
// ones. In the write benchmarks the writer must be opened before the reader, which cannot create
// the file or its table.
constexpr int KeyCount = 1000;

// One temporary folder for the whole run, removed at exit.
const benchsupport::BenchFolder& Folder() { return benchsupport::BenchFolder::Shared(); }

// Built on the first call and then shared, so the references handed out stay valid for the whole
// run. Both sides fetch their keys through it, so its small cost falls on both.
const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> made;
        for (int i = 0; i < KeyCount; ++i) made.push_back("Game::Bench::Key" + std::to_string(i));
        return made;
    }();
    return keys;
}

const std::string& Text() {
    static const std::string text(120, 't');
    return text;
}

// The baseline: a connection set up the way the store sets up its own, same table, same upsert.
class RawStore {
public:
    // The order matters: the table must exist before the two statements are prepared, since SQLite
    // resolves table names at that point. A step that fails throws.
    explicit RawStore(const std::filesystem::path& file) {
        Check(sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
        // With write-ahead logging the second connection can read while this one stays open for
        // writing, and at synchronous NORMAL a commit does not wait for a disk sync each time.
        Check(sqlite3_exec(_db,
                           "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                           "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                           " value NOT NULL) WITHOUT ROWID",
                           nullptr, nullptr, nullptr));
        Check(sqlite3_prepare_v2(_db,
                                 "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) "
                                 "DO UPDATE SET kind = excluded.kind, value = excluded.value",
                                 -1, &_upsert, nullptr));
        Check(sqlite3_prepare_v2(_db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &_select, nullptr));
    }
    ~RawStore() {
        // The statements go before the connection, so that closing can release it at once and need
        // not wait for them.
        sqlite3_finalize(_upsert);
        sqlite3_finalize(_select);
        sqlite3_close_v2(_db);
    }

    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so the key must live
    // until Step returns. No transaction is opened here, so each upsert commits on its own.
    void UpsertInt(const std::string& key, int value) {
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(_upsert, 2, 1);
        sqlite3_bind_int64(_upsert, 3, value);
        Step(_upsert);
    }
    // Stores kind 3 where UpsertInt stores 1; both the key and the value are bound without a copy.
    void UpsertText(const std::string& key, const std::string& value) {
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(_upsert, 2, 3);
        sqlite3_bind_text(_upsert, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        Step(_upsert);
    }
    // Column 1 is the value, as column 0 is the kind. It is read before the reset, which gives up
    // the row. A key that is absent yields 0.
    int SelectInt(const std::string& key) {
        sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int value = sqlite3_step(_select) == SQLITE_ROW ? sqlite3_column_int(_select, 1) : 0;
        sqlite3_reset(_select);
        return value;
    }
    // The text belongs to the statement and is valid only until the reset, so it is copied out
    // first. The length comes from SQLite, not from a terminator. An absent key yields an empty
    // string.
    std::string SelectText(const std::string& key) {
        sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        std::string value;
        if (sqlite3_step(_select) == SQLITE_ROW)
            value.assign(reinterpret_cast<const char*>(sqlite3_column_text(_select, 1)),
                         static_cast<std::size_t>(sqlite3_column_bytes(_select, 1)));
        sqlite3_reset(_select);
        return value;
    }

private:
    // For calls that report success as SQLITE_OK. A finished step reports SQLITE_DONE, which is
    // why Step makes its own comparison.
    void Check(int rc) const {
        if (rc != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(_db));
    }
    // Resets before it tests the result, so that the statement can be used again even when the
    // step failed and this throws.
    void Step(sqlite3_stmt* statement) const {
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(_db));
    }

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _select = nullptr;
};

// A second, read-only connection to a file: it sees only what was committed.
class CommittedReader {
public:
    // Preparing the select fails when the file has no prefs table, so a writer must have set the
    // file up already. If opening fails, the prepare is not tried.
    explicit CommittedReader(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(_db, "SELECT value FROM prefs WHERE key = ?1", -1, &_select, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(_db));
    }
    ~CommittedReader() {
        sqlite3_finalize(_select);
        sqlite3_close_v2(_db);
    }

    // The reset happens whether or not the key was found. It ends the read transaction; left open,
    // that would hold the reader to an old snapshot, and it would miss the next commit.
    bool HasInt(const std::string& key, int value) {
        bool found = Find(key) && sqlite3_column_int64(_select, 0) == value;
        sqlite3_reset(_select);
        return found;
    }
    // Compares before the reset, while the column's text is still valid.
    bool HasText(const std::string& key, const std::string& value) {
        bool found = Find(key) && value == reinterpret_cast<const char*>(sqlite3_column_text(_select, 0));
        sqlite3_reset(_select);
        return found;
    }

private:
    // On success the statement is left standing on the row, so that the caller can read the
    // column; the caller must then reset it.
    bool Find(const std::string& key) {
        sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return sqlite3_step(_select) == SQLITE_ROW;
    }

    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
};

// Reads the write back, outside the timing; a write not yet committed ends the benchmark.
template <class Check>
bool Committed(benchmark::State& state, CommittedReader& reader, Check check) {
    // The clock is resumed before the result is examined, so a failed check leaves the timer
    // running as a passed one does.
    state.PauseTiming();
    const bool committed = check(reader);
    state.ResumeTiming();
    if (!committed) state.SkipWithError("a write was not committed when it returned");
    return committed;
}

void BM_StoreSetInt(benchmark::State& state) {
    const auto file = Folder().File("store-int.db");
    auto store = engine::KeyValueStore::Open(file);
    // Opened after the store, which has by then created the file this connection can only read.
    CommittedReader reader(file);
    int i = 0;
    for (auto _ : state) {
        // The keys are reused after 1000 writes while the value keeps growing: write 1003 goes to
        // key 3 and replaces 3, so a stale value does not pass the check.
        const auto& key = Keys()[static_cast<std::size_t>(i % KeyCount)];
        store->SetInt(key, i);
        if (!Committed(state, reader, [&](CommittedReader& r) { return r.HasInt(key, i); })) break;
        ++i;
    }
}
BENCHMARK(BM_StoreSetInt)->Unit(benchmark::kMicrosecond);

void BM_RawUpsertInt(benchmark::State& state) {
    const auto file = Folder().File("raw-int.db");
    // The constructor creates the table that the reader on the next line prepares its select
    // against.
    RawStore raw(file);
    CommittedReader reader(file);
    int i = 0;
    for (auto _ : state) {
        const auto& key = Keys()[static_cast<std::size_t>(i % KeyCount)];
        raw.UpsertInt(key, i);
        if (!Committed(state, reader, [&](CommittedReader& r) { return r.HasInt(key, i); })) break;
        ++i;
    }
}
BENCHMARK(BM_RawUpsertInt)->Unit(benchmark::kMicrosecond);

void BM_StoreSetString(benchmark::State& state) {
    const auto file = Folder().File("store-text.db");
    auto store = engine::KeyValueStore::Open(file);
    CommittedReader reader(file);
    int i = 0;
    for (auto _ : state) {
        const auto& key = Keys()[static_cast<std::size_t>(i % KeyCount)];
        store->SetString(key, Text());
        // i is captured by reference in the integer checks, but here the text is the same for
        // every key, so the key alone picks the row.
        if (!Committed(state, reader, [&](CommittedReader& r) { return r.HasText(key, Text()); })) break;
        ++i;
    }
}
BENCHMARK(BM_StoreSetString)->Unit(benchmark::kMicrosecond);

void BM_RawUpsertString(benchmark::State& state) {
    const auto file = Folder().File("raw-text.db");
    RawStore raw(file);
    CommittedReader reader(file);
    int i = 0;
    for (auto _ : state) {
        const auto& key = Keys()[static_cast<std::size_t>(i % KeyCount)];
        raw.UpsertText(key, Text());
        if (!Committed(state, reader, [&](CommittedReader& r) { return r.HasText(key, Text()); })) break;
        ++i;
    }
}
BENCHMARK(BM_RawUpsertString)->Unit(benchmark::kMicrosecond);

// Reads: both sides hold the same KeyCount entries, half integers and half texts.
void Fill(engine::KeyValueStore& store) {
    for (int i = 0; i < KeyCount; ++i) {
        const auto& key = Keys()[static_cast<std::size_t>(i)];
        // Even positions get their own index as an integer, so key 4 holds 4; odd positions get
        // the shared text.
        if (i % 2 == 0) {
            store.SetInt(key, i);
        } else {
            store.SetString(key, Text());
        }
    }
}

// Has to keep the same split as the overload above, or the two sides would no longer read equal
// data.
void Fill(RawStore& raw) {
    for (int i = 0; i < KeyCount; ++i) {
        const auto& key = Keys()[static_cast<std::size_t>(i)];
        if (i % 2 == 0) {
            raw.UpsertInt(key, i);
        } else {
            raw.UpsertText(key, Text());
        }
    }
}

void BM_StoreGetInt(benchmark::State& state) {
    auto store = engine::KeyValueStore::Open(Folder().File("store-read.db"));
    // Filling comes before the loop and is not timed. Benchmarks may be run several times on one
    // file, and a refill just writes the same values again.
    Fill(*store);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(Keys()[static_cast<std::size_t>(i % KeyCount)]));
        // Steps of two keep i even, and since KeyCount is even the wrap does too: after 998 comes
        // 1000 % 1000 = 0. An odd KeyCount would lead this loop to text entries.
        i += 2;
    }
}
BENCHMARK(BM_StoreGetInt);

void BM_RawSelectInt(benchmark::State& state) {
    // A file of its own, apart from the store's, so that neither side reads entries the other
    // wrote.
    RawStore raw(Folder().File("raw-read.db"));
    Fill(raw);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(raw.SelectInt(Keys()[static_cast<std::size_t>(i % KeyCount)]));
        i += 2;
    }
}
BENCHMARK(BM_RawSelectInt);

void BM_StoreGetString(benchmark::State& state) {
    auto store = engine::KeyValueStore::Open(Folder().File("store-read.db"));
    Fill(*store);
    // Starts at 1 to stay on the text entries: after 999 comes 1001 % 1000 = 1.
    int i = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetString(Keys()[static_cast<std::size_t>(i % KeyCount)]));
        i += 2;
    }
}
BENCHMARK(BM_StoreGetString);

void BM_RawSelectString(benchmark::State& state) {
    RawStore raw(Folder().File("raw-read.db"));
    Fill(raw);
    int i = 1;
    for (auto _ : state) {
        // SelectText returns a new string each time, so copying the 120 characters is part of the
        // measured read.
        benchmark::DoNotOptimize(raw.SelectText(Keys()[static_cast<std::size_t>(i % KeyCount)]));
        i += 2;
    }
}
BENCHMARK(BM_RawSelectString);

}  // namespace
