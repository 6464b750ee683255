/*
 * Carries out the channel pop-up menu commands on the working image. Edit is the entry point: it
 * narrows the range to the kind's valid indices, then either marks the menu entry disabled or
 * works out a block of rows and hands it to one operation. The block comes from the active
 * selection, or else the clicked row. Copy and Paste go through the shared clipboard. Carry,
 * Delete and Insert shift runs with Move and blank rows with MarkEmpty, both of which use
 * throwaway clipboards. Questions, status texts and redraws go out through the message box and,
 * when there is one, the event manager.
 */
#include "radio/editing/ChannelEditCommands.h"

#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "radio/catalogue/DisplayState.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/MemoryMap.h"
#include "sheet/NameTables.h"
#include "text/AppMessageBox.h"
#include "text/cmcGTex.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The status bar's colours for the status texts.
constexpr std::uint32_t kStatusTextColour = ColourConstant("clWindowText");
constexpr std::uint32_t kStatusBackColour = ColourConstant("clBtnFace");

// Both ends are inclusive.
bool Contains(ChannelEditRange range, int index) {
    return index >= range.first && index <= range.last;
}

// The bytes a cleared channel keeps: the 16-byte record of a memory row, the
// 20-byte channel part of a display preset.
struct RecordBytes {
    std::int32_t address;
    std::int32_t length;
};

// Any kind other than kKindPreset takes the memory-record layout.
RecordBytes RecordBytesOf(int kind, int index) {
    if (kind == kKindPreset)
        return {MemoryMap::PresetAddress(index), MemoryMap::kVfoRecordSize};
    return {MemoryMap::RecordAddress(index), MemoryMap::kRecordSize};
}

// Adds the select flag with |=, so other range flags stay set.
void SelectRows(cmcCellCapsule& request, int first, int last) {
    request.rangeFlags |= kRangeSelect;
    request.rangeLow = first;
    request.rangeHigh = last;
}

// Moves the cursor to the same column of another row.
void JumpToRow(cmcCellCapsule& request, int index) {
    // Without a cell only the target index is set; the type and category are copied only from an
    // existing cell.
    request.jump = 1;
    if (request.cell) {
        request.jumpType = request.cell->cellType;
        request.jumpCategory = request.cell->category;
    }
    request.jumpIndex = index;
}

} // namespace

// The image, clipboard and texts are held by reference and must outlive the commands; events may
// be null.
ChannelEditCommands::ChannelEditCommands(cmcEeprom& image, datClipCh& clipboard, cmcGTex& texts,
                                         cmcEvMan* events)
    : image_(image), clipboard_(clipboard), texts_(texts), events_(events) {}

// Only memory and preset rows with a valid index inside the range qualify. Carry Up is off on the
// range's first row and Carry Down on its last. Clear, Delete and Insert never touch the call
// channel, and touch a preset only while its display state is in memory mode.
bool ChannelEditCommands::IsEnabled(int category, const datCh& row, ChannelEditRange range) const {
    if (row.kind != kKindMemory && row.kind != kKindPreset)
        return false;
    if (!ChannelCodec::IsValidIndex(row.kind, row.index) || !Contains(range, row.index))
        return false;
    const bool callChannel = row.kind == kKindMemory && row.index == MemoryMap::kCallChannel;
    switch (category) {
    case CL_PMenu_Copy:
        return true;
    case CL_PMenu_Paste:
        // The call channel has no flag byte to keep an empty channel in.
        return clipboard_.Accepts(row.kind) && !(callChannel && !clipboard_.AllInUse());
    case CL_PMenu_CarryUp:
        return row.index > range.first;
    case CL_PMenu_CarryDown:
        return row.index < range.last;
    case CL_PMenu_Clear:
    case CL_PMenu_Delete:
    case CL_PMenu_Insert:
        if (callChannel)
            return false;
        return row.kind != kKindPreset ||
               DisplayState::ReadMode(image_, MemoryMap::PresetAddress(row.index)) ==
                   DisplayState::kMemory;
    default:
        return false;
    }
}

