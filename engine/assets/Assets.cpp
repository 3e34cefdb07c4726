// Design-data loading: the content root, the per-process cache of loaded assets, loads by
// path and folder, and the label load that reads files on a worker thread.
#include "engine/assets/Assets.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/AssetFile.h"
#include "engine/core/Console.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view Extension = ".json";

// The root and the cache, shared by the main thread and label-load workers. The generation
// changes with the root, so that a worker of the old root cannot fill the new cache.
struct Store {
    std::mutex mutex;
    fs::path root = Assets::DefaultContentRoot();
    std::uint64_t generation = 0;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache;
};

Store& TheStore() {
    static Store store;
    return store;
}

// The store's generation, readable without its lock by caches asked every frame.
std::atomic<std::uint64_t>& RootGeneration() {
    static std::atomic<std::uint64_t> generation{0};
    return generation;
}

struct Root {
    fs::path path;
    std::uint64_t generation = 0;
};

Root CurrentRoot() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return {store.root, store.generation};
}

std::shared_ptr<Asset> Cached(const Root& root, const std::string& path) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (store.generation != root.generation) return nullptr;
    auto found = store.cache.find(path);
    return found == store.cache.end() ? nullptr : found->second;
}

// Keeps the first asset stored under a path, so that two threads loading the same file
// at once still hand out one object.
std::shared_ptr<Asset> Remember(const Root& root, const std::string& path, std::shared_ptr<Asset> asset) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (store.generation != root.generation) return asset;
    return store.cache.emplace(path, std::move(asset)).first->second;
}

// Paths are '/'-separated below the root: no empty, "." or ".." parts, so none leaves it.
void CheckPath(std::string_view path, bool folder) {
    bool valid = !path.empty() || folder;
    for (std::size_t start = 0; valid && start <= path.size() && !path.empty();) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view part = path.substr(start, end - start);
        valid = !part.empty() && part != "." && part != ".." && part.find('\\') == std::string_view::npos;
        start = end + 1;
    }
    if (!valid) throw AssetError("invalid asset " + std::string(folder ? "folder" : "path") + " '" + std::string(path) + "'");
}

struct FileEntry {
    fs::path file;
    std::string relative;  // below the root, with ".json"
    std::string Path() const { return relative.substr(0, relative.size() - Extension.size()); }
};

// The asset files below the folder, sorted by their path below the root.
std::vector<FileEntry> FindFiles(const fs::path& root, std::string_view folder) {
    fs::path start = folder.empty() ? root : root / fs::path(folder);
    std::error_code error;
    if (!fs::is_directory(start, error)) return {};
    std::vector<FileEntry> files;
    fs::recursive_directory_iterator it(start, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != Extension) continue;
        files.push_back({it->path(), it->path().lexically_relative(root).generic_string()});
    }
    if (error) throw AssetError(start.generic_string() + ": cannot list the folder: " + error.message());
    std::sort(files.begin(), files.end(),
              [](const FileEntry& a, const FileEntry& b) { return a.relative < b.relative; });
    return files;
}

std::shared_ptr<Asset> LoadFile(const Root& root, const FileEntry& entry) {
    std::string path = entry.Path();
    if (auto cached = Cached(root, path)) return cached;
    return Remember(root, path, AssetFile::Read(entry.file, path).Clone());
}

// One label load: what it delivers to, and its worker thread. Stopping it ends the worker
// before its next file and turns its already posted deliveries into no-ops.
struct LabelLoad {
    Assets::PerAsset perAsset;
    SceneLoadPtr operation;
    std::atomic<bool> stopped{false};
    std::thread thread;

    ~LabelLoad() {
        // Only reached with a live thread when the action that joins it was never run (the
        // queue was dropped at exit without StopLoading); the worker has posted its last
        // action by then and is ending.
        if (!thread.joinable()) return;
        if (thread.get_id() == std::this_thread::get_id())
            thread.detach();
        else
            thread.join();
    }
};

// The label loads whose workers may still run. A static of its own, built after the store and
// the main-thread queue that workers use, so that at exit it is torn down, and joins any worker
// still running, before them.
class RunningLoads {
public:
    static RunningLoads& Instance() {
        (void)TheStore();
        (void)MainThreadQueue::Empty();
        static RunningLoads loads;
        return loads;
    }

    ~RunningLoads() { StopAll(); }

    void Add(std::shared_ptr<LabelLoad> load) {
        std::lock_guard lock(_mutex);
        _loads.push_back(std::move(load));
    }

    void Remove(const LabelLoad* load) {
        std::lock_guard lock(_mutex);
        std::erase_if(_loads, [load](const auto& entry) { return entry.get() == load; });
    }

