// The display state of the radio (main state and presets F1 and F2): display
// mode and its channel, and the raw channel numbers of the debug sheet.
#include "radio/catalogue/DisplayState.h"
#include "radio/catalogue/FieldHelpers.h"
#include "radio/catalogue/SettingsActions.h"
#include "radio/catalogue/SettingsFormats.h"
#include "radio/encodings/NumberEntry.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/MemoryMap.h"
#include "radio/image/WeatherChannels.h"
#include "sheet/NameTables.h"
#include "sheet/cmcListIndex.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

using DisplayState::DisplayMode;
using FieldHelpers::kKeyBackspace;
using FieldHelpers::kKeySpace;

// The highest memory channel a typed display channel may name; the scan edges are the last
// channels, so typed scan edges such as " 2B" stay within the bound.
constexpr int kLastDisplayChannel = MemoryMap::kScanEdgeLast;

// The decoded channel a display state shows in its mode.
datCh ChannelOfMode(const CatalogueContext& cx, DisplayMode mode) {
    // kVfo and kMode3 both take the default branch. The VFO channel is decoded from
    // cx.defaultImage rather than the working image, and it is marked in use whatever the decoded
    // record says.
    switch (mode) {
    case DisplayState::kWeather:
        // The weather channel number stored in the state record selects which weather channel is
        // decoded.
        return ChannelCodec::Decode(cx.image, kKindWeather,
                                    DisplayState::ReadWeatherChannel(cx.image, cx.stateBase));
    case DisplayState::kCall:
        // Call mode does not read the state record; it always decodes the fixed call channel.
        return ChannelCodec::Decode(cx.image, kKindMemory, MemoryMap::kCallChannel);
    case DisplayState::kMemory:
        return ChannelCodec::Decode(cx.image, kKindMemory,
                                    DisplayState::ReadMemoryChannel(cx.image, cx.stateBase));
    default: {
        datCh vfo = ChannelCodec::Decode(cx.defaultImage, kKindVfo, 0);
        vfo.inUse = true;
        return vfo;
    }
    }
}

// Puts the channel of the mode into the state record's channel part.
void TakeChannelOfMode(CatalogueContext& cx, DisplayMode mode) {
    // Overwrites only the state record's channel part. The kChangedChannel bit tells the
    // dispatcher that a channel was rewritten.
    ChannelCodec::EncodeStateRecord(ChannelOfMode(cx, mode), cx.image, cx.stateBase);
    cx.changed |= kChangedChannel;
}

// ChoiceField may change value through a list choice or a space or backspace step. Nothing is
// written until the new value is checked against the list.
int DisplayModeCell(CatalogueContext& cx) {
    const std::string_view list =
        cx.IsUsa() ? "GI_Sheet_Sel_Disp_VMC_USA" : "GI_Sheet_Sel_Disp_VMC";
    const DisplayMode old = DisplayState::ReadMode(cx.image, cx.stateBase);
    int value = old;
    const int answer = FieldHelpers::ChoiceField(cx, list, value);
    // Only a mode that the destination's list offers.
    const bool offered = ListIndex().Build(list, Flex0).FindValue(value) != nullptr;
    // A new offered mode copies that mode's channel into the state record and then stores the mode
    // bits. TakeChannelOfMode takes the mode as an argument, so it does not read the mode byte.
    if (value != old && offered) {
        const auto mode = static_cast<DisplayMode>(value);
        TakeChannelOfMode(cx, mode);
        DisplayState::WriteMode(cx.image, cx.stateBase, mode);
    } else if (!offered) {
        // A value missing from the list leaves the image untouched, and the cell shows the stored
        // mode's text instead.
        cx.request.outputText = ListIndex().TextOf(list, Flex0, old);
    }
    return answer;
}

