/*
 * Turns resource paths into live objects. A path is split into folder and name, the folder's index
 * supplies the entry, and the entry's kind picks a registered asset factory or, for a template,
 * the prefab builder its file names; the result is remembered by path as a weak Ref. Beneath this
 * lies a process-wide cache of what was built from each file, checked against the file's stamp on
 * every request. Kinds and prefabs must be registered before a load that names them.
 */
#include "platform/core/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <unordered_map>

#include "platform/core/json_fields.h"
#include "platform/core/json_reader.h"

#include "platform/core/world.h"

namespace mma {

namespace {
// Built on first call, so a registration that runs before main finds the map ready whatever the
// order of static initialization.
std::map<std::string, PrefabBuilder>& Prefabs() {
    static std::map<std::string, PrefabBuilder> prefabs;
    return prefabs;
}
// Holds one form of factory only; the simpler form is wrapped by RegisterAssetKind.
std::map<std::string, AssetFileFactory>& AssetKinds() {
    static std::map<std::string, AssetFileFactory> kinds;
    return kinds;
}

// Serves any asset type with width and height members; 0 stands in for a size the entry lacks.
template <class T>
std::unique_ptr<Asset> MakeSized(const Json& e) {
    auto a = std::make_unique<T>();
    a->width = IntField(e, "width", 0);
    a->height = IntField(e, "height", 0);
    return a;
}

// Exists for its initializer, which registers the kinds during static initialization; the value
// itself carries nothing.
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

bool ReadJson(const std::string& file, Json& out, std::string& error);

// Reads the entry's "file", or the name with ".json" added: an entry named "waves" reads
// waves.json in the same folder. A failure is logged here, because Make passes a null asset on
// without a message.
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

// Hands out a copy, so the caller may change its Json without touching the one the cache shares.
bool ReadJson(const std::string& file, Json& out, std::string& error) {
    std::shared_ptr<const Json> json = ContentCache::ReadJson(file, error);
    if (!json) return false;
    out = *json;
    return true;
}

// ---- the process's parsed files ----

// What tells one version of a file from another.
struct Stamp {
    // Device and inode tell apart a file swapped in under the same name; size and modification
    // time catch one rewritten in place.
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const Stamp& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};
Stamp StampOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }

// The value's type is erased, and only the key says what it is: whoever reads a key must cast to
// the type stored under it. The shared_ptr still remembers how to delete the real type.
struct Kept {
    Stamp stamp;
    std::shared_ptr<const void> value;
};

// The mutex guards the map and the counter. It is held just for those accesses, not while a file
// is read or a product is made, so slow work in one thread doesn't block the others.
struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, Kept> files;  // by absolute path, '\0', and the product's name
    int parses = 0;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// An absolute path with its "." and empty parts dropped and each ".." taking the part before it,
// as the path's lexical normal form has it; in one pass over the text, as a first load makes a
// hundred of them.
std::string NormalAbsolute(std::string_view path) {
    // Most are normal as written: no "." or ".." part, no doubled or trailing slash.
    if (path.find("//") == std::string_view::npos && path.find("/.") == std::string_view::npos &&
        (path.size() == 1 || path.back() != '/'))
        return std::string(path);
    // The path must be absolute, as each part kept is written with a slash before it.
    // "/a/./b//../c" grows to "/a", then "/a/b", falls back to "/a" at the "..", and ends as
    // "/a/c".
    std::string out;
    out.reserve(path.size());
    std::size_t at = 0;
    while (at < path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Cuts the last part together with its slash. At the root there is nothing to cut, so
            // "/../a" gives "/a".
            out.resize(out.empty() ? 0 : out.rfind('/'));
            continue;
        }
        out += '/';
        out += part;
    }
    return out.empty() ? "/" : out;
}

