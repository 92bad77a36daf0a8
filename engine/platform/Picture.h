// A decoded picture: 8-bit RGBA pixels, rows from the top.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width == 0 || height == 0; }
};

}  // namespace engine
