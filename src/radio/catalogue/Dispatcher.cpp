/*
 * Routes each sheet cell request to the action registered for its cell's category, after preparing
 * what every action shares. CatalogueDispatch decodes the row's channel from the working image,
 * picks a settings copy from the argument text, clears the output and marks, and builds a
 * CatalogueContext. It then handles, in order, pop-up menu entries, rows that must start at their
 * frequency, and finally the category action. Its finish step encodes a changed channel back into
 * the image, tells the host the request was handled unless it only drew, and asks for a repaint
 * when interactive. RunCellEvent and CellResultText build requests from code, and InstallCatalogue
 * hooks the void* overload into the sheet through an indActiveCell that holds the host.
 */
#include "radio/catalogue/Dispatcher.h"

#include "base/FatalError.h"
#include "radio/catalogue/CatalogueActions.h"
#include "radio/catalogue/DisplayState.h"
#include "radio/encodings/FrequencyCodec.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/MemoryMap.h"
#include "sheet/NameTables.h"

#include <memory>
#include <optional>
#include <string>

namespace {

// Function key 2 counts like a typed character when deciding whether an empty memory row must
// start at its frequency.
constexpr int kEditCommand = FunctionKeyCommand(2);
// A preset row whose receive frequency is at or above this value starts at its frequency.
constexpr std::uint32_t kPresetTopHz = 1000000000;

// Relies on the pop-up edit entries from Copy to Insert being contiguous in the category
// numbering.
bool IsChannelEditEntry(int category) {
    return category >= CL_PMenu_Copy && category <= CL_PMenu_Insert;
}

bool IsPopupEntryItem(int category) {
    return IsChannelEditEntry(category) || category == CL_PMenu_Edit || category == CL_PMenu_Help;
}

bool IsChannelField(int category) {
    return category >= CL_Mch_Freq && category <= CL_Mch_Bank_Group;
}

// Row labels never start a new channel.
bool IsRowLabel(int category) {
    return (category >= CL_Misc_ChNo_0Base && category <= CL_Misc_GroupNm) ||
           category == CL_DTMF_ChNo;
}

// A row that is to start with its frequency: an empty channel, or one whose
// frequency lies above what the row can hold.
bool StartsAtFrequency(const datCh& channel, int kind, int category, int command) {
    if (IsRowLabel(category) || IsPopupEntryItem(category))
        return false;
    // A command below 128 includes 0, so drawing an empty row also takes this path and shows
    // nothing. Only a real input makes step 5 jump.
    if (kind == kKindMemory)
        return (!channel.inUse || channel.rxHz > FrequencyCodec::kMaxReceiveHz) &&
               (command < 128 || command == kEditCommand);
    // The VMC and channel-number cells of a preset are never redirected, even when the preset is
    // empty.
    if (kind == kKindPreset)
        return category != CL_Disp_VMC && category != CL_Disp_ChNo &&
               (!channel.inUse || channel.rxHz >= kPresetTopHz) && command < 128;
    return false;
}

// The index is checked before its address is formed, so an invalid preset index never reads the
// image.
bool PresetInMode(const cmcEeprom& image, int kind, int index, DisplayState::DisplayMode mode) {
    return kind == kKindPreset && ChannelCodec::IsValidIndex(kind, index) &&
           DisplayState::ReadMode(image, MemoryMap::PresetAddress(index)) == mode;
}

void ShowNothingYet(cmcCellCapsule& request, int category) {
    // These categories stay blank. Any other unregistered category shows its number and " *Yet*",
    // for example "412 *Yet*".
    if (category == CL_Null || category == CL_PMenu_Edit || category == kNoCategory)
        return;
    request.outputText = std::to_string(category) + " *Yet*";
}

// A pop-up entry asked about (or clicked) as an item of a menu: the row is
// that of the sheet's current cell, carried by the parent request.
int PopupEntryItem(CatalogueHost& host, cmcCellCapsule& request, int category) {
    // The caller has already checked that request.cell is non-null.
    cmcCellObj& item = *request.cell;
    const bool execute = request.command == kCmdEnter && request.mode == kModeCommand;
    // Both bits are cleared first, so an item enabled on one row does not keep a disabled mark
    // from another.
    item.userFlags &= static_cast<std::uint8_t>(~(kItemChecked | kItemDisabled));
    // Without a parent there is no row, and the kind becomes kKindNone.
    const cmcCellObj* rowCell = request.parent ? request.parent->cell : nullptr;
    if (category == CL_PMenu_Help) {
        // Help opens only on execution and only with a parent request to describe.
        if (execute && request.parent)
            host.OpenHelp(*request.parent);
        return kDispatchNothing;
    }
    if (category == CL_PMenu_Edit)
        return kDispatchNothing;
    const int kind = rowCell ? ChannelKindOfCellType(rowCell->cellType) : kKindNone;
    const ChannelEditRange range = EditRangeOf(kind, rowCell ? rowCell->index : 0);
    ChannelEditor* editor = host.ChannelEditing();
    // An empty edit range or an absent editor dims the item, and nothing is decoded.
    if (range.Empty() || !editor) {
        item.userFlags |= kItemDisabled;
        return kDispatchNothing;
    }
    const datCh row = ChannelCodec::Decode(host.WorkingImage(), kind, rowCell->index);
    const int answer = editor->Edit(category, row, range, request, execute);
    // The host is told only when the entry actually ran, not when it was only queried for its
    // state.
    if (execute)
        host.RequestHandled();
    return answer;
}

} // namespace

