/*
 * Gives each object a slot in one process-wide table and resolves handles by comparing
 * generations. Releasing a slot raises its generation, so old handles fail even after the slot is
 * reused: if {5, 1} is released, the next holder gets {5, 2} and {5, 1} resolves to null.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct HandleTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<uint32_t> freeList;

    Handle Acquire(Object* o) {
        uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = o;
        return {index, slots[index].generation};
    }

    void Release(Handle h) {
        if (h.index == 0 || h.index >= slots.size()) return;
        Slot& s = slots[h.index];
        if (s.generation != h.generation) return;
        s.object = nullptr;
        // On wrap-around 0 is skipped, since it marks a handle that is never live.
        if (++s.generation == 0) s.generation = 1;
        freeList.push_back(h.index);
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() : handle_(Table().Acquire(this)) {}

// Does nothing if MarkDestroyed ran earlier, so the slot is released once.
Object::~Object() { MarkDestroyed(); }

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    Table().Release(handle_);
}

Object* Object::Resolve(Handle h) {
    const HandleTable& t = Table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.index];
    return s.generation == h.generation ? s.object : nullptr;
}

// Searching back from the first '<' ignores "::" inside template arguments:
// "engine::Pool<game::Coin>" gives "Pool<game::Coin>". If demangling fails, the mangled name is
// used.
std::string TypeNameOf(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t template_at = name.find('<');
    const size_t colon = name.rfind("::", template_at);
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
