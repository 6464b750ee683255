/*
 * Reads the sheet handler services with defaults for empty functions, maps channel sheet numbers
 * to channel groups, and builds the services bound either to a catalogue host's document or to the
 * process-wide settings and event manager.
 */
#include "app/SheetHandlerServices.h"

#include "app/AppObjects.h"
#include "base/indEnviron.h"
#include "radio/catalogue/CatalogueContext.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/Destinations.h"
#include "radio/image/MemoryMap.h"

int SheetHandlerServices::Destination() const {
    // An empty function gives kNone rather than calling an empty std::function.
    return destination ? destination() : Destinations::kNone;
}

DestinationFlags SheetHandlerServices::Flags() const {
    // An empty function gives default-constructed flags, all clear.
    return flags ? flags() : DestinationFlags{};
}

bool SheetHandlerServices::MarineFeatureAvailable() const {
    return Destinations::MarineFeatureAvailable(Flags());
}

ChannelGroup ChannelGroupOfSheet(int sheetNumber) {
    using namespace MemoryMap;
    // Numbers not listed, such as 5 or 9, get kind 0 with last -1, so an index loop over the group
    // runs zero times.
    switch (sheetNumber) {
    case 0:
        return {kKindMemory, 0, 99};
    case 1:
        // The second memory sheet runs from 100 to the last memory channel, whatever
        // kMemoryChannelCount is.
        return {kKindMemory, 100, kMemoryChannelCount - 1};
    case 2:
        return {kKindMemory, kScanEdgeFirst, kScanEdgeLast};
    case 3:
        return {kKindMemory, kCallChannel, kCallChannel};
    case 4:
        return {kKindMemory, kMarineFirst, kMarineLast};
    case 8:
        return {kKindPreset, 0, 0};
    case 10:
        return {kKindPreset, 1, 1};
    default:
        return {};
    }
}

bool ChannelGroupPrintable(const cmcEeprom& image, const DestinationFlags& flags, int sheetNumber) {
    const ChannelGroup group = ChannelGroupOfSheet(sheetNumber);
    if (group.kind == kKindNone)
        return true;
    // The marine sheet is refused without the feature before any channel is decoded.
    if (sheetNumber == 4 && !Destinations::MarineFeatureAvailable(flags))
        return false;
    // Stops at the first channel in use; sheet 3 decodes only the call channel, sheet 8 only
    // preset 0.
    for (int index = group.first; index <= group.last; ++index) {
        if (ChannelCodec::Decode(image, group.kind, index).inUse)
            return true;
    }
    return false;
}

SheetHandlerServices DocumentSheetHandlerServices(CatalogueHost& host, cmcEvMan* evMan) {
    SheetHandlerServices services;
    services.evMan = evMan;
    // The lambdas hold the host by reference, so the host must outlive the services.
    services.destination = [&host] { return host.Destination(); };
    services.flags = [&host] { return host.Flags(); };
    services.channelGroupPrintable = [&host](int sheetNumber) {
        return ChannelGroupPrintable(host.WorkingImage(), host.Flags(), sheetNumber);
    };
    return services;
}

SheetHandlerServices ProcessSheetHandlerServices() {
    SheetHandlerServices services;
    services.evMan = &EvMan();
    // No channelGroupPrintable is set here, so these services do no channel group check.
    services.destination = [] { return Environ().DestinationCode(); };
    services.flags = [] { return Environ().Flags(); };
    return services;
}
