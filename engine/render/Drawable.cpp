#include "engine/render/Drawable.h"

#include "engine/core/Context.h"
#include "engine/render/Renderer.h"

namespace engine {

void Drawable::OnEnable() {
    if (Renderer* r = context().Get<Renderer>()) r->Register(*this);
}

void Drawable::OnDisable() {
    if (Renderer* r = context().Get<Renderer>()) r->Unregister(*this);
}

}  // namespace engine
