// The game's localized texts from data/Texts.json, read once.
#pragma once

#include <memory>
#include <string_view>

#include "game/kit/LocalizedTextCatalogue.h"

namespace content {

/// The catalogue; problems in the data file are logged once, when it is first read.
const QuobbleKit::LocalizedTextCatalogue& Texts();
/// One named text (null, with a warning, when the file has none of that name).
std::shared_ptr<const QuobbleKit::LocalizedTextCollection> Text(std::string_view name);

}  // namespace content