// The channel of the display mode: a weather channel (shown 1-10) or a memory
// channel 0-205 (scan edges as " 0A" ... " 2B"); "---" in the other modes.
int DisplayChannel(CatalogueContext& cx) {
    // Weather channels are stored from 0 and shown from 1, so a stored 0 appears as "1".
    static const NumberEntry weather(0, WeatherChannels::kCount - 1, 1, 1);
    const DisplayMode mode = DisplayState::ReadMode(cx.image, cx.stateBase);
    // Call, VFO and mode 3 show "---" and ignore keys and commits, so no channel number is edited
    // in those modes.
    if (mode != DisplayState::kWeather && mode != DisplayState::kMemory) {
        cx.request.outputText = "---";
        return kDispatchNothing;
    }
    const bool isWeather = mode == DisplayState::kWeather;
    const int old = isWeather ? DisplayState::ReadWeatherChannel(cx.image, cx.stateBase)
                              : DisplayState::ReadMemoryChannel(cx.image, cx.stateBase);
    const std::string shown =
        isWeather ? weather.Text(old) : SettingsFormats::DisplayChannelText(old);
    // A commit that fails to parse keeps the old number. Only a parsed, different number is
    // written and followed by TakeChannelOfMode, so the channel part tracks the new number. An
    // unchanged number leaves the changed flags as they are.
    if (cx.IsTextEntry()) {
        const std::optional<int> typed =
            isWeather
                ? weather.Parse(cx.request.inputText)
                : SettingsFormats::ParseDisplayChannel(cx.request.inputText, kLastDisplayChannel);
        if (typed && *typed != old) {
            if (isWeather)
                DisplayState::WriteWeatherChannel(cx.image, cx.stateBase, *typed);
            else
                DisplayState::WriteMemoryChannel(cx.image, cx.stateBase, *typed);
            TakeChannelOfMode(cx, mode);
        }
        // The redrawn text comes from the parsed number when there is one, so "7" in weather mode
        // stores 6 and shows "7".
        const int now = typed.value_or(old);
        cx.request.outputText =
            isWeather ? weather.Text(now) : SettingsFormats::DisplayChannelText(now);
        return kDispatchNothing;
    }
    if (cx.Mode() == kModeCommand) {
        const int command = cx.Command();
        // std::toupper is only given codes 1-127. A and B are accepted because scan edge texts end
        // in those letters.
        const int upper = command > 0 && command < 128 ? std::toupper(command) : 0;
        if (cx.IsActivation())
            return FieldHelpers::OpenEditor(cx, shown, static_cast<int>(shown.size()));
        // Unlike NumberField, space and backspace do not step here; they open an empty editor.
        if (command == kKeySpace || command == kKeyBackspace)
            return FieldHelpers::OpenEditor(cx, std::string(), 0);
        if (FieldHelpers::IsDigitKey(command) || upper == 'A' || upper == 'B')
            return FieldHelpers::OpenEditor(cx, std::string(1, static_cast<char>(command)), 1);
    }
    cx.request.outputText = shown;
    return kDispatchNothing;
}

// Debug views of the stored channel numbers, read only.
int DebugMemoryChannel(CatalogueContext& cx) {
    // Shows the raw two-byte number, without the scan edge formatting of DisplayChannel.
    FieldHelpers::ReadOnly(cx);
    cx.request.outputText = std::to_string(DisplayState::ReadMemoryChannel(cx.image, cx.stateBase));
    return kDispatchNothing;
}

// Shows the whole mode byte unmasked, so the VFO bit and any other set bits appear in the decimal
// value.
int DebugModeByte(CatalogueContext& cx) {
    FieldHelpers::ReadOnly(cx);
    cx.request.outputText =
        std::to_string(cx.image.GetByte(cx.stateBase + MemoryMap::kStDisplayMode));
    return kDispatchNothing;
}

int DebugWeatherChannel(CatalogueContext& cx) {
    FieldHelpers::ReadOnly(cx);
    cx.request.outputText =
        std::to_string(DisplayState::ReadWeatherChannel(cx.image, cx.stateBase));
    return kDispatchNothing;
}

// Pairs each display category with its action; DisplayActions hands this table to the dispatcher.
constexpr std::array kActions = {
    CategoryActionEntry{CL_Disp_VMC, &DisplayModeCell},
    CategoryActionEntry{CL_Disp_ChNo, &DisplayChannel},
    CategoryActionEntry{CL_Disp_Degug_ChNo_MR, &DebugMemoryChannel},
    CategoryActionEntry{CL_Disp_Degug_ChNo_Call, &DebugModeByte},
    CategoryActionEntry{CL_Disp_Degug_ChNo_WX, &DebugWeatherChannel},
};

} // namespace

std::span<const CategoryActionEntry> DisplayActions() {
    return kActions;
}
