#include "content/play/PlayInterface.h"

#include "engine/core/Scene.h"

namespace content {

void BuildPlayInterface(engine::Scene& scene) {
    (void)scene;
}

}  // namespace content
