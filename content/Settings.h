// The build's own settings for the game: the maker's pages and the store link forms. A --config
// file may override any of them.
#pragma once

#include "engine/platform/AppConfig.h"

namespace content {

engine::AppConfig GameSettings();

}  // namespace content