// `file` of the resource folder `folder` ("" for the top), made as one text: a path's own `/` copies
// and splits the whole path at each step, and a load names a few hundred files.
std::string ContentFile(const World& world, const std::string& folder, std::string_view file) {
    // Neither part is checked here; callers vet names that come from content or from game code
    // before they reach this.
    std::string path = world.settings().contentFolder.native();
    path.reserve(path.size() + folder.size() + file.size() + 2);
    for (std::string_view part : {std::string_view(folder), file}) {
        // Skipping an empty part avoids a doubled slash: with content folder "data", "ui" and
        // "index.json" give "data/ui/index.json", and the top folder gives "data/index.json".
        if (part.empty()) continue;
        if (!path.empty() && path.back() != '/') path += '/';
        path += part;
    }
    return path;
}

std::string KeyOf(const std::string& file, const std::string& what) {
    // A load asks for hundreds of files, each by a path made the same way: an absolute path's
    // normal form is kept (a relative one depends on the working folder, so it is made each time).
    thread_local std::unordered_map<std::string, std::string> normal;
    // The map of normal forms is per thread, so it needs no lock. The reference it yields is
    // copied into key before anything is appended.
    std::string key;
    if (!file.empty() && file.front() == '/') {
        auto it = normal.find(file);
        if (it == normal.end()) it = normal.emplace(file, NormalAbsolute(file)).first;
        key = it->second;
    } else {
        // With an error code, a failure to find the working folder doesn't throw; the key then
        // falls back to the relative path's normal form.
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(file, ec);
        key = ec ? std::filesystem::path(file).lexically_normal().string() : NormalAbsolute(absolute.native());
    }
    // No file name can hold '\0', so the path and the product name can't run together, and
    // products of one file get separate keys.
    key += '\0';
    key += what;
    return key;
}

// A file's bytes, read straight into place: a string would first fill itself with zeros.
struct FileText {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::string_view view() const { return {bytes.get(), size}; }
};

// Reads `file` into `text`; its stamp as of the read in `stamp`.
bool ReadText(const std::string& file, Stamp& stamp, FileText& text, std::string& error) {
    // O_CLOEXEC keeps the descriptor out of any program the process starts meanwhile.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? ContentCache::kMissing : "cannot open";
        return false;
    }
    struct stat st {};
    // Only a regular file has a size that says how many bytes to expect; a folder or a pipe is
    // refused.
    bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (read) {
        text.size = static_cast<std::size_t>(st.st_size);
        text.bytes.reset(new char[text.size]);
        std::size_t done = 0;
        // One read may return fewer bytes than asked, so it goes on from where it stopped. An
        // interrupted call is repeated; an end of file before the expected size means the file
        // shrank, and the whole read fails.
        while (read && done < text.size) {
            ssize_t n = ::read(fd, text.bytes.get() + done, text.size - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) read = false;
            else done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (!read) {
        error = "cannot open";
        return false;
    }
    // The stamp was taken before the bytes were read. If the file changes during the read, the
    // stamp is the older one, so the next Lookup sees a difference and reads again.
    stamp = StampOf(st);
    std::lock_guard lock(TheCache().mutex);
    // Counted on a complete read, whether or not the text then parses.
    ++TheCache().parses;
    return true;
}

// The JSON of `text` in `out`; false, with the reason in `error`, when it is not valid JSON.
bool ParsedJson(std::string_view text, Json& out, std::string& error) {
    // Invalid text comes back as a discarded value, so the result has to be tested before use.
    out = ParseJson(text);
    if (!out.is_discarded()) return true;
    error = "not valid JSON";
    return false;
}

// The kept value of `key` when it is of the file as it is now; null otherwise (kMissing in `error`
// when a file kept before is gone; whether one never kept is there is left to the read).
std::shared_ptr<const void> Lookup(const std::string& file, const std::string& key, std::string& error) {
    Kept kept;
    {
        Cache& cache = TheCache();
        std::lock_guard lock(cache.mutex);
        auto it = cache.files.find(key);
        if (it == cache.files.end()) return nullptr;
        // Copied under the lock, so the stat below runs without it and the value stays alive even
        // if another thread replaces the entry.
        kept = it->second;
    }
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        error = errno == ENOENT ? ContentCache::kMissing : "cannot open";
        return nullptr;
    }
    // A stale entry stays in the map until Keep overwrites it. The error is left alone here, which
    // tells Made to read the file.
    return kept.stamp == StampOf(st) ? kept.value : nullptr;
}

