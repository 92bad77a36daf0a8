// The content's data files (content/data), compiled into the program.
#pragma once

#include <span>
#include <string_view>

namespace content::data {

extern const std::string_view Texts;          // data/Texts.json
extern const std::string_view AppDefinition;  // data/AppDefinition.json

/// A data file by its path below content/data ("house.json", "rooms/Kitchen.json").
struct DataFile {
    std::string_view path;
    std::string_view text;
};
/// Every data file built in.
std::span<const DataFile> Files();

}  // namespace content::data
