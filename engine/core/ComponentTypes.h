// The component types a scene file may name, by type name: how to add one to an object and the
// table of its fields.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"

namespace engine {

class ComponentTypes {
public:
    struct Type {
        std::string name;
        const FieldTable* fields = nullptr;
        std::function<Component&(GameObject&)> add;
        /// The object's component of this type, or none.
        std::function<Component*(GameObject&)> get;
    };

    /// `T` gives its table as `static const FieldTable& Table()`.
    template <class T>
    ComponentTypes& Register(std::string name) {
        types_.push_back({std::move(name), &T::Table(),
                          [](GameObject& g) -> Component& { return g.AddComponent<T>(); },
                          [](GameObject& g) -> Component* { return g.GetComponent<T>(); }});
        return *this;
    }

    const Type* Find(std::string_view name) const {
        for (const Type& t : types_)
            if (t.name == name) return &t;
        return nullptr;
    }
    const std::vector<Type>& types() const { return types_; }

private:
    std::vector<Type> types_;
};

}  // namespace engine
