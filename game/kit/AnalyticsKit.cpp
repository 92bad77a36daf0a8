#include "game/kit/AnalyticsKit.h"

#include "engine/core/Context.h"

namespace QuobbleKit {

void AnalyticsKit::Post(std::string_view eventName) {
    Post(eventName, engine::AnalyticsParams{});
}

void AnalyticsKit::Post(std::string_view eventName, engine::AnalyticsParams eventData) {
    // Without the service (a bare test engine) the event has nowhere to go.
    if (engine::Analytics* service = context().Get<engine::Analytics>())
        service->Post(eventName, std::move(eventData));
}

}  // namespace QuobbleKit
