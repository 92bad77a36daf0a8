#include "engine/render/Light.h"

#include "engine/core/Context.h"
#include "engine/core/StateWriter.h"
#include "engine/render/Renderer.h"

namespace engine {

void Light::OnEnable() {
    if (Renderer* r = context().Get<Renderer>()) r->Register(*this);
}

void Light::OnDisable() {
    if (Renderer* r = context().Get<Renderer>()) r->Unregister(*this);
}

void Light::ExportState(StateWriter& out) const {
    out.Field("type", type == LightType::Directional ? "Directional"
                      : type == LightType::Point     ? "Point"
                                                     : "Spot");
    out.Field("intensity", intensity);
}

}  // namespace engine