std::shared_ptr<const void> Keep(const std::string& key, const Stamp& stamp, std::shared_ptr<const void> value) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    Kept& kept = cache.files[key];
    // Both callers then share one object, and the later product is dropped.
    if (kept.value && kept.stamp == stamp) return kept.value;  // another thread was first
    // Those who still hold the older value keep it alive; only new requests get this one.
    kept = {stamp, std::move(value)};
    return kept.value;
}

// What `make` builds from the text of `file`, kept under `key` while the file stays as it is.
std::shared_ptr<const void> Made(const std::string& file, const std::string& key,
                                 const std::function<std::shared_ptr<const void>(std::string_view, std::string&)>& make,
                                 std::string& error) {
    // Lookup, read, make, keep, in that order. A failed read or make is not kept, so the next
    // request tries again. Two threads that miss together may both make the product; Keep settles
    // which one stays.
    if (auto kept = Lookup(file, key, error)) return kept;
    // Lookup leaves the error as it was on a plain miss, so the string passed in must not already
    // hold kMissing.
    if (error == ContentCache::kMissing) return nullptr;
    // Another stat failure is not final: the read below decides and gives its own reason.
    error.clear();
    Stamp stamp;
    FileText text;
    if (!ReadText(file, stamp, text, error)) return nullptr;
    std::shared_ptr<const void> product = make(text.view(), error);
    if (!product) return nullptr;
    return Keep(key, stamp, std::move(product));
}
}  // namespace

// What is stored under this key is a Json, which is why the static cast holds. The result is
// shared by all who ask, hence const.
std::shared_ptr<const Json> ContentCache::ReadJson(const std::string& file, std::string& error) {
    return std::static_pointer_cast<const Json>(Made(
        file, KeyOf(file, ""),
        [](std::string_view text, std::string& why) -> std::shared_ptr<const void> {
            auto json = std::make_shared<Json>();
            return ParsedJson(text, *json, why) ? json : nullptr;
        },
        error));
}

// The parsed Json belongs to this one call and is dropped after it, so make may move parts out of
// it. When the cache has the product make isn't run, so `what` must stand for one type and one way
// of making it.
std::shared_ptr<const void> ContentCache::ProductOf(
    const std::string& file, const std::string& what,
    const std::function<std::shared_ptr<const void>(Json&, std::string&)>& make, std::string& error) {
    return Made(
        file, KeyOf(file, what),
        [&](std::string_view text, std::string& why) -> std::shared_ptr<const void> {
            Json json;
            return ParsedJson(text, json, why) ? make(json, why) : nullptr;
        },
        error);
}

// The view given to make points into a buffer freed when Made returns, so the product must copy
// whatever text it keeps.
std::shared_ptr<const void> ContentCache::ProductOfText(
    const std::string& file, const std::string& what,
    const std::function<std::shared_ptr<const void>(std::string_view, std::string&)>& make, std::string& error) {
    return Made(file, KeyOf(file, "text " + what), make, error);  // apart from the JSON products of the file
}

int ContentCache::parses() {
    std::lock_guard lock(TheCache().mutex);
    return TheCache().parses;
}

// Registering a name again replaces the earlier builder.
void RegisterPrefab(const std::string& name, PrefabBuilder builder) { Prefabs()[name] = std::move(builder); }
void RegisterAssetKind(const std::string& kind, AssetFactory factory) {
    // Wrapped to fit the map's type: the source is dropped, so such a factory sees its entry
    // alone.
    AssetKinds()[kind] = [f = std::move(factory)](const Json& entry, const AssetSource&) { return f(entry); };
}
void RegisterAssetKind(const std::string& kind, AssetFileFactory factory) { AssetKinds()[kind] = std::move(factory); }

// Keeps a file inside its own folder: "a.json" passes, "sub/a.json" and ".." don't. The error is
// written only on refusal.
bool AssetSource::IsPlainName(const std::string& file, std::string& error) const {
    if (Resources::IsSafePath(file) && file.find('/') == std::string::npos) return true;
    error = "a bad file name";
    return false;
}

// Joins without checking; a name from content goes through IsPlainName first, as in ReadJson.
std::string AssetSource::FilePath(const std::string& file) const {
    return ContentFile(world, folder, file);
}