// Digits of the first comma field are concatenated and other characters skipped, so "1a0,5" reads
// as 10. Reading stops once the number passes 1000, so "12345" yields 1234, which means the main
// copy.
SettingsCopy ChooseSettingsCopy(std::string_view dataText) {
    const std::string_view first = dataText.substr(0, dataText.find(','));
    int number = 0;
    bool anyDigit = false;
    for (const char c : first) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            anyDigit = true;
            if (number > 1000)
                break;
        }
    }
    // Only 8 or 9 select the F1 copies and only 10 or 11 the F2 copies. No digits, or any other
    // number, select the main copies.
    if (anyDigit && (number == 8 || number == 9))
        return {MemoryMap::kSettingsF1, MemoryMap::kPresetF1};
    if (anyDigit && (number == 10 || number == 11))
        return {MemoryMap::kSettingsF2, MemoryMap::kPresetF2};
    return {MemoryMap::kSettingsMain, MemoryMap::kMainState};
}

int ChannelKindOfCellType(int cellType) {
    // kNoCellType itself is accepted and maps to kKindNone. Only values outside 0 to kNoCellType
    // are fatal.
    if (cellType < 0 || cellType > kNoCellType)
        FatalError("Unknown Cell Category.");
    if (cellType == CT_Conv)
        return kKindMemory;
    if (cellType == CT_Func)
        return kKindPreset;
    return kKindNone;
}

