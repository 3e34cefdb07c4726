// ContentCheck: the table of checks and the pieces of their reports.
#include "src/gamedata/ContentCheck/ContentCheck.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/assets/Assets.h"

namespace {

struct NamedCheck {
    std::string Name;
    ContentCheck::Check Run;
};

// Checks are added at start-up and by tests; a lock keeps a stray second thread harmless.
std::mutex& ChecksLock() {
    static std::mutex lock;
    return lock;
}

std::vector<NamedCheck>& Checks() {
    static std::vector<NamedCheck> checks;
    return checks;
}

}  // namespace

std::string ContentProblem::ToString() const {
    std::string text = File;
    if (!Field.empty()) text += ": " + Field;
    return text + ": " + Message;
}

ContentPack ContentPack::LoadAll() {
    return ContentPack(engine::Assets::LoadAllAssets(""));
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
    if (field.empty()) return std::string(member);
    return std::string(field) + "." + std::string(member);
}

void ContentCheck::AddCheck(std::string name, Check check) {
    std::lock_guard guard(ChecksLock());
    auto& checks = Checks();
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
        checks = Checks();
    }
    ContentReport report;
    for (const NamedCheck& check : checks) check.Run(pack, report);
    return report.Problems();
}

std::string ContentCheck::Describe(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const ContentProblem& problem : problems) text += problem.ToString() + "\n";
    return text;
}
