// The drawable area in pixels (origin bottom left, y up) and its density. The window backend
// updates it on resize; headless runs keep the size they were started with.
#pragma once

namespace engine {

struct Screen {
    int width = 1280;
    int height = 720;
    float dpi = 160.f;
};

}  // namespace engine