int CatalogueDispatch(CatalogueHost& host, cmcCellCapsule& request, int interactive) {
    if (!request.cell)
        return kDispatchNothing;
    // Runs on every call, before the FindCategoryAction lookup in step 6.
    RegisterCatalogueActions();
    cmcCellObj& cell = *request.cell;
    const int category = cell.category;
    // A double click is handled exactly like Enter from here on.
    if (request.command == kCmdDoubleClick)
        request.command = kCmdEnter;
    // Keys come only from a grid.
    if (!request.grid2 && request.mode == kModeCommand && request.command != kCmdEnter &&
        request.argument == 0)
        request.command = 0;

    // Pop-up items are answered before any channel is decoded, because their row is the parent's
    // cell, not this one.
    if (IsPopupEntryItem(category))
        return PopupEntryItem(host, request, category);

    // 1. The row's channel.
    cmcEeprom& image = host.WorkingImage();
    const int kind = ChannelKindOfCellType(cell.cellType);
    const int index = cell.index;
    datCh decoded;
    // For kKindNone, decoded stays default-built apart from its image pointer, and finish never
    // compares it.
    decoded.image = &image;
    if (kind != kKindNone)
        decoded = ChannelCodec::Decode(image, kind, index);

    // 2. The settings copy.
    const SettingsCopy copy = ChooseSettingsCopy(request.argumentText);

    // 3. A clean result.
    request.outputText.clear();
    // Clearing both marks means a check action's warning or error reflects only this request.
    request.flags &= static_cast<std::uint8_t>(~(kCapsuleWarning | kCapsuleError));

    // context.channel starts as a copy of decoded. Actions edit that copy, and finish compares it
    // with decoded.
    CatalogueContext context{host,
                             image,
                             host.DefaultImage(),
                             host.Destination(),
                             host.Flags(),
                             copy.settings,
                             copy.state,
                             kind,
                             index,
                             decoded,
                             request,
                             cell,
                             category,
                             interactive != 0};
    // Every exit after the context is built goes through finish, so write-back, handled notice and
    // repaint are never skipped.
    const auto finish = [&](int answer) {
        // 7. The channel back into the image.
        if (kind != kKindNone && context.channel != decoded) {
            // Kind and index are restored before encoding, so an action cannot redirect the write
            // to another row.
            context.channel.kind = kind;
            context.channel.index = index;
            ChannelCodec::Encode(context.channel, image);
            context.changed |= kChangedChannel;
        }
        // 8. The controller re-tests the document after anything but drawing.
        if (request.command != 0 || request.mode != kModeCommand || request.argument != 0)
            host.RequestHandled();
        // Bit 1 is always requested, plus any copy bits the action reported. Channel cells are
        // added for every channel row, even when nothing changed.
        if (interactive) {
            int bits = 1 | (context.changed & kChangedAllCopies);
            if (kind != kKindNone || (context.changed & kChangedChannel))
                bits |= kChangedChannel;
            request.RepaintMatching(bits);
        }
        return answer;
    };

    // 4. Pop-up menu entries chosen on the cell.
    if (request.mode == kModeCommand && request.command == 0 && request.argument != 0) {
        // In command mode with no command, the argument carries the pop-up entry's category.
        const int entry = request.argument;
        if (entry == CL_PMenu_Edit) {
            // Edit is rewritten as Enter and falls through to the normal path below, as if the
            // cell had been activated.
            request.argument = 0;
            request.command = kCmdEnter;
        } else if (IsChannelEditEntry(entry)) {
            const ChannelEditRange range = EditRangeOf(kind, index);
            ChannelEditor* editor = host.ChannelEditing();
            int answer = kDispatchNothing;
            if (!range.Empty() && editor) {
                answer = editor->Edit(entry, decoded, range, request, true);
                // The channel is re-read after the editor wrote the image. Setting both copies
                // equal stops finish from encoding over the editor's change.
                decoded = ChannelCodec::Decode(image, kind, index);
                context.channel = decoded;
                context.changed |= kChangedChannel;
            }
            return finish(answer);
        } else {
            // Any other entry does nothing except Help, which opens help for this request.
            if (entry == CL_PMenu_Help)
                host.OpenHelp(request);
            return finish(kDispatchNothing);
        }
    }

    // 5. A new channel starts with its frequency.
    if (StartsAtFrequency(decoded, kind, category, request.command) && category != CL_Mch_Freq) {
        // A plain draw only stops here. Real input moves to the row's frequency cell and repeats a
        // typed command there, so the key lands in the frequency.
        if (request.command != 0 || request.mode != kModeCommand) {
            request.jump = 1;
            request.jumpType = cell.cellType;
            request.jumpCategory = CL_Mch_Freq;
            request.jumpIndex = index;
            request.repeatCommand = request.mode == kModeCommand ? request.command : 0;
        }
        return finish(kDispatchNothing);
    }
    // A display preset in weather mode shows only its frequency.
    if (IsChannelField(category) && category != CL_Mch_Freq &&
        PresetInMode(image, kind, index, DisplayState::kWeather))
        return finish(kDispatchNothing);

    // 6. The category's action.
    int answer = kDispatchNothing;
    // A category with no registered action shows the placeholder text instead.
    if (const CategoryAction action = FindCategoryAction(category))
        answer = action(context);
    else
        ShowNothingYet(request, category);
    return finish(answer);
}

int CatalogueDispatch(void* context, cmcCellCapsule& request, int interactive) {
    // The context is the indActiveCell that makeContext created for the sheet.
    auto* active = static_cast<indActiveCell*>(context);
    if (!active || !active->host)
        return kDispatchNothing;
    return CatalogueDispatch(*active->host, request, interactive);
}

int RunCellEvent(CatalogueHost& host, cmcCellObj& cell, int command,
                 std::string_view argumentText) {
    // A non-interactive request, so no repaint is asked for.
    cmcCellCapsule request;
    request.cell = &cell;
    request.command = command;
    request.argumentText = std::string(argumentText);
    return CatalogueDispatch(host, request, 0);
}

std::string CellResultText(CatalogueHost& host, cmcCellObj& cell, int command,
                           std::string_view inputText, std::string_view argumentText) {
    cmcCellCapsule request;
    request.cell = &cell;
    request.command = command;
    request.argumentText = std::string(argumentText);
    // Non-empty input turns the call into text entry with no command. Empty input keeps the
    // command as given.
    if (!inputText.empty()) {
        request.mode = kModeTextEntered;
        request.command = 0;
        request.inputText = std::string(inputText);
    }
    CatalogueDispatch(host, request, 0);
    // Only the text is returned, and the dispatch answer is dropped.
    return request.outputText;
}

CatalogueDispatcher InstallCatalogue(CatalogueHost& host) {
    CatalogueDispatcher dispatcher;
    // The void* overload is installed, reaching the host through the context made below.
    dispatcher.function = static_cast<cmcDispatchFunction>(&CatalogueDispatch);
    // The host is captured by reference and stored in every context, so it must outlive the
    // installed dispatcher.
    dispatcher.makeContext = [&host](cuiSheet&) -> std::shared_ptr<void> {
        return std::make_shared<indActiveCell>(indActiveCell{&host});
    };
    return SetCatalogueDispatcher(std::move(dispatcher));
}