bool AssetSource::ReadJson(const std::string& file, Json& out, std::string& error) const {
    // The order matters: a refused name stops here and no path is made from it.
    return IsPlainName(file, error) && mma::ReadJson(FilePath(file), out, error);
}

Resources::Resources(World& world) : world_(world) {}
Resources::~Resources() = default;

// Accepts relative paths that can't climb out of the content folder, such as "ui/star". "/a",
// "a/", "a//b", "a/./b" and "../a" are refused.
bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find("//") != std::string::npos) return false;
    // Read as unsigned, bytes from 0x80 up count as large, not negative, so UTF-8 names pass.
    for (unsigned char ch : path)
        if (ch < 0x20 || ch == 0x7f) return false;
    const std::string_view whole(path);
    std::size_t start = 0;
    while (start <= whole.size()) {
        auto end = whole.find('/', start);
        const std::string_view part = whole.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Whole parts are compared, so a name such as "a..b" is allowed.
        if (part == ".." || part == ".") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

// Held by the content cache and shared by every Resources that reads the same file, so it isn't
// changed once built. byName holds positions in entries.
struct Resources::Index {
    std::vector<Json> entries;  // each an object with a safe plain "name"
    std::unordered_map<std::string, std::size_t> byName;
    int skipped = 0;  // bad entries left out
};

const std::vector<Json>& Resources::Folder::entries() const {
    // A folder without an index still needs something that outlives the call to refer to.
    static const std::vector<Json> none;
    return index ? index->entries : none;
}

// The pointer goes into the shared index and is good for as long as that index is held.
const Json* Resources::Folder::Find(const std::string& name) const {
    if (!index) return nullptr;
    auto it = index->byName.find(name);
    return it == index->byName.end() ? nullptr : &index->entries[it->second];
}

Resources::Folder& Resources::GetFolder(const std::string& folder) {
    Folder& f = folders_[folder];
    if (f.read) return f;
    // Set before the attempt, so a missing or broken index is tried and reported once and the
    // folder then stays empty. Later edits of the index on disk aren't seen by this Resources.
    f.read = true;
    std::string error;
    f.index = ContentCache::Product<Index>(
        ContentFile(world_, folder, "index.json"), "index",
        [](Json& list, std::string& why) -> std::shared_ptr<Index> {
            if (!list.is_array()) {
                why = "not a list";
                return nullptr;
            }
            auto index = std::make_shared<Index>();
            index->entries.reserve(list.size());
            for (Json& e : list) {
                // An entry is its name alone, or an object with one.
                const Json* name = &e;
                if (e.is_object()) {
                    auto it = e.find("name");
                    name = it == e.end() ? nullptr : &*it;
                }
                if (!name || !name->is_string() || !IsSafePath(name->get_ref<const std::string&>()) ||
                    name->get_ref<const std::string&>().find('/') != std::string::npos) {
                    // Only counted, because this code doesn't run when the cache already has the
                    // index; each Resources logs its own warnings from the count.
                    ++index->skipped;
                    continue;
                }
                // Must come before the moves below, as name points into e. Of two entries with one
                // name, emplace keeps the first for Find, though entries holds both.
                index->byName.emplace(name->get_ref<const std::string&>(), index->entries.size());
                // A bare "door" becomes {"name": "door"}, so later code can read "name" from any
                // entry.
                if (e.is_string()) index->entries.push_back(Json{{"name", std::move(e)}});
                else index->entries.push_back(std::move(e));
            }
            return index;
        },
        error);
    if (!f.index) {
        // A folder with no index counts as empty, without a message; other failures are logged.
        if (error != ContentCache::kMissing)
            world_.Debug().LogError("Resources: the index of " + folder + " is unreadable (" + error + ")");
        return f;
    }
    for (int i = 0; i < f.index->skipped; ++i)
        world_.Debug().LogWarning("Resources: a bad entry in the index of " + folder + " was skipped");
    return f;
}

const Json& Asset::meta() const {
    // Returned for an asset that wasn't made from an index entry.
    static const Json none;
    return meta_ ? *meta_ : none;
}

// Gives null on failure. A template's root is created by the world, while other assets are owned
// by assets_.
Object* Resources::Make(const std::string& folder, const Folder& in, const Json& entry) {
    const std::string name = entry["name"].get<std::string>();
    const std::string path = folder + "/" + name;
    const std::string kind = TextField(entry, "kind", std::string("template"));
    // A subfolder may be listed but isn't an object, so this is no error and nothing is logged.
    if (kind == "folder") return nullptr;
    if (kind == "template") {
        std::string file = TextField(entry, "file", name + ".json");
        if (!IsSafePath(file) || file.find('/') != std::string::npos) {
            world_.Debug().LogError("Resources: " + path + " names a bad file");
            return nullptr;
        }
        std::string error;
        std::shared_ptr<const Json> kept = ContentCache::ReadJson(ContentFile(world_, folder, file), error);
        // A failed read has set the error; a file that parsed to something else has not, so the
        // message says "not an object".
        if (!kept || !kept->is_object()) {
            world_.Debug().LogError("Resources: the template " + path + " is unreadable (" +
                                    (error.empty() ? "not an object" : error) + ")");
            return nullptr;
        }
        // kept holds the values for the whole build, even if the cache replaces them meanwhile.
        const Json& values = *kept;
        std::string prefab = TextField(values, "prefab");
        auto it = Prefabs().find(prefab);
        if (it == Prefabs().end()) {
            world_.Debug().LogError("Resources: the template " + path + " names an unknown prefab '" + prefab + "'");
            return nullptr;
        }
        // Created only once the file and the prefab are known to be good, so a bad entry leaves no
        // empty template in the world.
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
    // The factory reports its own failure, as MakeJsonAsset does.
    if (!asset) return nullptr;
    asset->name = name;
    asset->path = path;
    asset->kind = kind;
    // Points at the entry but shares ownership of the whole index, so meta() stays valid without a
    // copy. The entry must therefore be one of in.index.
    asset->meta_ = std::shared_ptr<const Json>(in.index, &entry);
    Asset* raw = asset.get();
    // The vector may move its pointers as it grows, but the asset itself stays put, so raw remains
    // good.
    assets_.push_back(std::move(asset));
    return raw;
}

Object* Resources::Load(const std::string& path) {
    // The Ref reads null once its object is destroyed; the record is then erased and the object
    // made anew. A live one is returned without looking at the files again.
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        if (Object* o = it->second.get()) return o;
        loaded_.erase(it);
    }
    // Only paths that pass this get into loaded_, so the lookup above needs no check of its own.
    if (!IsSafePath(path)) {
        world_.Debug().LogWarning("Resources: refused the path '" + path + "'");
        return nullptr;
    }
    // "ui/icons/star" splits into "ui/icons" and "star"; a plain "star" is looked up in the top
    // folder, "".
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const Folder& in = GetFolder(folder);
    if (const Json* e = in.Find(name)) {
        Object* o = Make(folder, in, *e);
        // A failed load isn't remembered, so asking again tries again.
        if (o) loaded_[path] = Ref<Object>(o);
        return o;
    }
    world_.Debug().LogWarning("Resources: nothing at '" + path + "'");
    return nullptr;
}

// Loads in index order and leaves out entries that fail. Subfolders aren't followed, and "" is
// refused, so the top folder can't be loaded this way.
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

// Loads nothing but the index. A refused folder gives an empty list without a warning.
std::vector<std::string> Resources::Names(const std::string& folder) {
    std::vector<std::string> names;
    if (!IsSafePath(folder)) return names;
    for (const Json& e : GetFolder(folder).entries())
        if (TextField(e, "kind", std::string("template")) != "folder") names.push_back(e["name"].get<std::string>());
    return names;
}

// True for a loaded object that is still alive, or for an entry in the index. The file behind the
// entry isn't opened, and an entry of kind "folder" counts, though Load gives null for it.
bool Resources::Exists(const std::string& path) {
    if (auto it = loaded_.find(path); it != loaded_.end() && it->second) return true;
    if (!IsSafePath(path)) return false;
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return GetFolder(folder).Find(name) != nullptr;
}

}  // namespace mma