int ChannelEditCommands::Edit(int category, const datCh& row, ChannelEditRange range,
                              cmcCellCapsule& request, bool execute) {
    // Clamps the caller's range to the indices the codec allows for this kind before anything
    // checks against it.
    range.first = std::max(range.first, ChannelCodec::FirstIndex(row.kind));
    range.last = std::min(range.last, ChannelCodec::LastIndex(row.kind));
    const bool enabled = IsEnabled(category, row, range);
    // Query mode only sets the menu entry's disabled bit and changes nothing else.
    if (!execute) {
        if (request.cell) {
            request.cell->userFlags = enabled ? (request.cell->userFlags & ~kItemDisabled)
                                              : (request.cell->userFlags | kItemDisabled);
        }
        return kDispatchNothing;
    }
    // An operation that does nothing, or is abandoned, keeps the selection.
    if (request.rangeFlags & kRangeActive)
        SelectRows(request, request.rangeLow, request.rangeHigh);
    // A disabled entry still re-selects the active range before it gives up.
    if (!enabled)
        return kDispatchNothing;

    Block block{row.kind, row.index, row.index, range};
    if (request.rangeFlags & kRangeActive) {
        // The selection may run either way and is clipped to the range: low 12, high 5 with range
        // 3..10 gives block 5..10.
        block.first = std::max(std::min(request.rangeLow, request.rangeHigh), range.first);
        block.last = std::min(std::max(request.rangeLow, request.rangeHigh), range.last);
    }
    // A selection lying wholly outside the range leaves first > last, and nothing happens.
    if (block.first > block.last)
        return kDispatchNothing;

    switch (category) {
    case CL_PMenu_Copy:
        return Copy(block, request);
    case CL_PMenu_Paste:
        return Paste(block, row.index, request);
    case CL_PMenu_CarryUp:
        return Carry(block, -1, request);
    case CL_PMenu_CarryDown:
        return Carry(block, +1, request);
    case CL_PMenu_Clear:
        return Clear(block);
    case CL_PMenu_Delete:
        return Delete(block, request);
    case CL_PMenu_Insert:
        return Insert(block, request);
    default:
        return kDispatchNothing;
    }
}

// Replaces the clipboard with the block and keeps the block selected; the image is untouched.
int ChannelEditCommands::Copy(const Block& block, cmcCellCapsule& request) {
    clipboard_.Copy(image_, block.kind, block.first, block.Count());
    SelectRows(request, block.first, block.last);
    PostStatus("GI_AppMess_S_Copy");
    return kDispatchNothing;
}

// The target is the clicked row, not block.first. Room runs to the range end: with target 95 and
// range end 99, room is 5, so a clipboard of 8 asks once and then pastes 5.
int ChannelEditCommands::Paste(const Block& block, int target, cmcCellCapsule& request) {
    const int room = block.range.last - target + 1;
    int count = clipboard_.Count();
    if (count > room) {
        if (!Confirm("GI_AppMess_Conv_Overflow_Paste"))
            return kDispatchNothing;
        count = room;
    }
    if (AnyInUse(block.kind, target, target + count - 1) && !Confirm("GI_AppMess_Conv_Overwrite"))
        return kDispatchNothing;
    // The count actually written comes from the clipboard, which never writes more than it holds.
    count = clipboard_.Paste(image_, block.kind, target, count);
    if (count == 1)
        RedrawRow(target);
    else
        RedrawSheet();
    SelectRows(request, target, target + count - 1);
    PostStatus("GI_AppMess_S_Paste");
    return kDispatchNothing;
}

// Swaps the block with its neighbour. For block 5..7 going up, row 4 is lifted out, rows 5..7 move
// to 4..6, and the old row 4 lands on 7. The selection becomes 4..6 with the cursor on 4.
int ChannelEditCommands::Carry(const Block& block, int direction, cmcCellCapsule& request) {
    // IsEnabled tests only the clicked row, so a block already at the range edge is stopped here.
    if (direction < 0 ? block.first <= block.range.first : block.last >= block.range.last)
        return kDispatchNothing;
    const int neighbour = direction < 0 ? block.first - 1 : block.last + 1;
    datClipCh lifted;
    lifted.Copy(image_, block.kind, neighbour, 1);
    Move(block.kind, block.first, block.Count(), block.first + direction);
    lifted.Paste(image_, block.kind, direction < 0 ? block.last : block.first, 1);
    const int first = block.first + direction;
    const int last = block.last + direction;
    SelectRows(request, first, last);
    JumpToRow(request, direction < 0 ? first : last);
    RedrawSheet();
    return kDispatchNothing;
}

// Asks every time, even when the rows are already empty, then redraws each cleared row on its own.
int ChannelEditCommands::Clear(const Block& block) {
    if (!Confirm("GI_AppMess_Conv_Clear"))
        return kDispatchNothing;
    MarkEmpty(block.kind, block.first, block.last);
    for (int index = block.first; index <= block.last; ++index)
        RedrawRow(index);
    PostStatus("GI_AppMess_S_Clear");
    return kDispatchNothing;
}

