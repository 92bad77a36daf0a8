// The device's back key, one meaning at each level: close the popup on top, leave play for the
// title, or on the title ask whether to quit.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/kit/LocalizedTextCollection.h"

namespace game {

class AndroidButtonController : public engine::Component {
public:
    using Texts = std::shared_ptr<const QuobbleKit::LocalizedTextCollection>;

    // Set in the scene.
    Texts quitGameTitle, quitGameQuestion, quitGameAffirmative, quitGameNegative;

    /// What one press of the back key does now.
    void OnBackKey();

    void Update() override;
};

}  // namespace game
