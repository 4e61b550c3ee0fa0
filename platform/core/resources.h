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
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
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
    Json meta;  // the index entry as written, for kinds that want more than the common fields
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
    struct Folder {
        bool read = false;
        bool exists = false;
        std::vector<Json> entries;
    };
    Folder& GetFolder(const std::string& folder);
    Object* Make(const std::string& folder, const Json& entry);

    World& world_;
    std::map<std::string, Folder> folders_;
    std::map<std::string, Ref<Object>> loaded_;  // a destroyed template reads null and is made again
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
