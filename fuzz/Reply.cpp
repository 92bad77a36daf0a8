// The reader of web replies such as the catalogue's bundle information
// ({"bundleversion": 3, "bundlepathios": "...", "bundlepathandroid": "..."}). Whatever the reply,
// reading never crashes or throws, and what it takes can be written out and read back the same.
#include "engine/platform/JsonText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const nlohmann::json doc = engine::ParseJsonText(text, &error);
    if (doc.is_discarded()) {
        fuzz::Check(!error.empty(), "a refusal says why");
        return 0;
    }
    // Read as the catalogue reads its record: fields of the right kind or nothing.
    if (doc.is_object()) {
        const auto version = doc.find("bundleversion");
        if (version != doc.end() && version->is_number_integer()) (void)version->get<long long>();
        for (const char* key : {"bundlepathios", "bundlepathandroid"}) {
            const auto path = doc.find(key);
            if (path != doc.end() && path->is_string()) (void)path->get_ref<const std::string&>().size();
        }
    }
    const std::string written = doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const nlohmann::json back = engine::ParseJsonText(written, &error);
    fuzz::Check(!back.is_discarded(), "what was read can be written out and read again");
    fuzz::Check(back == doc, "the same document");
    return 0;
}
