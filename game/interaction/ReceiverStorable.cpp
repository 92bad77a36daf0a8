/*
 * Tracks which places of a storage are taken and puts dropped objects into free ones. The flags
 * and the destinations of a size class run in parallel: flag i tells whether destination i is
 * free. Start sizes the flags; until then they are empty, GetFreePosition gives -1 and drops are
 * refused. A drop passes through OnDragEndedOverThis, which marks a place as taken and writes its
 * index into the object's OrderInReceiver; OnReleasedStorable uses that index to free the place
 * again.
 */
#include "game/interaction/ReceiverStorable.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/StateWriter.h"
#include "game/interaction/Door.h"
#include "game/interaction/Interactable.h"
#include "game/interaction/InteractableStorable.h"

namespace game {

namespace {

// One size class at a time: an object joins only objects of its own class, or an empty storage.
bool SizeFits(StorableSize object, StorableSize held, bool allowExtraLarge) {
    // Extra-large and big objects share places but still do not mix: with BIG held, an EXTRA_LARGE
    // object compares unequal and is refused even when allowed.
    if (object == StorableSize::EXTRA_LARGE && !allowExtraLarge) return false;
    return held == StorableSize::NULL_SIZE || held == object;
}

}  // namespace

const ReceiverStorable::Places& ReceiverStorable::DestinationsFor(StorableSize size) const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const Places none;
    switch (size) {
        case StorableSize::SMALL:
            return DestinationsSmall;
        case StorableSize::MEDIUM:
            return DestinationsMedium;
        case StorableSize::BIG:
        case StorableSize::EXTRA_LARGE:
            return DestinationsBig;
        case StorableSize::NULL_SIZE:
            break;
    }
    return none;
}

// Has to pair sizes with lists exactly as DestinationsFor does, since one index is used in both.
// The result is null for NULL_SIZE.
std::vector<bool>* ReceiverStorable::FlagsFor(StorableSize size) {
    switch (size) {
        case StorableSize::SMALL:
            return &AvailableSpacesSmall;
        case StorableSize::MEDIUM:
            return &AvailableSpacesMedium;
        case StorableSize::BIG:
        case StorableSize::EXTRA_LARGE:
            return &AvailableSpacesBig;
        case StorableSize::NULL_SIZE:
            break;
    }
    return nullptr;
}

void ReceiverStorable::Start() {
    AvailableSpacesSmall.assign(DestinationsSmall.size(), true);
    AvailableSpacesMedium.assign(DestinationsMedium.size(), true);
    AvailableSpacesBig.assign(DestinationsBig.size(), true);
    // The index counts list entries, not objects of one class. For a list of one small and one
    // medium object, the medium one asks for medium place 1 and is left out if there is only one
    // medium place. An empty entry is skipped but still uses up its index.
    for (size_t k = 0; k < InteractablesStoredOnStart.size(); ++k) {
        InteractableStorable* storable = InteractablesStoredOnStart[k].get();
        if (!storable) continue;
        std::vector<bool>* flags = FlagsFor(storable->Size);
        if (!flags || k >= flags->size()) {
            engine::Log::Warning("Storage " + gameObject().path() + " has no place " + std::to_string(k) +
                                 " of size " + StorableSizeName(storable->Size) + " for " +
                                 storable->gameObject().path() + "; it is left out");
            continue;
        }
        storable->SetOwners(this, OwnerDoor.get());
        // The object's own position is passed, so it is stored where the scene put it and not at
        // the destination's position.
        storable->StoreInPosition(storable->transform().position(), true);
        storable->OrderInReceiver = static_cast<int>(k);
        (*flags)[k] = false;
        ++numInteractablesStored_;
        storedInteractableSize_ = storable->Size;
    }
}

