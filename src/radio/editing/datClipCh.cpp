/*
 * Stores channels for the record clipboard as decoded datCh values, and writes them back with the
 * channel codec at any index of the same kind.
 */
#include "radio/editing/datClipCh.h"

#include "radio/image/ChannelCodec.h"

#include <algorithm>

bool datClipCh::AllInUse() const {
    return std::all_of(entries_.begin(), entries_.end(), [](const datCh& ch) { return ch.inUse; });
}

void datClipCh::ResetEntries(int count) {
    entries_.assign(static_cast<std::size_t>(std::max(count, 0)), datCh());
}

void datClipCh::CopyOne(const cmcEeprom& image, int kind, int index, int entry) {
    datCh& target = entries_.at(static_cast<std::size_t>(entry));
    target = ChannelCodec::Decode(image, kind, index);
    target.image = nullptr;
}

void datClipCh::PasteOne(cmcEeprom& image, int kind, int index, int entry) {
    // Works on scratch_, so the stored entry keeps its detached state and can be pasted again
    // elsewhere.
    scratch_ = entries_.at(static_cast<std::size_t>(entry));
    scratch_.kind = kind;
    scratch_.index = index;
    scratch_.image = &image;
    ChannelCodec::Encode(scratch_, image);
}
