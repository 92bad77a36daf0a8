/*
 * Adds the furniture's doors first and then the animators to the scene.
 */
#include "content/props/PlayProps.h"

#include "content/props/Animators.h"
#include "content/props/Doors.h"

namespace content::props {

void AddDoorsAndAnimators(engine::Scene& scene) {
    AddFurnitureDoors(scene);
    AddAnimators(scene);
}

}  // namespace content::props
