// The channel clipboard: a run of decoded channels of one kind, copied out of
// the EEPROM image with the channel codec and encoded back elsewhere with
// every member (in use, name display, bank, scan skip, marine).
#pragma once

#include "radio/editing/cmcClipCh.h"
#include "radio/image/datCh.h"

#include <vector>

class datClipCh final : public cmcClipCh {
public:
    // Entry i (0 .. Count() - 1); its image pointer is cleared, as an entry
    // outlives the image it came from.
    const datCh& Entry(int i) const { return entries_.at(i); }
    datCh& Entry(int i) { return entries_.at(i); }

    // True when every entry is a channel in use.
    bool AllInUse() const;

protected:
    void ResetEntries(int count) override;
    void CopyOne(const cmcEeprom& image, int kind, int index, int entry) override;
    void PasteOne(cmcEeprom& image, int kind, int index, int entry) override;

private:
    std::vector<datCh> entries_;
    datCh scratch_; // the entry being pasted, moved to its target index
};
