// The base of every design-data asset: a record read from one content file, with the
// identity its file gives it (type name, name, folder, path and content labels).
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

// Design-data classes derive from Asset, declare their data fields with ENGINE_JSON_RECORD
// and are registered by type name (see AssetTypes). Assets are shared and never written.
class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;
    virtual ~Asset() = default;

    // The registered type name the file named, e.g. "GamePieceData".
    const std::string& TypeName() const { return _typeName; }
    // The file's "name", by default its file name without ".json" ("weapons.ball").
    const std::string& Name() const { return _name; }
    // The file's folder below the content root with '/' separators; "" at the root.
    const std::string& Folder() const { return _folder; }
    // Folder and file name without ".json": the path Assets::Load takes ("GamePieces/weapons.ball").
    const std::string& Path() const { return _path; }
    const std::vector<std::string>& Labels() const { return _labels; }
    bool HasLabel(std::string_view label) const;

    // The most derived type: an asset of a class derived from T is of its own type, not T.
    std::type_index Type() const { return typeid(*this); }

private:
    friend class AssetFile;

    std::string _typeName;
    std::string _name;
    std::string _folder;
    std::string _path;
    std::vector<std::string> _labels;
};

}  // namespace engine
