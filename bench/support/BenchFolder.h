// A temporary folder for a benchmark's store files, removed when the benchmark program ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace benchsupport {

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hexguard-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path File(const std::string& name) const { return _path / name; }

    // One folder for the whole program.
    static const BenchFolder& Shared() {
        static BenchFolder folder;
        return folder;
    }

private:
    std::filesystem::path _path;
};

}  // namespace benchsupport
