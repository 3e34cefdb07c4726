// ContentCheck: the table of checks and the pieces of their reports.
#include "src/gamedata/ContentCheck/ContentCheck.h"
#include "src/gamedata/ContentCheck/LevelAndMetaChecks.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetFile.h"
#include "engine/assets/Assets.h"
#include "src/gamedata/ContentCheck/RecordChecks.h"

namespace {

struct NamedCheck {
    std::string Name;
    ContentCheck::Check Run;
};

// Checks are added at start-up and by tests; a lock keeps a stray second thread harmless.
std::mutex& ChecksLock() {
    // A static inside the function is built on first use, so a check can be added from another
    // file's static initialiser whatever the initialisation order.
    static std::mutex lock;
    return lock;
}

std::vector<NamedCheck>& Checks() {
    static std::vector<NamedCheck> checks;
    return checks;
}

namespace fs = std::filesystem;

constexpr std::string_view Extension = ".json";

struct ContentFile {
    fs::path file;
    std::string relative;  // below the root, with ".json"
};

// The design-data files below the root in path order, as the asset loader sees them.
std::vector<ContentFile> ListFiles(const fs::path& root) {
    std::vector<ContentFile> files;
    std::error_code error;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    // The error_code overloads do not throw. A failed step ends the loop, and the test after it
    // raises an error instead of returning a partial list.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != Extension) continue;
        // The generic form uses forward slashes on every platform, so asset paths, sort order and
        // reports come out the same everywhere.
        files.push_back({it->path(), it->path().lexically_relative(root).generic_string()});
    }
    if (error) throw engine::AssetError(root.generic_string() + ": cannot list the folder: " + error.message());
    // A directory iterator gives no fixed order. Pack order follows this sort, and checks that
    // take the first asset of a type depend on it being stable.
    std::sort(files.begin(), files.end(), [](const ContentFile& a, const ContentFile& b) { return a.relative < b.relative; });
    return files;
}

// The loader's message names the file by its full path first; the problem names it already.
std::string WithoutFile(std::string message, const fs::path& file) {
    const std::string prefix = file.generic_string() + ": ";
    if (message.starts_with(prefix)) message.erase(0, prefix.size());
    return message;
}

}  // namespace

std::string ContentProblem::ToString() const {
    std::string text = File;
    if (!Field.empty()) text += ": " + Field;
    return text + ": " + Message;
}

ContentPack ContentPack::LoadAll(ContentScope scope) { return _Load(nullptr, scope); }

ContentPack ContentPack::LoadAll(std::vector<ContentProblem>& loadFailures, ContentScope scope) {
    return _Load(&loadFailures, scope);
}

// A null loadFailures selects the throwing mode, where the first bad file ends the load. With a
// list, each failure becomes a problem and the loop goes on with the next file.
ContentPack ContentPack::_Load(std::vector<ContentProblem>* loadFailures, ContentScope scope) {
    const fs::path root = engine::Assets::ContentRoot();
    ContentPack pack;
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        // Without a list a missing root gives an empty pack, not an exception.
        if (loadFailures) loadFailures->push_back({root.generic_string(), "", "the content folder does not exist"});
        return pack;
    }
    std::vector<ContentFile> files;
    try {
        files = ListFiles(root);
    } catch (const engine::AssetError& failure) {
        if (!loadFailures) throw;
        loadFailures->push_back({root.generic_string(), "", WithoutFile(failure.what(), root)});
        return pack;
    }
    for (const ContentFile& file : files) {
        // Only the last five characters go, so "Levels/stage.01.json" becomes "Levels/stage.01"
        // and keeps its inner dot.
        const std::string path = file.relative.substr(0, file.relative.size() - Extension.size());
        try {
            // The file is read for its data as written; the asset itself comes through the
            // loader's cache, so that the game later gets these same objects.
            engine::AssetFile read = engine::AssetFile::Read(file.file, path);
            // The type is tested before LoadAsset, so with DesignData the skipped files are never
            // built as assets and their types need not be registered.
            if (scope == ContentScope::DesignData &&
                (read.Type == SceneTemplateTypeName || read.Type == MatchStyleTypeName))
                continue;
            engine::Json::Value data = std::move(read.Data);
            std::shared_ptr<engine::Asset> asset = engine::Assets::LoadAsset(path);
            if (!asset) throw engine::AssetError(file.file.generic_string() + ": the file went away while loading");
            // Both containers are filled only after the asset has loaded, so a file that fails
            // leaves no data behind without its asset.
            pack._data.emplace(path, std::move(data));
            pack._assets.push_back(std::move(asset));
        } catch (const engine::AssetError& failure) {
            // A bare throw passes on the original exception with its full message, file path
            // included.
            if (!loadFailures) throw;
            loadFailures->push_back({file.relative, "", WithoutFile(failure.what(), file.file)});
        }
    }
    return pack;
}

const engine::Json::Value* ContentPack::DataOf(const engine::Asset& asset) const {
    // Lookup goes by path rather than by object, so it relies on the asset's Path matching the key
    // that _Load stored.
    auto found = _data.find(asset.Path());
    return found == _data.end() ? nullptr : &found->second;
}

void ContentReport::Add(const engine::Asset& asset, std::string field, std::string message) {
    Add(asset.Path() + ".json", std::move(field), std::move(message));
}

void ContentReport::Add(std::string file, std::string field, std::string message) {
    _problems.push_back({std::move(file), std::move(field), std::move(message)});
}

std::string ContentReport::Index(std::string_view field, std::size_t index) {
    return std::string(field) + "[" + std::to_string(index) + "]";
}

std::string ContentReport::Member(std::string_view field, std::string_view member) {
    // An empty field stands for the top level of the data; the member is returned alone so that no
    // leading dot appears.
    if (field.empty()) return std::string(member);
    return std::string(field) + "." + std::string(member);
}

void ContentCheck::AddCheck(std::string name, Check check) {
    std::lock_guard guard(ChecksLock());
    auto& checks = Checks();
    // A replaced check keeps its place in the list, so adding a name again does not change the
    // order in which checks run.
    auto found = std::find_if(checks.begin(), checks.end(), [&](const NamedCheck& c) { return c.Name == name; });
    if (found != checks.end())
        found->Run = std::move(check);
    else
        checks.push_back({std::move(name), std::move(check)});
}

std::vector<ContentProblem> ContentCheck::Run(const ContentPack& pack) {
    std::vector<NamedCheck> checks;
    {
        std::lock_guard guard(ChecksLock());
        // The table is copied under the lock and run after its release. The mutex is not
        // recursive, so a check that called AddCheck while it was held would deadlock; a check
        // added during a run takes part from the next one.
        checks = Checks();
    }
    ContentReport report;
    CheckRecordContent(pack, report);
    for (const NamedCheck& check : checks) check.Run(pack, report);
    return report.Problems();
}

std::vector<ContentProblem> ContentCheck::AtStartUp(bool runChecks) {
    std::vector<ContentProblem> problems;
    ContentPack pack = ContentPack::LoadAll(problems);
    // The checks of a pack with files missing would only add echoes of the missing files.
    if (runChecks && problems.empty()) problems = Run(pack);
    return problems;
}

std::string ContentCheck::Describe(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const ContentProblem& problem : problems) text += problem.ToString() + "\n";
    return text;
}
