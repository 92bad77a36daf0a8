// Makes a button breathe: its object's scale swells and eases back on two axes out of step.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PlayButton : public engine::Component {
public:
    void Update() override;
};

}  // namespace game
