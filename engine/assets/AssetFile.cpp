// Reading the envelope of design-data files and turning them into assets; every error
// names the file first, then the member.
#include "engine/assets/AssetFile.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetTypes.h"

namespace engine {
namespace {

// Turns the text of an asset file into an AssetFile, and that into a live asset. Read loads the
// bytes and hands them to Parse, which checks the envelope but leaves the content of "data"
// uninterpreted; Clone passes that content to AssetTypes::Create and then stamps the file's
// identity on the result. A record that does not fit its type therefore surfaces in Clone, not in
// Parse. JsonError from either step is rethrown through Fail, which puts the file path in front.
struct Envelope {
    std::optional<std::string> type;
    std::optional<std::string> name;
    std::vector<std::string> labels;
    ENGINE_JSON_RECORD(Envelope, type, name, labels)
};

// Has to list the fields of Envelope plus "data", which Parse takes out separately; a field added
// to Envelope alone would be refused as unknown.
constexpr std::array<std::string_view, 4> EnvelopeMembers = {"type", "name", "labels", "data"};

[[noreturn]] void Fail(std::string_view filePath, std::string_view message) {
    throw AssetError(std::string(filePath) + ": " + std::string(message));
}

}  // namespace

AssetFile AssetFile::Parse(std::string_view text, std::string_view filePath, std::string_view relativePath) {
    AssetFile file;
    file.FilePath = filePath;
    file.Path = relativePath;
    auto slash = relativePath.rfind('/');
    // For "GamePieces/weapons.ball" the slash is at 10, so the folder is "GamePieces" and the stem
    // "weapons.ball"; without a slash the folder is empty and the whole path is the stem.
    file.Folder = slash == std::string_view::npos ? std::string() : std::string(relativePath.substr(0, slash));
    std::string_view stem = slash == std::string_view::npos ? relativePath : relativePath.substr(slash + 1);

    Envelope envelope;
    try {
        Json::Value root = Json::Parse(text);
        envelope = Json::FromValue<Envelope>(root);
        for (const auto& member : root.items()) {
            if (std::find(EnvelopeMembers.begin(), EnvelopeMembers.end(), member.key()) == EnvelopeMembers.end())
                Fail(filePath, "unknown member '" + member.key() + "' (an asset file has type, name, labels and data)");
        }
        // Moved rather than copied, as root is local and not read again.
        if (auto data = root.find("data"); data != root.end()) file.Data = std::move(*data);
    } catch (const JsonError& error) {
        Fail(filePath, error.what());
    }
    if (!envelope.type) Fail(filePath, "member 'type' is missing");
    file.Type = std::move(*envelope.type);
    file.Name = envelope.name ? std::move(*envelope.name) : std::string(stem);
    file.Labels = std::move(envelope.labels);
    // An absent "data" and an explicit null both end up as an empty object, so Clone has an object
    // to read in either case.
    if (file.Data.is_null()) file.Data = Json::Value::object();
    return file;
}

AssetFile AssetFile::Read(const std::filesystem::path& file, std::string_view relativePath) {
    std::string filePath = file.generic_string();
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    // Inserting an empty buffer sets the fail bit on text, not on stream, so an empty file passes
    // the check below and is left to Parse to judge.
    if (stream) text << stream.rdbuf();
    if (!stream || stream.bad()) Fail(filePath, "cannot read the file");
    return Parse(text.view(), filePath, relativePath);
}

bool AssetFile::HasLabel(std::string_view label) const {
    return std::find(Labels.begin(), Labels.end(), label) != Labels.end();
}

std::shared_ptr<Asset> AssetFile::Clone() const {
    std::shared_ptr<Asset> asset;
    try {
        // The context "data" lets the factory name the member below it, and Fail adds the file in
        // front. Data is only read, so one AssetFile can be cloned repeatedly.
        asset = AssetTypes::Create(Type, Data, "data");
    } catch (const JsonError& error) {
        Fail(FilePath, error.what());
    }
    if (!asset) Fail(FilePath, "member 'type': unknown asset type '" + Type + "'");
    asset->_typeName = Type;
    asset->_name = Name;
    asset->_folder = Folder;
    asset->_path = Path;
    asset->_labels = Labels;
    return asset;
}

}  // namespace engine
