/*
 * Loads the house from the folder the options name and turns any reported problems into a message
 * and exit code; without a folder, or for the demo, it does nothing.
 */
#include "app/ContentFolder.h"

#include "app/App.h"
#include "content/play/HouseFiles.h"

namespace app {

int UseContentFolder(const AppOptions& options, std::string& message) {
    message.clear();
    if (options.contentDir.empty() || options.demo) return kExitOk;
    const std::string problems = content::house::UseContentFolder(options.contentDir);
    if (problems.empty()) return kExitOk;
    message = "the content in " + options.contentDir + " is broken:\n" + problems;
    return kExitBadInput;
}

}  // namespace app
