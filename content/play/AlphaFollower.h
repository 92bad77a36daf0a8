// Keeps the graphics on its object as transparent as another graphic, so that a label on an
// image fades in and out with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace content {

class AlphaFollower : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Graphic> source;

    void LateUpdate() override;
};

}  // namespace content
