// The content's data files (content/data), compiled into the program.
#pragma once

#include <string_view>

namespace content::data {

extern const std::string_view Texts;          // data/Texts.json
extern const std::string_view AppDefinition;  // data/AppDefinition.json

}  // namespace content::data
