/*
 * Keeps the table of component types and uses it to find, call and add components by name.
 * Registration fills two maps, one from type to its full record and one from name to type, so a
 * lookup by name goes through the type. Calls start from the component's runtime type, search its
 * own methods and then its bases, and fit the argument to the method's kind before calling.
 */
#include "platform/reflect/reflect.h"

#include <atomic>
#include <unordered_map>

#include "platform/core/log.h"

namespace mma {

namespace {
struct Registry {
    std::map<std::type_index, TypeInfo> byType;
    std::map<std::string, std::type_index> byName;
    std::atomic<std::uint64_t> registrations{0};  // moves with every Register, so memos can tell
};
// Built during static initialisation of whichever file registers first.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Leaves out untouched when it returns false. A method without arguments accepts whatever is given
// and drops it, so a text sent to one still counts as a match.
bool Convert(ArgKind want, const MethodArg& given, MethodArg& out) {
    switch (want) {
        case ArgKind::None: out = std::monostate{}; return true;
        case ArgKind::Int:
            if (auto* i = std::get_if<int>(&given)) { out = *i; return true; }
            if (auto* f = std::get_if<float>(&given)) { out = static_cast<int>(*f); return true; }
            return false;
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&given)) { out = *f; return true; }
            if (auto* i = std::get_if<int>(&given)) { out = static_cast<float>(*i); return true; }
            return false;
        case ArgKind::Text:
            if (auto* s = std::get_if<std::string>(&given)) { out = *s; return true; }
            return false;
    }
    return false;
}

const MethodInfo* FindIn(const TypeInfo* info, const std::string& method, int depth = 0) {
    // The depth limit ends the search if registered bases form a loop. A base that was never
    // registered arrives as null and is passed over.
    if (!info || depth > 16) return nullptr;
    if (auto it = info->methods.find(method); it != info->methods.end()) return &it->second;
    // Depth first in the order the bases were declared, so the first base that leads to the method
    // wins.
    for (auto base : info->bases)
        if (auto* m = FindIn(Reflect::Find(base), method, depth + 1)) return m;
    return nullptr;
}
}  // namespace

TypeInfo& Reflect::Register(std::type_index type, const std::string& name) {
    auto& reg = TheRegistry();
    ++reg.registrations;
    // Map nodes do not move, so the returned reference stays valid as more types register. A type
    // registered again gets its existing record back under its first name, and the new name also
    // leads to it.
    auto [it, inserted] = reg.byType.try_emplace(type);
    if (inserted) {
        it->second.name = name;
        it->second.type = type;
    }
    auto [named, fresh] = reg.byName.try_emplace(name, type);
    // The later type still has its own record and can be found by type, only not by this name.
    if (!fresh && named->second != type)
        ReportStartupProblem("The component name '" + name + "' is registered twice, by two types; the first is kept");
    return it->second;
}

const TypeInfo* Reflect::Find(const std::string& name) {
    auto& reg = TheRegistry();
    auto it = reg.byName.find(name);
    return it == reg.byName.end() ? nullptr : Find(it->second);
}

const TypeInfo* Reflect::Find(std::type_index type) {
    auto& reg = TheRegistry();
    auto it = reg.byType.find(type);
    return it == reg.byType.end() ? nullptr : &it->second;
}

namespace {
// Animation events and messages ask by an object's own type many times a frame, and every added
// component asks for its execution order: remember the answer by the type's address, as the
// registry's map compares types by their names' text.
const TypeInfo* FindByAddress(const std::type_info& type) {
    thread_local std::unordered_map<const std::type_info*, const TypeInfo*> memo;
    thread_local std::uint64_t memoAt = ~0ull;
    const std::uint64_t now = TheRegistry().registrations.load(std::memory_order_relaxed);
    // The start value differs from the first count read, and each later registration changes the
    // count. Clearing matters because the memo also holds null for types not yet registered.
    if (memoAt != now) {
        memo.clear();
        memoAt = now;
    }
    auto [it, fresh] = memo.try_emplace(&type, nullptr);
    if (fresh) it->second = Reflect::Find(std::type_index(type));
    return it->second;
}
}  // namespace

int Reflect::ExecutionOrder(const std::type_info& type) {
    const TypeInfo* info = FindByAddress(type);
    return info ? info->executionOrder : 0;
}

const MethodInfo* Reflect::FindMethod(const Component& c, const std::string& method) {
    // typeid on the reference gives the most derived type, so overriding registrations are found
    // before those of a base.
    return FindIn(FindByAddress(typeid(c)), method);
}

CallResult Reflect::Invoke(Component& c, const std::string& method, const MethodArg& arg) {
    const MethodInfo* m = FindMethod(c, method);
    if (!m) return CallResult::NoSuchMethod;
    MethodArg converted;
    // The stored call reads the variant with std::get for its exact kind, so it must receive the
    // converted value; the raw one could throw.
    if (!Convert(m->kind, arg, converted)) return CallResult::WrongArgument;
    m->call(c, converted);
    return CallResult::Called;
}

CallResult Reflect::InvokeEvent(Component& c, const std::string& method, int i, float f, const std::string& s) {
    const MethodInfo* m = FindMethod(c, method);
    if (!m) return CallResult::NoSuchMethod;
    switch (m->kind) {
        case ArgKind::None: m->call(c, std::monostate{}); break;
        case ArgKind::Int: m->call(c, i); break;
        case ArgKind::Float: m->call(c, f); break;
        case ArgKind::Text: m->call(c, s); break;
    }
    return CallResult::Called;
}

std::size_t Reflect::SendMessage(const std::vector<std::unique_ptr<Component>>& components,
                                 const std::string& method, const MethodArg& arg) {
    // A called method may add, destroy or load: walk handles, which read null once freed.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(components.size());
    for (auto& c : components) snapshot.emplace_back(c.get());
    std::size_t called = 0;
    // Components added by a called method are not in the snapshot and miss this message. A wrong
    // argument is not counted and does not stop the walk.
    for (const Ref<Component>& ref : snapshot)
        if (Component* c = ref.get(); c && Invoke(*c, method, arg) == CallResult::Called) ++called;
    return called;
}

Component* Reflect::AddComponent(GameObject& go, const std::string& typeName) {
    const TypeInfo* info = Find(typeName);
    // A known type gives null too when it has no add function, as with one that is not default
    // constructible.
    return info && info->add ? info->add(go) : nullptr;
}

}  // namespace mma
