// Base of everything that lives in a scene (objects and their components), and the handle table
// that lets weak references see at once that their target has been destroyed.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A slot in the process-wide handle table; `generation` changes when the slot's object dies.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never live
    bool operator==(const Handle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    /// True once destruction has been asked for; every weak reference is empty from then on.
    bool IsDestroyed() const { return destroyed_; }

    /// Looks a live object up by handle; nullptr when it has been destroyed.
    static Object* Resolve(Handle h);

protected:
    /// Empties the object's handle at once; the memory stays until the owner frees it.
    void MarkDestroyed();

private:
    Handle handle_;
    bool destroyed_ = false;
};

/// The unqualified class name of an object's dynamic type ("Rigidbody", not "engine::Rigidbody").
std::string TypeNameOf(const Object& object);

}  // namespace engine
