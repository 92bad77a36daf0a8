// Reads the nursery's data files (content/data: house.json and rooms/*.json) into a HousePlan,
// from the copies built into the program or from a folder, checking every value on the way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/play/HousePlan.h"

namespace content::house {

/// Gives the text of a data file by its path below the data folder ("rooms/Kitchen.json");
/// false when there is no such file, with the reason in `text`.
using FileSource = std::function<bool(const std::string& path, std::string& text)>;

/// The files built into the program.
FileSource BuiltInFiles();
/// The files of a folder laid out like content/data.
FileSource FolderFiles(std::string folder);

/// Reads house.json and the rooms it lists. Every problem is one line of `errors`, "FILE: JSON
/// path: reason"; the plan is only good to build when there are none.
HousePlan ReadHouse(const FileSource& files, std::vector<std::string>& errors);

/// The house the play scene builds: read from `folder` when the game starts with one, else
/// the built-in files (an empty folder goes back to them). Returns the problems, one a line, and
/// keeps the house in use; empty when the new house is good.
std::string UseContentFolder(const std::string& folder);
/// The house in use (the built-in one unless UseContentFolder took another).
const HousePlan& CurrentHouse();

}  // namespace content::house