int ReceiverStorable::GetFreePosition(StorableSize size) const {
    if (size == StorableSize::EXTRA_LARGE && !AllowExtraLarge) return -1;
    // The cast only lets a const method reuse FlagsFor; the flags are read here and not changed.
    const std::vector<bool>* flags = const_cast<ReceiverStorable*>(this)->FlagsFor(size);
    if (!flags) return -1;
    // The lists are public and may differ in length after Start, so the shorter one sets the
    // limit: with 2 flags and 3 places, only 0 and 1 are tried.
    const size_t places = std::min(flags->size(), DestinationsFor(size).size());
    for (size_t i = 0; i < places; ++i)
        if ((*flags)[i]) return static_cast<int>(i);
    return -1;
}

// Finds the flag through the object's current Size and OrderInReceiver, so both must still hold
// the values they had when it was stored. An order of -1 or past the end changes nothing.
void ReceiverStorable::SetAvailableSpace(const InteractableStorable& storable, bool isAvailable) {
    std::vector<bool>* flags = FlagsFor(storable.Size);
    const int order = storable.OrderInReceiver;
    if (flags && order >= 0 && static_cast<size_t>(order) < flags->size())
        (*flags)[static_cast<size_t>(order)] = isAvailable;
}

bool ReceiverStorable::OnDragEndedOverThis(Interactable& interactable) {
    InteractableStorable* storable = interactable.InteractableStorable.get();
    if (!storable) return false;
    const int place = GetFreePosition(storable->Size);
    if (place < 0) return false;
    // A free place is not enough: while a SMALL object is held, a MEDIUM one may find medium place
    // 0 free and is still refused.
    if (!SizeFits(storable->Size, storedInteractableSize_, AllowExtraLarge)) return false;
    const Places& places = DestinationsFor(storable->Size);
    // The count is a second limit beside the flags, because SetAvailableSpace can free a flag
    // without lowering the count.
    if (numInteractablesStored_ >= static_cast<int>(places.size())) return false;
    const engine::GameObject* destination = places[static_cast<size_t>(place)].get();
    if (!destination) return false;

    // Recorded only once accepted, so a refused object keeps saying it is not stored.
    storable->OrderInReceiver = place;
    (*FlagsFor(storable->Size))[static_cast<size_t>(place)] = false;
    storedInteractableSize_ = storable->Size;
    storable->SetOwners(this, OwnerDoor.get());
    storable->StoreInPosition(destination->transform().position(), false);
    ++numInteractablesStored_;
    // Told last, so the listener already sees the new count, size class and taken place.
    if (IReceiverStorableEvents* listener = eventsReceiver_.get())
        listener->OnStoredInteractable(interactable);
    return true;
}

void ReceiverStorable::OnReleasedStorable(Interactable& interactable) {
    InteractableStorable* storable = interactable.InteractableStorable.get();
    --numInteractablesStored_;
    if (storable) {
        // The flag must be freed before OrderInReceiver is reset; with -1 already set, the place
        // would stay marked as taken.
        SetAvailableSpace(*storable, true);
        storable->OrderInReceiver = -1;
    }
    // The size class is forgotten only when the last object leaves. With two SMALL objects, the
    // first release leaves 1 and SMALL, the second 0 and NULL_SIZE, after which another class may
    // enter. The clamp keeps an extra release from making the count negative.
    if (numInteractablesStored_ <= 0) {
        numInteractablesStored_ = 0;
        storedInteractableSize_ = StorableSize::NULL_SIZE;
    }
    if (IReceiverStorableEvents* listener = eventsReceiver_.get())
        listener->OnReleasedInteractable(interactable);
}

void ReceiverStorable::ExportState(engine::StateWriter& out) const {
    out.Field("numInteractablesStored", numInteractablesStored_);
    out.Field("storedInteractableSize", StorableSizeName(storedInteractableSize_));
    const auto flags = [&](const char* name, const std::vector<bool>& free) {
        out.Begin(name, true);
        for (const bool f : free) out.Field("", f);
        out.End();
    };
    flags("AvailableSpacesSmall", AvailableSpacesSmall);
    flags("AvailableSpacesMedium", AvailableSpacesMedium);
    flags("AvailableSpacesBig", AvailableSpacesBig);
    // A storage without a door is reported as open.
    out.Field("doorOpen", !OwnerDoor || OwnerDoor->GetIfDoorOpen());
}

}  // namespace game