    void StopAll() {
        std::vector<std::shared_ptr<LabelLoad>> loads;
        {
            std::lock_guard lock(_mutex);
            loads.swap(_loads);
        }
        for (auto& load : loads) load->stopped = true;
        for (auto& load : loads) {
            if (load->thread.joinable() && load->thread.get_id() != std::this_thread::get_id()) load->thread.join();
        }
    }

private:
    RunningLoads() = default;

    std::mutex _mutex;
    std::vector<std::shared_ptr<LabelLoad>> _loads;
};

void PostError(std::string message) {
    MainThreadQueue::Post([message = std::move(message)] { Console::Error(message); });
}

void LoadLabelled(const Root& root, const std::string& label, const std::shared_ptr<LabelLoad>& load) {
    std::error_code error;
    if (!fs::is_directory(root.path, error)) {
        std::string message = "content root '" + root.path.generic_string() + "' is not a folder";
        MainThreadQueue::Post([message] { Console::Warning(message); });
        return;
    }
    std::vector<FileEntry> files = FindFiles(root.path, "");
    for (std::size_t i = 0; i < files.size() && !load->stopped; ++i) {
        const FileEntry& entry = files[i];
        float progress = static_cast<float>(i + 1) / static_cast<float>(files.size());
        try {
            std::string path = entry.Path();
            std::shared_ptr<Asset> asset = Cached(root, path);
            if (asset && !asset->HasLabel(label)) continue;
            if (!asset) {
                // The labels are inside the file, so every file is parsed; only the
                // labelled ones become assets.
                AssetFile file = AssetFile::Read(entry.file, path);
                if (!file.HasLabel(label)) continue;
                asset = Remember(root, path, file.Clone());
            }
            MainThreadQueue::Post([load, asset = std::move(asset), progress] {
                if (load->stopped) return;
                load->operation->SetProgress(progress);
                try {
                    load->perAsset(asset);
                } catch (const std::exception& exception) {
                    Console::Exception(exception);
                } catch (...) {
                    Console::Error("asset '" + asset->Path() + "': the per-asset step failed");
                }
            });
        } catch (const AssetError& failure) {
            PostError(failure.what());
        }
    }
}

}  // namespace

fs::path Assets::DefaultContentRoot() { return fs::path(HEXGUARD_SOURCE_DIR) / "content"; }

fs::path Assets::ContentRoot() { return CurrentRoot().path; }

std::uint64_t Assets::ContentRootGeneration() { return RootGeneration().load(std::memory_order_acquire); }

void Assets::SetContentRoot(fs::path root) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.root = std::move(root);
    ++store.generation;
    RootGeneration().store(store.generation, std::memory_order_release);
    store.cache.clear();
}

std::shared_ptr<Asset> Assets::LoadAsset(std::string_view path) {
    CheckPath(path, false);
    Root root = CurrentRoot();
    std::string key(path);
    if (auto cached = Cached(root, key)) return cached;
    FileEntry entry{root.path / (key + std::string(Extension)), key + std::string(Extension)};
    std::error_code error;
    if (!fs::is_regular_file(entry.file, error)) return nullptr;
    return LoadFile(root, entry);
}

std::vector<std::shared_ptr<Asset>> Assets::LoadAllAssets(std::string_view folder) {
    CheckPath(folder, true);
    Root root = CurrentRoot();
    std::vector<std::shared_ptr<Asset>> assets;
    for (const FileEntry& entry : FindFiles(root.path, folder)) assets.push_back(LoadFile(root, entry));
    return assets;
}

SceneLoadPtr Assets::LoadAssetsAsync(std::string label, PerAsset perAsset) {
    auto operation = std::make_shared<SceneLoad>();
    auto load = std::make_shared<LabelLoad>();
    load->perAsset = std::move(perAsset);
    load->operation = operation;
    RunningLoads& running = RunningLoads::Instance();
    running.Add(load);
    load->thread = std::thread([root = CurrentRoot(), label = std::move(label), load]() mutable {
        // The worker gives up its reference, so that the per-asset step and the thread
        // handle are released on the main thread by the actions that carry them.
        auto own = std::move(load);
        try {
            LoadLabelled(root, label, own);
        } catch (const std::exception& failure) {
            PostError("loading the assets labelled '" + label + "' stopped: " + failure.what());
        }
        MainThreadQueue::Post([load = std::move(own)] {
            if (load->thread.joinable()) load->thread.join();
            RunningLoads::Instance().Remove(load.get());
            if (!load->stopped) load->operation->Complete();
        });
    });
    return operation;
}

void Assets::StopLoading() { RunningLoads::Instance().StopAll(); }

}  // namespace engine
