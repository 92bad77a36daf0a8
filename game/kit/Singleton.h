// Base of the scene-wide managers: `T::instance()` finds the first active T in the loaded scenes
// and caches it until it is destroyed. It never creates one; when there is none it logs an
// error (on every access) and gives nullptr. Duplicates are not detected.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/kit/TypeName.h"

namespace QuobbleKit {

template <class T>
class Singleton : public engine::Component {
public:
    static T* instance() {
        if (T* cached = m_instance.get()) return cached;
        m_instance = Search();
        T* found = m_instance.get();
        if (!found)
            engine::Log::Error("An instance of " + UnqualifiedTypeName(typeid(T)) +
                               " is needed in the scene, but there is none.");
        return found;
    }

protected:
    // Every T alive is listed, so that the search knows which engines' scenes to look in
    // without a global engine.
    Singleton() { Living().push_back(this); }
    ~Singleton() override { std::erase(Living(), this); }

private:
    static T* Search() {
        std::vector<engine::Context*> searched;
        for (Singleton* s : Living()) {
            if (s->IsDestroyed()) continue;
            engine::Context* context = &s->context();
            if (std::find(searched.begin(), searched.end(), context) != searched.end()) continue;
            searched.push_back(context);
            if (T* t = context->scenes().template FindFirstObjectOfType<T>()) return t;
        }
        return nullptr;
    }

    static std::vector<Singleton*>& Living() {
        static std::vector<Singleton*> living;
        return living;
    }

    static inline engine::Ref<T> m_instance;
};

}  // namespace QuobbleKit
