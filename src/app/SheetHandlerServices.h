// What the sheet handlers ask of the program around them: the event manager
// for their queries, the radio's destination and option flags (the rows and
// columns a variant offers), and whether a channel sheet has anything to print.
#pragma once

#include "base/EtcData.h"

#include <functional>

class CatalogueHost;
class cmcEeprom;
class cmcEvMan;

struct SheetHandlerServices {
    cmcEvMan* evMan = nullptr; // queries answered; nullptr: none
    // The current destination (0-15, 16 = none); empty: none.
    std::function<int()> destination;
    // The destination's option flags; empty: all clear.
    std::function<DestinationFlags()> flags;
    // The channel group check of a channel sheet's number; empty: no check.
    std::function<bool(int sheetNumber)> channelGroupPrintable;

    int Destination() const;
    DestinationFlags Flags() const;
    bool MarineFeatureAvailable() const;
};

// The channel group that a channel sheet shows: memory kind indexes first to
// last for sheet numbers 0 (0-99), 1 (100-199), 2 (scan edges 200-205), 3 (the
// call channel 206) and 4 (marine channels 207-306), display presets 0 and 1
// for sheet numbers 8 and 10. Other numbers have no group (kind 0).
struct ChannelGroup {
    int kind = 0;
    int first = 0;
    int last = -1;
};
ChannelGroup ChannelGroupOfSheet(int sheetNumber);

// The channel group check: a sheet whose group holds no channel in use has
// nothing to print; the marine group exists only with the marine feature.
// Sheets without a group pass.
bool ChannelGroupPrintable(const cmcEeprom& image, const DestinationFlags& flags, int sheetNumber);

// The services for the document a catalogue host keeps: its destination,
// flags and working image.
SheetHandlerServices DocumentSheetHandlerServices(CatalogueHost& host, cmcEvMan* evMan);

// The services of the process: the destination and flags of the settings
// object, the process-wide event manager and no channel group check.
SheetHandlerServices ProcessSheetHandlerServices();
