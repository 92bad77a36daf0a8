// Forwards the game's named events, unchanged, to the platform's analytics service. Posting
// never blocks or fails the caller.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/platform/Analytics.h"

namespace QuobbleKit {

class AnalyticsKit : public engine::Component {
public:
    /// The event with an empty parameter map.
    void Post(std::string_view eventName);
    void Post(std::string_view eventName, engine::AnalyticsParams eventData);
};

}  // namespace QuobbleKit
