#include "platform/core/resources.h"

#include <fstream>

#include "platform/core/json_fields.h"

#include "platform/core/world.h"

namespace mma {

namespace {
std::map<std::string, PrefabBuilder>& Prefabs() {
    static std::map<std::string, PrefabBuilder> prefabs;
    return prefabs;
}
std::map<std::string, AssetFileFactory>& AssetKinds() {
    static std::map<std::string, AssetFileFactory> kinds;
    return kinds;
}

template <class T>
std::unique_ptr<Asset> MakeSized(const Json& e) {
    auto a = std::make_unique<T>();
    a->width = IntField(e, "width", 0);
    a->height = IntField(e, "height", 0);
    return a;
}

const bool kBuiltInKinds = [] {
    RegisterAssetKind("texture", [](const Json& e) { return MakeSized<Texture>(e); });
    RegisterAssetKind("sprite", [](const Json& e) {
        auto s = std::make_unique<Sprite>();
        s->rect = {0, 0, FloatField(e, "width", 0.0f), FloatField(e, "height", 0.0f)};
        return std::unique_ptr<Asset>(std::move(s));
    });
    RegisterAssetKind("text", [](const Json& e) {
        auto t = std::make_unique<TextAsset>();
        t->text = TextField(e, "text");
        return std::unique_ptr<Asset>(std::move(t));
    });
    return true;
}();

bool ReadJson(const std::filesystem::path& file, Json& out, std::string& error);

std::unique_ptr<Asset> MakeJsonAsset(const Json& entry, const AssetSource& source) {
    const std::string name = entry["name"].get<std::string>();
    auto asset = std::make_unique<JsonAsset>();
    std::string error;
    if (!source.ReadJson(TextField(entry, "file", name + ".json"), asset->data, error)) {
        source.world.Debug().LogError("Resources: the data " + source.folder + "/" + name + " is unreadable (" +
                                      error + ")");
        return nullptr;
    }
    return asset;
}
const bool kJsonKind = [] {
    RegisterAssetKind("json", AssetFileFactory(MakeJsonAsset));
    return true;
}();

bool ReadJson(const std::filesystem::path& file, Json& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open";
        return false;
    }
    out = Json::parse(in, nullptr, false);
    if (out.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    return true;
}
}  // namespace

void RegisterPrefab(const std::string& name, PrefabBuilder builder) { Prefabs()[name] = std::move(builder); }
void RegisterAssetKind(const std::string& kind, AssetFactory factory) {
    AssetKinds()[kind] = [f = std::move(factory)](const Json& entry, const AssetSource&) { return f(entry); };
}
void RegisterAssetKind(const std::string& kind, AssetFileFactory factory) { AssetKinds()[kind] = std::move(factory); }

bool AssetSource::ReadJson(const std::string& file, Json& out, std::string& error) const {
    if (!Resources::IsSafePath(file) || file.find('/') != std::string::npos) {
        error = "a bad file name";
        return false;
    }
    return mma::ReadJson(world.settings().contentFolder / folder / file, out, error);
}

Resources::Resources(World& world) : world_(world) {}
Resources::~Resources() = default;

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find("//") != std::string::npos) return false;
    for (unsigned char ch : path)
        if (ch < 0x20 || ch == 0x7f) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == ".." || part == ".") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

Resources::Folder& Resources::GetFolder(const std::string& folder) {
    Folder& f = folders_[folder];
    if (f.read) return f;
    f.read = true;
    auto file = world_.settings().contentFolder / folder / "index.json";
    if (!std::filesystem::exists(file)) return f;
    Json index;
    std::string error;
    if (!ReadJson(file, index, error) || !index.is_array()) {
        world_.Debug().LogError("Resources: the index of " + folder + " is unreadable (" +
                                (error.empty() ? "not a list" : error) + ")");
        return f;
    }
    f.exists = true;
    for (auto& e : index) {
        if (e.is_string()) e = Json{{"name", e.get<std::string>()}};
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
            !IsSafePath(e["name"].get<std::string>()) ||
            e["name"].get<std::string>().find('/') != std::string::npos) {
            world_.Debug().LogWarning("Resources: a bad entry in the index of " + folder + " was skipped");
            continue;
        }
        f.entries.push_back(e);
    }
    return f;
}

Object* Resources::Make(const std::string& folder, const Json& entry) {
    const std::string name = entry["name"].get<std::string>();
    const std::string path = folder + "/" + name;
    const std::string kind = TextField(entry, "kind", std::string("template"));
    if (kind == "folder") return nullptr;
    if (kind == "template") {
        std::string file = TextField(entry, "file", name + ".json");
        if (!IsSafePath(file) || file.find('/') != std::string::npos) {
            world_.Debug().LogError("Resources: " + path + " names a bad file");
            return nullptr;
        }
        Json values;
        std::string error;
        if (!ReadJson(world_.settings().contentFolder / folder / file, values, error) || !values.is_object()) {
            world_.Debug().LogError("Resources: the template " + path + " is unreadable (" +
                                    (error.empty() ? "not an object" : error) + ")");
            return nullptr;
        }
        std::string prefab = TextField(values, "prefab");
        auto it = Prefabs().find(prefab);
        if (it == Prefabs().end()) {
            world_.Debug().LogError("Resources: the template " + path + " names an unknown prefab '" + prefab + "'");
            return nullptr;
        }
        GameObject* root = world_.CreateTemplate(name);
        it->second(world_, *root, values);
        return root;
    }
    auto it = AssetKinds().find(kind);
    if (it == AssetKinds().end()) {
        world_.Debug().LogError("Resources: " + path + " is of an unknown kind '" + kind + "'");
        return nullptr;
    }
    std::unique_ptr<Asset> asset = it->second(entry, AssetSource{world_, folder});
    if (!asset) return nullptr;
    asset->name = name;
    asset->path = path;
    asset->kind = kind;
    asset->meta = entry;
    Asset* raw = asset.get();
    assets_.push_back(std::move(asset));
    return raw;
}

Object* Resources::Load(const std::string& path) {
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        if (Object* o = it->second.get()) return o;
        loaded_.erase(it);
    }
    if (!IsSafePath(path)) {
        world_.Debug().LogWarning("Resources: refused the path '" + path + "'");
        return nullptr;
    }
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    Folder& f = GetFolder(folder);
    for (const Json& e : f.entries) {
        if (e["name"].get<std::string>() != name) continue;
        Object* o = Make(folder, e);
        if (o) loaded_[path] = Ref<Object>(o);
        return o;
    }
    world_.Debug().LogWarning("Resources: nothing at '" + path + "'");
    return nullptr;
}

std::vector<Object*> Resources::LoadAll(const std::string& folder) {
    std::vector<Object*> out;
    if (!IsSafePath(folder)) {
        world_.Debug().LogWarning("Resources: refused the folder '" + folder + "'");
        return out;
    }
    for (const std::string& name : Names(folder))
        if (Object* o = Load(folder + "/" + name)) out.push_back(o);
    return out;
}

std::vector<std::string> Resources::Names(const std::string& folder) {
    std::vector<std::string> names;
    if (!IsSafePath(folder)) return names;
    for (const Json& e : GetFolder(folder).entries)
        if (TextField(e, "kind", std::string("template")) != "folder") names.push_back(e["name"].get<std::string>());
    return names;
}

bool Resources::Exists(const std::string& path) {
    if (auto it = loaded_.find(path); it != loaded_.end() && it->second) return true;
    if (!IsSafePath(path)) return false;
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (const Json& e : GetFolder(folder).entries)
        if (e["name"].get<std::string>() == name) return true;
    return false;
}

}  // namespace mma
