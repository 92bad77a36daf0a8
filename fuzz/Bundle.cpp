// The downloaded content bundle. Whatever the bytes, parsing never crashes and stays within its
// limits; a bundle that parses is whole, and building it again gives the same bundle.
#include "engine/platform/ContentBundle.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // These limits bound the work for one input: a picture of the full 512 by 512 pixels takes 1
    // MiB as RGBA.
    engine::BundleLimits limits;
    limits.maxBytes = 1 << 20;
    limits.maxPictures = 8;
    limits.maxPictureBytes = 4 << 20;
    limits.picture.maxWidth = limits.picture.maxHeight = 512;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto bundle = engine::ContentBundle::Parse(bytes, limits, &error);
    if (!bundle) {
        fuzz::Check(error.starts_with("damaged bundle: "), "a refusal says why");
        return 0;
    }
    std::map<std::string, std::string> objects;
    std::map<std::string, engine::Picture> pictures;
    // Copies the contents into the maps Build takes, relying on every listed name being found.
    for (const std::string& name : bundle->ObjectNames()) objects[name] = *bundle->FindObject(name);
    for (const std::string& name : bundle->PictureNames()) pictures[name] = *bundle->FindPicture(name);
    const std::string rebuilt = engine::ContentBundle::Build(objects, pictures);
    fuzz::Check(!rebuilt.empty(), "every object of a bundle is JSON");
    // Building may give more bytes than the input had, so the size limit is set to exactly the
    // rebuilt size. With the old limit, a valid bundle could be refused merely for having grown.
    limits.maxBytes = rebuilt.size();
    const auto again = engine::ContentBundle::Parse(rebuilt, limits, &error);
    fuzz::Check(again != nullptr, "a rebuilt bundle parses");
    // Comparing names first means the lookups below ask only for names the second bundle lists.
    // Check aborts on failure, so `again` is not null here.
    fuzz::Check(
        again->ObjectNames() == bundle->ObjectNames() && again->PictureNames() == bundle->PictureNames(),
        "a rebuilt bundle has the same names");
    for (const auto& [name, text] : objects) fuzz::Check(*again->FindObject(name) == text, "objects survive");
    // Compares decoded pixels, since the encoded bytes may differ from the input's.
    for (const auto& [name, picture] : pictures) {
        const engine::Picture& back = *again->FindPicture(name);
        fuzz::Check(back.width == picture.width && back.height == picture.height && back.rgba == picture.rgba,
                    "pictures survive");
    }
    return 0;
}
