// What one category action works with: the document's images and
// destination, the settings copy and display state chosen for the request,
// the decoded row channel, the request itself and the change bits it reports;
// and the document hooks (CatalogueHost) through which the catalogue reaches
// the main controller, the selection lists, the flag-bits dialog and channel
// editing.
#pragma once

#include "base/EtcData.h"
#include "radio/image/cmcEeprom.h"
#include "radio/image/datCh.h"
#include "sheet/cmcCellCapsule.h"
#include "sheet/cmcCellObj.h"

#include <cstdint>
#include <string_view>

class SettingsCatalogueHost;
class cmcEvMan;

// Change bits of CatalogueContext::changed; the dispatcher passes them on to
// the sheet's repaint callback together with bit 0.
inline constexpr int kChangedAllCopies = 4; // a value kept in all three settings copies
inline constexpr int kChangedChannel = 8;   // the row's channel

// Item state bits a command or pop-up entry answers in its cell's userFlags.
inline constexpr std::uint8_t kItemChecked = 1;  // Flag0
inline constexpr std::uint8_t kItemHidden = 2;   // Flag1
inline constexpr std::uint8_t kItemDisabled = 4; // Flag2
inline constexpr std::uint8_t kItemCaption = 8;  // Flag3: caption replaced by the cell's text

// The channels a pop-up editing entry may touch, first..last of the row's kind.
struct ChannelEditRange {
    int first = 0;
    int last = -1;
    bool Empty() const { return last < first; }
};

// The range a row's editing stays within: its block of 100 for memory
// channels 0-199, 200-205 for the scan edges, 206 alone for the call channel
// and every other memory row, 0-1 for the display presets; an empty range
// for other kinds.
ChannelEditRange EditRangeOf(int kind, int index);

// What the flag-bits dialog edits: a word that keeps bit number i (firstBit
// to lastBit, 1-based) at bit 26 - i, and how the bit columns are labelled
// (1 hexadecimal, 2 decimal with 10 as 0, 3 letters from "A", 4 the NMEA
// sentences, 5 "B" and the bit's place from the last, others decimal).
struct FlagBitsRequest {
    std::uint32_t value = 0;
    int firstBit = 1;
    int lastBit = 0;
    int labelKind = 0;
    int BitCount() const { return lastBit - firstBit + 1; }
};

// Copy, Paste, Carry Up, Carry Down, Clear, Delete and Insert on channel rows.
class ChannelEditor {
public:
    virtual ~ChannelEditor() = default;
    // category is CL_PMenu_Copy ... CL_PMenu_Insert; row is the row's decoded
    // channel (kind, index, image). With execute, runs the operation on the
    // range (selection in and out through the request's range fields, jumps,
    // status texts) and returns the dispatcher's answer; without it, answers
    // the entry's state in request.cell->userFlags (kItemDisabled) and
    // returns 0.
    virtual int Edit(int category, const datCh& row, ChannelEditRange range,
                     cmcCellCapsule& request, bool execute) = 0;
};

// The document and the program around the catalogue. The main controller
// implements it for the window; the command-line tool and the tests keep a
// document of their own.
class CatalogueHost {
public:
    virtual ~CatalogueHost() = default;

    // The working image the catalogue reads and writes.
    virtual cmcEeprom& WorkingImage() = 0;
    // The default image of the current destination (VFO defaults).
    virtual const cmcEeprom& DefaultImage() = 0;
    // The current destination, 0-15 or 16 for none, and its option flags.
    virtual int Destination() = 0;
    virtual DestinationFlags Flags() = 0;

    // After every request but plain drawing: restart the warning delay and
    // test again whether the document is modified.
    virtual void RequestHandled() = 0;

    // Opens the selection list (a "GI_Sheet_Sel_..." sheet) as a pop-up under
    // the request's cell, with the cursor on the item of itemCategory whose
    // index is value.
    virtual void OpenSelectionList(const cmcCellCapsule& request, std::string_view listKey,
                                   int itemCategory, int value) = 0;
    // Opens the flag-bits dialog on the request's cell.
    virtual void OpenFlagBitsDialog(const cmcCellCapsule& request, const FlagBitsRequest& bits) = 0;

    // Command categories (menus, tool bar, tree): activation runs the command;
    // any other request asks its state, answered in request.cell->userFlags
    // (and its text for kItemCaption).
    virtual void RunCommand(int category, cmcCellCapsule& request) = 0;
    virtual void CommandState(int category, cmcCellCapsule& request) = 0;
    // Opens the help topic of the request's cell.
    virtual void OpenHelp(const cmcCellCapsule& request) = 0;

    // The main window's facts behind command states and the clone
    // information; nullptr for a document without a main window.
    virtual SettingsCatalogueHost* SettingsFacts() = 0;

    // Channel editing for the pop-up entries; nullptr when there is none.
    virtual ChannelEditor* ChannelEditing() = 0;
    // The event manager for events the catalogue raises; nullptr: none.
    virtual cmcEvMan* Events() = 0;
};

// Everything a category action needs for one request.
struct CatalogueContext {
    CatalogueHost& host;
    cmcEeprom& image;
    const cmcEeprom& defaultImage;
    int destination;
    DestinationFlags flags;
    // The settings copy and the display-state record chosen from the data
    // text: main (0x1660, 0x1520), preset F1 (0x1740, 0x1700) or F2 (0x17C0,
    // 0x1780).
    std::int32_t settingsBase;
    std::int32_t stateBase;
    // The row: kind from the cell's type (0 none, 1 memory, 2 display
    // preset), index from the cell's index, and its decoded channel. Actions
    // change members of channel; the dispatcher encodes it afterwards when it
    // differs from what was decoded.
    int kind;
    int index;
    datCh channel;
    cmcCellCapsule& request;
    const cmcCellObj& cell;
    int category;
    bool interactive;
    // kChangedAllCopies and kChangedChannel as the action sets them.
    int changed = 0;

    // --- What the request asks -----------------------------------------
    int Command() const { return request.command; }
    int Mode() const { return request.mode; }
    // Plain drawing (command, mode and argument all 0).
    bool IsDrawing() const {
        return request.command == 0 && request.mode == kModeCommand && request.argument == 0;
    }
    // Enter, a double click or the F2 edit key.
    bool IsActivation() const {
        return request.mode == kModeCommand &&
               (request.command == kCmdEnter || request.command == kCmdDoubleClick ||
                request.command == FunctionKeyCommand(2));
    }
    bool IsTextEntry() const { return request.mode == kModeTextEntered; }
    bool IsListChoice() const { return request.mode == kModeListChoice; }
    // The index of the item chosen in a selection list (mode 2), or -1.
    int ChosenValue() const {
        return request.parent && request.parent->cell ? request.parent->cell->index : -1;
    }

    // --- Destination ---------------------------------------------------
    bool IsUsa() const { return destination == 0 || destination == 1; }
    bool NarrowFmAllowed() const { return flags.narrow != 0; }
    bool HighPower() const { return flags.highPower != 0; }

    // --- Settings copies (offsets inside the 48-byte block) -------------
    std::uint8_t Setting(int offset) const { return image.GetByte(settingsBase + offset); }
    std::uint8_t MainSetting(int offset) const;
    // Writes the chosen copy only.
    void SetSetting(int offset, std::uint8_t value);
    // Writes all three copies and sets kChangedAllCopies when a byte changed.
    void SetSettingAllCopies(int offset, std::uint8_t value);
};