// Asks only when a deleted row is in use. For range end 99 and block 10..12, rows 13..99 move to
// 10..96 and rows 97..99 become empty. The selection flag is dropped and the cursor goes to
// block.first.
int ChannelEditCommands::Delete(const Block& block, cmcCellCapsule& request) {
    if (AnyInUse(block.kind, block.first, block.last) && !Confirm("GI_AppMess_Conv_Delete"))
        return kDispatchNothing;
    const int last = block.range.last;
    Move(block.kind, block.last + 1, last - block.last, block.first);
    MarkEmpty(block.kind, last - block.Count() + 1, last);
    request.rangeFlags &= static_cast<std::uint8_t>(~kRangeSelect);
    JumpToRow(request, block.first);
    RedrawSheet();
    PostStatus("GI_AppMess_S_Delete");
    return kDispatchClearSelection;
}

// Opens Count() empty rows at block.first, and the same number of rows falls off the range end.
// For range end 99 and block 10..11, rows 98..99 are checked, rows 10..97 move to 12..99, and rows
// 10..11 are emptied.
int ChannelEditCommands::Insert(const Block& block, cmcCellCapsule& request) {
    const int n = block.Count();
    const int last = block.range.last;
    if (AnyInUse(block.kind, last - n + 1, last) && !Confirm("GI_AppMess_Conv_Overflow"))
        return kDispatchNothing;
    Move(block.kind, block.first, last - n - block.first + 1, block.first + n);
    MarkEmpty(block.kind, block.first, block.last);
    RedrawSheet();
    SelectRows(request, block.first, block.last);
    PostStatus("GI_AppMess_S_Insert");
    return kDispatchNothing;
}

// Decodes each row in turn; first > last gives false.
bool ChannelEditCommands::AnyInUse(int kind, int first, int last) const {
    for (int index = first; index <= last; ++index) {
        if (ChannelCodec::Decode(image_, kind, index).inUse)
            return true;
    }
    return false;
}

// All records are read into a temporary clipboard before any is written, so overlapping runs are
// not corrupted. A count below 1, as when Delete takes the range's last rows, moves nothing.
void ChannelEditCommands::Move(int kind, int from, int count, int to) {
    if (count < 1)
        return;
    datClipCh moving;
    moving.Copy(image_, kind, from, count);
    moving.Paste(image_, kind, to, count);
}

void ChannelEditCommands::MarkEmpty(int kind, int first, int last) {
    const int count = last - first + 1;
    if (count < 1)
        return;
    datClipCh cleared;
    cleared.Copy(image_, kind, first, count);
    // Holds each row's raw record bytes, saved before the re-encode below overwrites them.
    std::vector<std::vector<std::uint8_t>> kept;
    for (int i = 0; i < count; ++i) {
        cleared.Entry(i).inUse = false;
        const RecordBytes record = RecordBytesOf(kind, first + i);
        kept.emplace_back(static_cast<std::size_t>(record.length));
        image_.ReadBlock(record.address, kept.back().data(), record.length);
    }
    cleared.Paste(image_, kind, first, count);
    // Encoding may choose other frequency units; the record must stay as it was.
    for (int i = 0; i < count; ++i) {
        // Restoring the saved bytes leaves a cleared row different only in what Encode writes
        // outside the record, such as its in-use state.
        const RecordBytes record = RecordBytesOf(kind, first + i);
        image_.WriteBlock(record.address, kept[static_cast<std::size_t>(i)].data(), record.length);
    }
}

// Returns true only for OK; Cancel or closing the box abandons the operation. The question comes
// from GetEntry and the title from GI_Sys_AppTitle.
bool ChannelEditCommands::Confirm(std::string_view key) const {
    return AppMessageBox(texts_.GetEntry(key), texts_.GetText("GI_Sys_AppTitle"),
                         MsgStyle::kOkCancel | MsgStyle::kIconExclamation) == MsgAnswer::kOk;
}

// Without an event manager nothing is shown; the operation itself still completes.
void ChannelEditCommands::PostStatus(std::string_view key) const {
    if (events_)
        events_->PostText(EventId::kDiagnosticText, kStatusTextColour, kStatusBackColour,
                          texts_.GetText(key));
}

void ChannelEditCommands::RedrawRow(int index) const {
    if (events_)
        events_->Post(EventId::kRedrawSubscript, 0, index);
}

void ChannelEditCommands::RedrawSheet() const {
    if (events_)
        events_->Post(EventId::kRedrawAllCells);
}
