// The channel fields of memory rows (kind 1) and display presets (kind 2):
// each action reads its member of the row's decoded channel, answers the
// request through a field pattern and leaves the changed member for the
// dispatcher to write back.
#include "radio/catalogue/CatalogueActions.h"
#include "radio/catalogue/CatalogueContext.h"
#include "radio/catalogue/ChannelChoices.h"
#include "radio/catalogue/DisplayState.h"
#include "radio/catalogue/FieldHelpers.h"
#include "radio/encodings/ChannelNameCodec.h"
#include "radio/encodings/DecimalEntry.h"
#include "radio/encodings/FrequencyCodec.h"
#include "radio/encodings/OutputPower.h"
#include "radio/image/ChannelCodec.h"
#include "radio/image/CommonSettingsLayout.h"
#include "radio/image/Destinations.h"
#include "radio/image/MemoryMap.h"
#include "sheet/cmcListIndex.h"

#include <array>
#include <string>

namespace {

using namespace FieldHelpers;

constexpr char kNoValueText[] = "---";
// A display preset at or above this frequency starts anew.
constexpr std::uint32_t kPresetTopHz = 1000000000;

// True for memory rows and display presets; OnChannelRow uses it so channel fields on any other
// row answer nothing and leave the channel untouched.
bool IsChannelRow(const CatalogueContext& cx) {
    return cx.kind == kKindMemory || cx.kind == kKindPreset;
}

// Always false on memory rows. For a preset, it compares the mode stored at the preset's state
// record in the image.
bool PresetIn(const CatalogueContext& cx, DisplayState::DisplayMode mode) {
    return cx.kind == kKindPreset &&
           DisplayState::ReadMode(cx.image, MemoryMap::PresetAddress(cx.index)) == mode;
}

// Rows that store a flag byte: every memory row but the call channel.
bool HasFlagByte(const CatalogueContext& cx) {
    // MemoryMap decides this per index. Marine and bank keep changes only where it holds; scan
    // skip also keeps them on presets.
    return cx.kind == kKindMemory && MemoryMap::HasFlagByte(cx.index);
}

// A choice field on an integer member; rows that do not keep the member show
// its value and ignore changes.
int ChoiceMember(CatalogueContext& cx, std::string_view list, int& member, bool kept = true,
                 int itemCategory = Flex0) {
    // A copy, so ChoiceField may change it while the member stays as it was when kept is false.
    int value = member;
    const int answer = ChoiceField(cx, list, value, itemCategory);
    if (kept)
        member = value;
    else
        cx.request.outputText = ListIndex().TextOf(list, itemCategory, member);
    return answer;
}

// Maps the bool to list item 0 or 1 and back, and any non-zero item counts as true. With kept
// false, value is not changed by ChoiceMember, so the flag stays as it was.
int ChoiceFlag(CatalogueContext& cx, std::string_view list, bool& member, bool kept = true) {
    int value = member ? 1 : 0;
    const int answer = ChoiceMember(cx, list, value, kept);
    member = value != 0;
    return answer;
}

// --- Frequencies -------------------------------------------------------

// The defaults of a new channel: every member of the VFO record but kind and
// index; memory channels 0-199 and marine channels get no bank and no skip,
// the other rows skip.
void TakeVfoDefaults(CatalogueContext& cx) {
    // The record comes from the default image for this kind and index. Only the image member is
    // carried over, so the old frequency, name and every setting are replaced.
    datCh fresh = ChannelCodec::NewChannel(cx.defaultImage, cx.channel.kind, cx.channel.index);
    fresh.image = cx.channel.image;
    cx.channel = fresh;
}

// A channel is fresh when it is unused or above the row's top (kPresetTopHz - 1 for presets,
// kMaxReceiveHz otherwise). A fresh channel offers no value to edit, and on its first text entry
// takes the VFO defaults before the new frequency. Every entered value is snapped to the channel
// grid, marked in use and checked again against the band plan.
int ReceiveFrequency(CatalogueContext& cx) {
    datCh& ch = cx.channel;
    const DecimalEntry& entry = ReceiveFrequencyEntry();
    const std::uint32_t top =
        cx.kind == kKindPreset ? kPresetTopHz - 1 : FrequencyCodec::kMaxReceiveHz;
    // Example: a preset holding 1,000,000,000 Hz is above its top of 999,999,999, so it counts as
    // fresh and editing starts from the defaults.
    const bool fresh = !ch.inUse || ch.rxHz > top;
    const bool weather = PresetIn(cx, DisplayState::kWeather);
    if (ch.inUse) {
        // Weather presets on the USA destinations skip only the band-plan warning; the error mark
        // from the validity test still applies.
        const bool skipWarning = weather && cx.IsUsa();
        if (!skipWarning && Destinations::BandPlanWarns(ch.rxHz, cx.destination,
                                                        Destinations::ReceiveExpand(cx.flags)))
            cx.request.flags |= kCapsuleWarning;
        if (!FrequencyCodec::IsReceiveFrequencyValid(ch.rxHz))
            cx.request.flags |= kCapsuleError;
    }
    // A weather preset shows its frequency but takes no input, so it never reaches the entry
    // branch below.
    if (weather) {
        ReadOnly(cx);
        cx.request.outputText = entry.Format(ch.rxHz);
        return kDispatchNothing;
    }
    std::optional<std::int64_t> value;
    if (!fresh)
        value = ch.rxHz;
    const std::optional<std::int64_t> before = value;
    const int answer = DecimalField(cx, entry, value);
    // An unchanged value is still taken for a fresh channel, because entering it must turn the
    // channel into a used one with defaults.
    if (cx.IsTextEntry() && value && (value != before || fresh)) {
        if (fresh)
            TakeVfoDefaults(cx);
        const std::uint64_t snapped =
            FrequencyCodec::SnapToChannelGrid(static_cast<std::uint64_t>(*value));
        cx.channel.rxHz = static_cast<std::uint32_t>(snapped);
        cx.channel.inUse = true;
        // Both marks so far describe the old frequency, so they are cleared; only the band-plan
        // warning is tested again for the new one.
        cx.request.flags &= static_cast<std::uint8_t>(~(kCapsuleWarning | kCapsuleError));
        if (Destinations::BandPlanWarns(cx.channel.rxHz, cx.destination,
                                        Destinations::ReceiveExpand(cx.flags)))
            cx.request.flags |= kCapsuleWarning;
        cx.request.outputText = entry.Format(cx.channel.rxHz);
        return answer;
    }
    // A channel with the error mark, or an empty one, draws no text.
    if (cx.IsDrawing() && (fresh || (cx.request.flags & kCapsuleError)))
        cx.request.outputText.clear();
    return answer;
}

// Read-only; the unit bit picks item 0 or 1 of the reference list, and OffsetUnit does the same
// for the offset's bit.
int ReceiveUnit(CatalogueContext& cx) {
    ReadOnly(cx);
    cx.request.outputText =
        ListIndex().TextOf("GI_Sheet_Sel_Mch_Reference", Flex0, cx.channel.rxUnit6k25 ? 1 : 0);
    return kDispatchNothing;
}

int OffsetUnit(CatalogueContext& cx) {
    ReadOnly(cx);
    cx.request.outputText =
        ListIndex().TextOf("GI_Sheet_Sel_Mch_Reference", Flex0, cx.channel.offsetUnit6k25 ? 1 : 0);
    return kDispatchNothing;
}

// Always offers the stored offset. Entered values are snapped to the channel grid, like the
// receive frequency.
int Offset(CatalogueContext& cx) {
    if (cx.channel.duplex == ChannelChoices::kDuplexOff)
        Dim(cx);
    std::optional<std::int64_t> value = cx.channel.offsetHz;
    const int answer = DecimalField(cx, OffsetFrequencyEntry(), value);
    if (cx.IsTextEntry() && value) {
        cx.channel.offsetHz = static_cast<std::uint32_t>(
            FrequencyCodec::SnapToChannelGrid(static_cast<std::uint64_t>(*value)));
        cx.request.outputText = OffsetFrequencyEntry().Format(cx.channel.offsetHz);
    }
    return answer;
}

// --- Choices -----------------------------------------------------------

int Duplex(CatalogueContext& cx) {
    return ChoiceMember(cx, "GI_Sheet_Sel_Mch_Dup", cx.channel.duplex);
}

// Dimmed but still editable while duplex is off, as the tone and DTCS fields below are when the
// tone mode does not use them.
int Reverse(CatalogueContext& cx) {
    if (cx.channel.duplex == ChannelChoices::kDuplexOff)
        Dim(cx);
    return ChoiceMember(cx, "GI_Sheet_Sel_Mch_Dup_Reverse", cx.channel.reverse);
}

int TxInhibit(CatalogueContext& cx) {
    return ChoiceMember(cx, "GI_Sheet_Sel_Mch_Tx_Inhibit", cx.channel.txInhibit);
}

int TuningStep(CatalogueContext& cx) {
    return ChoiceMember(cx, "GI_Sheet_Sel_Mch_TS_Pitch", cx.channel.tuningStep);
}

// The stored power code depends on the destination's high-power flag. It is read into a list level
// and written back through ToStore only when the level changed, so an unchanged choice leaves the
// raw code as it was.
int Power(CatalogueContext& cx) {
    const bool high = cx.HighPower();
    const char* list = high ? "GI_Sheet_Sel_Mch_RF_Power_High" : "GI_Sheet_Sel_Mch_RF_Power_Low";
    const int level = OutputPower::Read(cx.channel.power, high);
    int value = level;
    const int answer = ChoiceField(cx, list, value);
    if (value != level)
        cx.channel.power = OutputPower::ToStore(value, high);
    return answer;
}

int ToneMode(CatalogueContext& cx) {
    return ChoiceMember(cx, "GI_Sheet_Sel_Mch_TSQL", cx.channel.toneMode);
}

// DTCS(T), DTCS and DTCS-R use the DTCS code and polarity; the other modes leave them dimmed.
bool UsesDtcs(int toneMode) {
    return toneMode == ChannelChoices::kDtcsTransmit || toneMode == ChannelChoices::kDtcs ||
           toneMode == ChannelChoices::kDtcsReverse;
}

int ToneFrequency(CatalogueContext& cx) {
    if (cx.channel.toneMode != ChannelChoices::kTone)
        Dim(cx);
    return NumberedChoiceField(cx, "GI_Sheet_Sel_Mch_TFreq", cx.channel.toneIndex);
}

// Only TSQL and TSQL-R use the squelch tone; plain TONE uses toneIndex in ToneFrequency.
int TsqlFrequency(CatalogueContext& cx) {
    const int mode = cx.channel.toneMode;
    if (mode != ChannelChoices::kTsql && mode != ChannelChoices::kTsqlReverse)
        Dim(cx);
    return NumberedChoiceField(cx, "GI_Sheet_Sel_Mch_TFreq", cx.channel.tsqlIndex);
}

int DtcsCode(CatalogueContext& cx) {
    if (!UsesDtcs(cx.channel.toneMode))
        Dim(cx);
    return NumberedChoiceField(cx, "GI_Sheet_Sel_Mch_DTCS", cx.channel.dtcsIndex);
}

int DtcsPolarity(CatalogueContext& cx) {
    if (!UsesDtcs(cx.channel.toneMode))
        Dim(cx);
    return ChoiceMember(cx, "GI_Sheet_Sel_Mch_DTCS_Polarity", cx.channel.dtcsPolarity);
}

int Dtmf(CatalogueContext& cx) {
    return ChoiceMember(cx, "GI_Sheet_Sel_Mch_DTMF_Unit", cx.channel.dtmf);
}

// FM-N stays in the list when the channel already uses it, even where narrow FM is not allowed, so
// the current value still shows. The warning then marks a used channel.
int Mode(CatalogueContext& cx) {
    const bool narrow = cx.NarrowFmAllowed();
    const bool offerNarrow = narrow || cx.channel.mode == ChannelChoices::kModeFmNarrow;
    const int answer =
        ChoiceMember(cx, offerNarrow ? "GI_Sheet_Sel_Mch_Mode" : "GI_Sheet_Sel_Mch_Mode_NoFMN",
                     cx.channel.mode, true, FlexMarking_Mode);
    if (cx.channel.inUse && ChannelChoices::ModeWarns(cx.channel.mode, narrow))
        cx.request.flags |= kCapsuleWarning;
    return answer;
}

// A preset always keeps the choice. A memory row whose index has no name-display bit shows the
// stored value and ignores changes.
int NameDisplay(CatalogueContext& cx) {
    if (PresetIn(cx, DisplayState::kVfo)) {
        cx.request.outputText = kNoValueText;
        return kDispatchNothing;
    }
    // Marine channels always show their names.
    const bool kept = cx.kind == kKindPreset || MemoryMap::HasNameDisplayBit(cx.index);
    return ChoiceFlag(cx, "GI_Sheet_Sel_Mch_NameDisp", cx.channel.nameDisplay, kept);
}

// Removes only trailing spaces; an empty or all-space name gives an empty text.
std::string Trimmed(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

int Name(CatalogueContext& cx) {
    if (PresetIn(cx, DisplayState::kVfo)) {
        cx.request.outputText = kNoValueText;
        return kDispatchNothing;
    }
    std::optional<std::string> entered;
    // The name is offered without its padding and limited to kNameWidth characters. After entry,
    // the cell shows the trimmed result of EnterName, not the raw text typed.
    const int answer = TextField(cx, Trimmed(cx.channel.name),
                                 static_cast<int>(ChannelNameCodec::kNameWidth), entered);
    if (entered) {
        cx.channel.name = ChannelNameCodec::EnterName(*entered);
        cx.request.outputText = Trimmed(cx.channel.name);
    }
    return answer;
}

int ScanSkip(CatalogueContext& cx) {
    const bool kept = HasFlagByte(cx) || cx.kind == kKindPreset;
    return ChoiceMember(cx, "GI_Sheet_Sel_Mch_Scan_Skip", cx.channel.skip, kept);
}

int Marine(CatalogueContext& cx) {
    return ChoiceFlag(cx, "GI_Sheet_Sel_Misc_OnOff2", cx.channel.marine, HasFlagByte(cx));
}

// Marine indexes keep no bank even though they have a flag byte.
int Bank(CatalogueContext& cx) {
    const bool kept = HasFlagByte(cx) && !MemoryMap::IsMarineIndex(cx.index);
    return ChoiceMember(cx, "GI_Sheet_Sel_Mch_Bank_Group", cx.channel.bank, kept);
}

// The marine priority and call channels: bit 1 when the row's marine channel
// is the priority channel, bit 2 when it is the call channel (main copy);
// choosing makes this channel the chosen ones in all three copies.
int MarineAttributes(CatalogueContext& cx) {
    // Only marine memory rows answer. channel is the row's place among marine channels, counted
    // from kMarineFirst; for example, the row kMarineFirst + 3 gives 3.
    if (cx.kind != kKindMemory || !MemoryMap::IsMarineIndex(cx.index))
        return kDispatchNothing;
    using namespace CommonSettingsLayout;
    const int channel = cx.index - MemoryMap::kMarineFirst;
    // Example: if the main copy's priority channel equals this channel and its call channel is
    // another one, before is 1.
    const int before = (cx.MainSetting(kMarinePriorityChannel) == channel ? 1 : 0) |
                       (cx.MainSetting(kMarineCallChannel) == channel ? 2 : 0);
    int value = before;
    const int answer = ChoiceField(cx, "GI_Sheet_Sel_Marine_CHAtr", value);
    // A set bit moves that setting to this channel, while a cleared bit changes nothing. So after
    // is read again from the main copy and may still show the old bit.
    if (value != before) {
        if (value & 1)
            cx.SetSettingAllCopies(kMarinePriorityChannel, static_cast<std::uint8_t>(channel));
        if (value & 2)
            cx.SetSettingAllCopies(kMarineCallChannel, static_cast<std::uint8_t>(channel));
        const int after = (cx.MainSetting(kMarinePriorityChannel) == channel ? 1 : 0) |
                          (cx.MainSetting(kMarineCallChannel) == channel ? 2 : 0);
        cx.request.outputText = ListIndex().TextOf("GI_Sheet_Sel_Marine_CHAtr", Flex0, after);
    }
    return answer;
}

// Channel fields act only on channel rows.
template <int (*Action)(CatalogueContext&)> int OnChannelRow(CatalogueContext& cx) {
    // Wraps every field action in the table but MarineAttributes, which tests its own row.
    return IsChannelRow(cx) ? Action(cx) : kDispatchNothing;
}

// Each category must appear once; a duplicate here ends the program when RegisterCategoryActions
// runs.
constexpr std::array kActions = {
    CategoryActionEntry{CL_Mch_Freq, &OnChannelRow<ReceiveFrequency>},
    CategoryActionEntry{CL_Mch_Freq_DbgRef, &OnChannelRow<ReceiveUnit>},
    CategoryActionEntry{CL_Mch_Dup, &OnChannelRow<Duplex>},
    CategoryActionEntry{CL_Mch_Dup_Reverse, &OnChannelRow<Reverse>},
    CategoryActionEntry{CL_Mch_Offset_Freq, &OnChannelRow<Offset>},
    CategoryActionEntry{CL_Mch_Offset_Freq_DbgRef, &OnChannelRow<OffsetUnit>},
    CategoryActionEntry{CL_Mch_Tx_Inhibit, &OnChannelRow<TxInhibit>},
    CategoryActionEntry{CL_Mch_TS_Pitch, &OnChannelRow<TuningStep>},
    CategoryActionEntry{CL_Mch_RF_Power, &OnChannelRow<Power>},
    CategoryActionEntry{CL_Mch_Decode, &OnChannelRow<ToneMode>},
    CategoryActionEntry{CL_Mch_TONE_Freq, &OnChannelRow<ToneFrequency>},
    CategoryActionEntry{CL_Mch_TSQL_Freq, &OnChannelRow<TsqlFrequency>},
    CategoryActionEntry{CL_Mch_DTCS, &OnChannelRow<DtcsCode>},
    CategoryActionEntry{CL_Mch_DTCS_Polarity, &OnChannelRow<DtcsPolarity>},
    CategoryActionEntry{CL_Mch_DTMF, &OnChannelRow<Dtmf>},
    CategoryActionEntry{CL_Mch_Mode, &OnChannelRow<Mode>},
    CategoryActionEntry{CL_Mch_NameDisplay, &OnChannelRow<NameDisplay>},
    CategoryActionEntry{CL_Mch_Name, &OnChannelRow<Name>},
    CategoryActionEntry{CL_Mch_Scan_Skip, &OnChannelRow<ScanSkip>},
    CategoryActionEntry{CL_Mch_Marine, &OnChannelRow<Marine>},
    CategoryActionEntry{CL_Mch_Bank_Group, &OnChannelRow<Bank>},
    CategoryActionEntry{CL_ChList_Atr, &MarineAttributes},
};

} // namespace

// The array has static storage, so the span stays valid for the whole program.
std::span<const CategoryActionEntry> ChannelFieldActions() {
    return kActions;
}
