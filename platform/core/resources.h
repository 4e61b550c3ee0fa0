// Templates and assets by resource path ("Fighters/My_LW_Fighter", "Skins/Skin1").
//
// Each folder of content/ has an index.json that lists its entries in the order LoadAll gives them:
//   [ {"name": "Skin1", "kind": "texture", "width": 1024, "height": 1024},
//     {"name": "My_LW_Fighter"},                        // a template: My_LW_Fighter.json
//     {"name": "Sub", "kind": "folder"},                // a subfolder, listed by its own index
//     {"name": "Table", "kind": "json"} ]               // data: Table.json, or the entry's "file"
// A template file names the prefab builder that makes its object structure and holds the values
// that builder puts on the components: {"prefab": "Fighter", ...values}. Only names from an index
// ever reach the file system; a path with "..", a backslash or a control character is refused.
// Loading one path twice gives the same shared template or asset.
//
// Parsed files are kept once per process (ContentCache): every world made after the first reads
// its indexes, templates and data from memory instead of parsing them again.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace mma {

using Json = nlohmann::json;

class Asset : public Object {
public:
    std::string name;
    std::string path;
    std::string kind;
    // The index entry as written, for kinds that want more than the common fields; null for an
    // asset that was not made from an index.
    const Json& meta() const;

private:
    friend class Resources;
    std::shared_ptr<const Json> meta_;  // in its folder's index, which it keeps: not a copy per asset
};

class Texture : public Asset {
public:
    int width = 0;
    int height = 0;
};

class Sprite : public Asset {
public:
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
};

class TextAsset : public Asset {
public:
    std::string text;
};

// A data file of the content, parsed; its readers check its shape.
class JsonAsset : public Asset {
public:
    Json data;
};

// The parsed content files of the process, by absolute path (a file is named by its path's text; a
// std::filesystem::path converts). Content is read-only while the game runs, so a file is parsed
// the first time any world reads it and shared by every world after; a file whose modification
// time, size or inode has changed since is read again. What it gives is immutable: a world that
// wants to change a value copies it. A failed read is not kept.
// Threads: each world runs on one thread, but two worlds may load at once on two threads; a mutex
// guards the table (two threads may then both parse a file, and the first one kept wins).
class ContentCache {
public:
    static constexpr const char* kMissing = "no such file";
    // The JSON of `file`; null, with the reason in `error` (kMissing, "cannot open", "not valid
    // JSON"), when there is none.
    static std::shared_ptr<const Json> ReadJson(const std::string& file, std::string& error);
    // What `make(json, error)` builds from the JSON of `file`, kept under `what` (a name for the
    // kind of product and whatever else it depends on) instead of the JSON itself: `make` runs once
    // per file version, and may take values out of the JSON, which is read for it alone. Null, with
    // the reason in `error`, when the file cannot be read or `make` gives null (which is not kept).
    template <class T, class Make>
    static std::shared_ptr<const T> Product(const std::string& file, const std::string& what, Make&& make,
                                            std::string& error) {
        return std::static_pointer_cast<const T>(ProductOf(
            file, what,
            [&](Json& json, std::string& why) -> std::shared_ptr<const void> { return make(json, why); },
            error));
    }
    // The same, built by `make(text, error)` from the file's text, for a file with a reader of its
    // own; kept apart from the JSON products of the file.
    template <class T, class Make>
    static std::shared_ptr<const T> ProductFromText(const std::string& file, const std::string& what, Make&& make,
                                                    std::string& error) {
        return std::static_pointer_cast<const T>(ProductOfText(
            file, what,
            [&](std::string_view text, std::string& why) -> std::shared_ptr<const void> { return make(text, why); },
            error));
    }
    // Files parsed since the process started, for tests.
    static int parses();

private:
    static std::shared_ptr<const void> ProductOf(const std::string& file, const std::string& what,
                                                 const std::function<std::shared_ptr<const void>(Json&, std::string&)>& make,
                                                 std::string& error);
    static std::shared_ptr<const void> ProductOfText(
        const std::string& file, const std::string& what,
        const std::function<std::shared_ptr<const void>(std::string_view, std::string&)>& make, std::string& error);
};

// Makes a template's object structure and applies its values.
using PrefabBuilder = std::function<void(World& world, GameObject& root, const Json& values)>;
// Makes an asset of one kind from its index entry.
using AssetFactory = std::function<std::unique_ptr<Asset>(const Json& entry)>;

