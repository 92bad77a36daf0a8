/*
 * Keeps the preferences in a sorted map and mirrors that map to a JSON file. Load replaces the map
 * with the file's content or leaves it empty, moving an unusable file away through SetAside. The
 * setters and deleters edit the map and report real edits to Changed, and Save writes the whole
 * map. Three flags steer the writing: dirty_ marks unsaved edits, failedSinceChange_ holds back
 * the end-of-frame retry, and failing_ keeps a lasting failure from being logged repeatedly. With
 * an empty folder no file is read or written.
 */
#include "engine/platform/Preferences.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "engine/platform/Files.h"

namespace engine {

// Reads nothing yet: stored values appear only after Load.
Preferences::Preferences(std::string folder) : folder_(std::move(folder)) {}

std::string Preferences::path() const {
    return folder_.empty() ? std::string() : files::Join(folder_, kFileName);
}

// Moves the file to the first free name: with ".damaged-1" present it becomes ".damaged-2". The
// rename is tried once. If it fails, or all 1000 names are taken, the file stays in place and the
// next good Save replaces it.
void Preferences::SetAside(const std::string& reason) {
    const std::string file = path();
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = file + ".damaged-" + std::to_string(n);
        // On POSIX systems a rename replaces an existing target, which would lose an earlier copy.
        if (files::Exists(aside)) continue;
        if (std::rename(file.c_str(), aside.c_str()) == 0) {
            setAside_ = aside;
            Log::Warning("preferences " + file + " " + reason + "; kept it as " + aside +
                         " and started with defaults");
        } else {
            Log::Warning("preferences " + file + " " + reason + " and could not be set aside (" +
                         files::ErrorText(errno) + "); started with defaults");
        }
        return;
    }
    Log::Warning("preferences " + file + " " + reason +
                 "; too many damaged copies to keep another; started with defaults");
}

void Preferences::Load() {
    // Edits not yet saved are dropped here, even when no file is found.
    values_.clear();
    dirty_ = false;
    failedSinceChange_ = false;
    if (folder_.empty()) return;
    std::string text, error;
    // The game's own file: a link there was not made by it, and is not followed.
    switch (files::Read(path(), kMaxFileBytes, text, &error, files::Links::Refuse)) {
        case files::ReadStatus::Ok:
            break;
        case files::ReadStatus::Missing:
            // No file is the normal first run, so nothing is logged.
            return;
        case files::ReadStatus::TooLarge:
            SetAside("is too large");
            return;
        case files::ReadStatus::Failed:
            SetAside("cannot be read (" + error + ")");
            return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        SetAside("is damaged");
        return;
    }
    // Filled apart from values_, so a bad entry halfway through leaves no half-loaded set.
    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, value] : doc.items()) {
        // Booleans, null, nested values and fractions, even 1.0, end in the last branch and cause
        // the whole file to be set aside.
        if (value.is_string()) {
            loaded.emplace(key, value.get<std::string>());
        } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max()) {
            loaded.emplace(key, value.get<int>());
        } else {
            // We never write anything else: the file was changed by hand or damaged.
            SetAside("holds a value that is neither an int nor a string");
            return;
        }
    }
    values_ = std::move(loaded);
}

// Never converts: a key holding the string "12" gives the default, just as a missing key does.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

// Clearing the failure flag lets SaveIfChanged try again at the next frame end.
void Preferences::Changed() {
    dirty_ = true;
    failedSinceChange_ = false;
}

void Preferences::SetInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Setting the value already held is no change, so code that sets it every frame causes no
        // writes.
        if (const int* v = std::get_if<int>(&it->second); v && *v == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    Changed();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // An int 5 under the key does not match the string "5": it is replaced and counts as a
        // change.
        if (const std::string* v = std::get_if<std::string>(&it->second); v && *v == value) return;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    Changed();
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Changed();
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    Changed();
}

// Tries again on every call while edits are unsaved, even after a failure; only SaveIfChanged
// holds back.
bool Preferences::Save() {
    if (!dirty_ || folder_.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    // Strings that are not UTF-8 are kept with replacement characters rather than lost.
    const std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (!files::MakeFolders(folder_, &error) || !files::WriteAtomically(path(), text, &error)) {
        // dirty_ stays set, so a later direct Save still attempts the write.
        failedSinceChange_ = true;
        // Logged once per run of failures. failing_ outlasts further edits and is cleared only by
        // a good write, which then logs the recovery.
        if (!failing_) Log::Error("preferences not saved: " + error + "; the previous file is unchanged");
        failing_ = true;
        return false;
    }
    if (failing_) Log::Info("preferences saved again to " + path());
    failing_ = false;
    dirty_ = false;
    failedSinceChange_ = false;
    return true;
}

void Preferences::SaveIfChanged() {
    if (dirty_ && !failedSinceChange_) Save();
}

// Fields come out in key order because the map is sorted, and each keeps its stored type.
void Preferences::WriteState(StateWriter& out) const {
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            out.Field(key, *i);
        } else {
            out.Field(key, std::get<std::string>(value));
        }
    }
}

}  // namespace engine
