// An opener that launches nothing and keeps what it was given: for tests and headless runs.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/IUrlOpener.h"

namespace engine {

class RecordingUrlOpener : public IUrlOpener {
public:
    UrlOpenResult Open(const std::string& address) override {
        handed.push_back(address);
        if (!failWith.empty()) return {false, failWith, 0};
        return {true, {}, 0};
    }

    std::vector<std::string> handed;
    std::string failWith;  // when set, every hand-over fails with this text
};

}  // namespace engine
