// The street behind the front yard: two lanes and the four cars of the traffic.
#pragma once

namespace engine {
class Scene;
}

namespace content::play {

/// "Street" with its EnvironmentController and the cars "Car0" … "Car3", parked out of sight.
void BuildStreet(engine::Scene& scene);

}  // namespace content::play
