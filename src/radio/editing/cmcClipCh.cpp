/*
 * Holds a run of records taken from the image, plus the kind, first index and count they came
 * from. Copy empties the clipboard and refills it entry by entry through the derived class. Paste
 * writes entries back through PasteOne, with Pasting() true for the duration.
 */
#include "radio/editing/cmcClipCh.h"

#include <algorithm>

void cmcClipCh::Clear() {
    ResetEntries(0);
    kind_ = 0;
    first_ = 0;
    count_ = 0;
}

void cmcClipCh::Copy(const cmcEeprom& image, int kind, int first, int count) {
    Clear();
    if (count < 1 || kind == 0)
        return;
    ResetEntries(count);
    for (int i = 0; i < count; ++i)
        CopyOne(image, kind, first + i, i);
    kind_ = kind;
    first_ = first;
    count_ = count;
}

bool cmcClipCh::Accepts(int kind) const {
    return kind_ != 0 && kind_ == kind;
}

int cmcClipCh::Paste(cmcEeprom& image, int kind, int first, int count) {
    if (!Accepts(kind))
        return 0;
    const int n = std::min(count_, count);
    pasting_ = true;
    for (int i = 0; i < n; ++i)
        PasteOne(image, kind, first + i, i);
    pasting_ = false;
    // A negative requested count makes n negative; max reports 0 records written.
    return std::max(n, 0);
}
