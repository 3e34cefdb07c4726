// Helpers shared by the store tests: a raw SQLite connection beside the store, file bytes,
// and a capture of the console's warnings.
#pragma once

#include "engine/core/Console.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace storetest {

// A second connection on the store's file, as another process would hold it.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file, int busyTimeoutMs = 0) {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + file.string() + ": " + sqlite3_errmsg(_db));
        sqlite3_busy_timeout(_db, busyTimeoutMs);
    }
    ~RawDb() { sqlite3_close_v2(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + message);
        }
    }

    // Every row's first column as text.
    std::vector<std::string> Column(const std::string& sql) {
        std::vector<std::string> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(_db));
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            rows.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        std::string message = sqlite3_errmsg(_db);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) throw std::runtime_error(sql + ": " + message);
        return rows;
    }

    std::string IntegrityCheck() {
        auto rows = Column("PRAGMA integrity_check");
        return rows.empty() ? std::string() : rows.front();
    }

private:
    sqlite3* _db = nullptr;
};

// The file's bytes; empty for a folder or a missing file.
inline std::string ReadBytes(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The text the writer child stores for its entry i; lengths vary so that pages split.
inline std::string ChildText(long i) {
    return "entry " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '#');
}

// Collects the warnings logged while it lives.
class WarningCapture {
public:
    WarningCapture()
        : _id(engine::Console::AddThreadedListener([this](const engine::LogMessage& message) {
              if (message.type != engine::ConsoleLevel::Warning) return;
              std::lock_guard lock(_mutex);
              _warnings.push_back(message.condition);
          })) {}
    ~WarningCapture() { engine::Console::RemoveThreadedListener(_id); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    std::vector<std::string> Warnings() const {
        std::lock_guard lock(_mutex);
        return _warnings;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _warnings;
    engine::Console::SubscriptionId _id;
};

}  // namespace storetest
