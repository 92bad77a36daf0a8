// The game's named localized texts, read from one data file:
//
//   {"texts": {"ExitQuestion": {"English": "...", "Spanish": "...", "Portuguese": "..."}, ...}}
//
// Each entry becomes a LocalizedTextCollection whose records keep the file's order, so the
// first language written is the fallback.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/kit/LocalizedTextCollection.h"

namespace QuobbleKit {

class LocalizedTextCatalogue {
public:
    /// Reads the file's text. Bad entries are left out and described in `problems`; a text that
    /// is not such an object at all gives an empty catalogue and one problem.
    static LocalizedTextCatalogue Parse(std::string_view json, std::vector<std::string>* problems = nullptr);

    /// The collection of `name`; null (and a warning, once per name) when there is none.
    std::shared_ptr<const LocalizedTextCollection> Get(std::string_view name) const;
    bool Has(std::string_view name) const { return collections_.find(name) != collections_.end(); }
    size_t size() const { return collections_.size(); }

private:
    std::map<std::string, std::shared_ptr<const LocalizedTextCollection>, std::less<>> collections_;
    mutable std::vector<std::string> reported_;
};

}  // namespace QuobbleKit