// Where an index entry was found, for kinds that read a file of their own beside the index.
struct AssetSource {
    World& world;
    std::string folder;  // the resource folder, "" for the top
    // Reads a JSON file of this folder; `file` must be a plain name from the index (no '/').
    // False, with the reason in `error`, for an unsafe name, a missing file or bad JSON.
    bool ReadJson(const std::string& file, Json& out, std::string& error) const;
    // ContentCache::Product for a file of this folder: what `make` builds from it, once a process.
    template <class T, class Make>
    std::shared_ptr<const T> Product(const std::string& file, const std::string& what, Make&& make,
                                     std::string& error) const {
        if (!IsPlainName(file, error)) return nullptr;
        return ContentCache::Product<T>(FilePath(file), what, std::forward<Make>(make), error);
    }
    template <class T, class Make>
    std::shared_ptr<const T> ProductFromText(const std::string& file, const std::string& what, Make&& make,
                                             std::string& error) const {
        if (!IsPlainName(file, error)) return nullptr;
        return ContentCache::ProductFromText<T>(FilePath(file), what, std::forward<Make>(make), error);
    }

private:
    bool IsPlainName(const std::string& file, std::string& error) const;
    std::string FilePath(const std::string& file) const;
};
using AssetFileFactory = std::function<std::unique_ptr<Asset>(const Json& entry, const AssetSource& source)>;

void RegisterPrefab(const std::string& name, PrefabBuilder builder);
void RegisterAssetKind(const std::string& kind, AssetFactory factory);
void RegisterAssetKind(const std::string& kind, AssetFileFactory factory);

class Resources {
public:
    explicit Resources(World& world);
    ~Resources();

    // The template (a GameObject) or asset at `path`; null and a log line when there is none.
    Object* Load(const std::string& path);
    // T is GameObject, an asset type, or a component type found on the template's root.
    template <class T>
    T* Load(const std::string& path);
    // Every entry of a folder, in its index's order.
    std::vector<Object*> LoadAll(const std::string& folder);
    template <class T>
    std::vector<T*> LoadAll(const std::string& folder);
    // The entry names of a folder, in order, without loading them.
    std::vector<std::string> Names(const std::string& folder);
    bool Exists(const std::string& path);

    // Asset housekeeping is the engine's business; the calls are counted for the tests.
    void UnloadUnusedAssets() { ++unloadCalls_; }
    int unloadCalls() const { return unloadCalls_; }

    // A path is safe when it has no "..", no backslash, no empty part and no control character.
    static bool IsSafePath(const std::string& path);

private:
    struct Index;  // a folder's index, as kept by ContentCache
    struct Folder {
        bool read = false;
        std::shared_ptr<const Index> index;  // null: no index, or an unreadable one
        const std::vector<Json>& entries() const;
        // The entry of that name (the first, if the index names it twice); null when none.
        const Json* Find(const std::string& name) const;
    };
    Folder& GetFolder(const std::string& folder);
    Object* Make(const std::string& folder, const Folder& in, const Json& entry);

    World& world_;
    // By name, hashed: a load asks them a few hundred times.
    std::unordered_map<std::string, Folder> folders_;
    std::unordered_map<std::string, Ref<Object>> loaded_;  // a destroyed template reads null and is made again
    std::vector<std::unique_ptr<Asset>> assets_;
    int unloadCalls_ = 0;
};

template <class T>
T* Resources::Load(const std::string& path) {
    Object* o = Load(path);
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) {
        auto* go = dynamic_cast<GameObject*>(o);
        return go ? go->GetComponent<T>() : nullptr;
    } else {
        return dynamic_cast<T*>(o);
    }
}

template <class T>
std::vector<T*> Resources::LoadAll(const std::string& folder) {
    std::vector<T*> out;
    for (Object* o : LoadAll(folder)) {
        T* t = nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* go = dynamic_cast<GameObject*>(o)) t = go->GetComponent<T>();
        } else {
            t = dynamic_cast<T*>(o);
        }
        if (t) out.push_back(t);
    }
    return out;
}

}  // namespace mma

#define MMA_RES_CONCAT_INNER(a, b) a##b
#define MMA_RES_CONCAT(a, b) MMA_RES_CONCAT_INNER(a, b)
// Registers a prefab builder: MMA_PREFAB("Fighter", BuildFighter);
#define MMA_PREFAB(name, builder)                                            \
    static const bool MMA_RES_CONCAT(mma_prefab_registered_, __LINE__) = [] { \
        ::mma::RegisterPrefab(name, builder);                                \
        return true;                                                         \
    }()
#define MMA_ASSET_KIND(kind, factory)                                            \
    static const bool MMA_RES_CONCAT(mma_asset_kind_registered_, __LINE__) = [] { \
        ::mma::RegisterAssetKind(kind, factory);                                 \
        return true;                                                             \
    }()
