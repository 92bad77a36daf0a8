// The --content-dir option: the house read from a folder before the game starts, all of it or
// none of it.
#pragma once

#include <string>

#include "app/AppOptions.h"

namespace app {

/// Reads the house from the options' content folder, if they name one. Returns kExitOk when the
/// game may start, else kExitBadInput with the problems, one a line, in `message`.
int UseContentFolder(const AppOptions& options, std::string& message);

}  // namespace app
