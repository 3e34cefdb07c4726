// A temporary content root for one test: design-data files written into a temp folder that
// engine::Assets reads from while the scope lives; the previous root is put back after.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/support/TempDir.h"

namespace testsupport {

class TempContent {
public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Writes text as content/<path>.json (folders are created).
    void WriteFile(std::string_view path, std::string_view text);
    // Writes an asset file of the registered type with the data object's JSON text.
    void WriteAsset(std::string_view path, std::string_view type, std::string_view data = "{}",
                    std::initializer_list<std::string_view> labels = {});
    // Removes the file, and makes the engine forget every asset it loaded so far.
    void Remove(std::string_view path);

    const std::filesystem::path& Root() const { return _root; }

private:
    TempDir _dir;
    std::filesystem::path _root;
    std::filesystem::path _previous;
};

}  // namespace testsupport
