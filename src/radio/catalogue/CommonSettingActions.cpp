// The common settings: one byte per setting in the settings copy the request
// chose, a few kept alike in all three copies; choice lists, number entry,
// the bank-link flag bits and the memory display with its name-display
// question.
#include "base/EventIds.h"
#include "base/cmcEvMan.h"
#include "radio/catalogue/FieldHelpers.h"
#include "radio/catalogue/SettingsActions.h"
#include "radio/catalogue/SettingsFormats.h"
#include "radio/encodings/FoghornFrequency.h"
#include "radio/encodings/NumberEntry.h"
#include "radio/image/CommonSettingsLayout.h"
#include "radio/image/Destinations.h"
#include "radio/image/MemoryMap.h"
#include "sheet/NameTables.h"
#include "sheet/cmcListIndex.h"
#include "text/AppMessageBox.h"
#include "text/TextStores.h"
#include "text/cmcGTex.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace {

namespace Layout = CommonSettingsLayout;
using FieldHelpers::kKeyBackspace;
using FieldHelpers::kKeySpace;

// A setting whose byte is the value of an item of a selection list.
struct ChoiceSetting {
    // The sheet category this row serves. Each category in kActions mapped to Choice has exactly
    // one row here.
    int category;
    // Byte offset inside a settings copy. It is added to the copy the request chose, or to the
    // main copy when allCopies is set.
    int offset;
    // Name of the selection list handed to ChoiceField, which turns the stored byte into item text
    // and back.
    std::string_view list;
    // Read from the main copy and written to all three.
    bool allCopies = false;
};

constexpr std::array kChoiceSettings = {
    ChoiceSetting{CL_Common_Beep, Layout::kBeep, "GI_Sheet_Sel_Misc_OnOff"},
    ChoiceSetting{CL_Common_TOT, Layout::kTimeOutTimer, "GI_Sheet_Sel_Common_TOT"},
    ChoiceSetting{CL_Common_AutoPowerOFF, Layout::kAutoPowerOff,
                  "GI_Sheet_Sel_Common_Auto_Power_OFF"},
    ChoiceSetting{CL_Common_BusyLockout, Layout::kBusyLockout, "GI_Sheet_Sel_Common_Lock_Out"},
    ChoiceSetting{CL_Common_SQLControl, Layout::kSquelchDelay, "GI_Sheet_Sel_Common_SQL_Delay"},
    ChoiceSetting{CL_Common_SqlAttSel, Layout::kSquelchAttenuator,
                  "GI_Sheet_Sel_Common_SQL_ATT_Sel"},
    ChoiceSetting{CL_Common_DTMF_SPEED, Layout::kDtmfSpeed, "GI_Sheet_Sel_DTMF_SPEED", true},
    ChoiceSetting{CL_Common_ToneBurst, Layout::kToneBurst, "GI_Sheet_Sel_Misc_OnOff"},
    ChoiceSetting{CL_Common_Voltage, Layout::kVoltage, "GI_Sheet_Sel_Misc_OnOff"},
    ChoiceSetting{CL_Common_Dimmer, Layout::kDimmer, "GI_Sheet_Sel_Common_Dimmer"},
    ChoiceSetting{CL_Common_BacklightColor, Layout::kBacklightColor,
                  "GI_Sheet_Sel_Common_Backlight_Color"},
    ChoiceSetting{CL_Common_AutoDimmer, Layout::kAutoDimmer, "GI_Sheet_Sel_Misc_Auto_Dimmer"},
    ChoiceSetting{CL_Common_LCDContrast, Layout::kContrast, "GI_Sheet_Sel_Common_Contrast"},
    ChoiceSetting{CL_Common_PauseTimer, Layout::kPauseTimer, "GI_Sheet_Sel_Common_PauseTimer"},
    ChoiceSetting{CL_Common_MicGain, Layout::kMicGain, "GI_Sheet_Sel_Common_MicGain"},
    ChoiceSetting{CL_Common_ResumeTimer, Layout::kResumeTimer, "GI_Sheet_Sel_Common_ResumeTimer"},
    ChoiceSetting{CL_Common_WXAlert, Layout::kWeatherAlert, "GI_Sheet_Sel_Misc_OnOff"},
    ChoiceSetting{CL_Common_Scan_Edge, Layout::kScanEdge, "GI_Sheet_Sel_Common_Scan_Edge"},
    ChoiceSetting{CL_Common_SpSelect, Layout::kSpeakerSelect, "GI_Sheet_Sel_Common_SpSelect"},
    ChoiceSetting{CL_Common_MarinPrio, Layout::kMarinePriorityMode,
                  "GI_Sheet_Sel_Common_MarinPrio"},
};

// The dereference needs a matching row. Choice is registered only for the twenty categories listed
// in kChoiceSettings, so none are missed.
const ChoiceSetting& ChoiceSettingOf(int category) {
    return *std::find_if(kChoiceSettings.begin(), kChoiceSettings.end(),
                         [category](const ChoiceSetting& s) { return s.category == category; });
}

// Runs the choice pattern on a setting byte and stores a changed value;
// true when the value changed.
bool ChoiceOnByte(CatalogueContext& cx, int offset, std::string_view list, bool allCopies,
                  int& answer) {
    // Shared settings are compared against the main copy, so a change made from any copy is
    // detected against the value all three should hold.
    const int old = allCopies ? cx.MainSetting(offset) : cx.Setting(offset);
    int value = old;
    // ChoiceField may change value and returns the dispatcher answer. That answer is passed back
    // even when nothing is stored.
    answer = FieldHelpers::ChoiceField(cx, list, value);
    // Nothing is written when the value did not change, so drawing a cell never touches the image.
    if (value == old)
        return false;
    // The value is narrowed to a byte. List item values are expected to fit, since each setting
    // occupies one byte.
    if (allCopies)
        cx.SetSettingAllCopies(offset, static_cast<std::uint8_t>(value));
    else
        cx.SetSetting(offset, static_cast<std::uint8_t>(value));
    return true;
}

int Choice(CatalogueContext& cx) {
    const ChoiceSetting& setting = ChoiceSettingOf(cx.category);
    int answer = kDispatchNothing;
    // The changed flag is not needed here; only BankLinkScan acts on it.
    ChoiceOnByte(cx, setting.offset, setting.list, setting.allCopies, answer);
    return answer;
}

// Offered only on the USA destinations; elsewhere the cell shows nothing and
// its byte stays as it is.
int AutoRepeater(CatalogueContext& cx) {
    // On other destinations ChoiceField is never called, so the cell stays empty and no input can
    // change the byte.
    if (!cx.IsUsa())
        return kDispatchNothing;
    int answer = kDispatchNothing;
    ChoiceOnByte(cx, Layout::kAutoRepeater, "GI_Sheet_Sel_Common_USA_Auto_RPT", false, answer);
    return answer;
}

// Changing bank link scan changes how the bank-link cells look.
int BankLinkScan(CatalogueContext& cx) {
    int answer = kDispatchNothing;
    if (ChoiceOnByte(cx, Layout::kBankLinkScan, "GI_Sheet_Sel_Misc_OnOff", false, answer)) {
        // Events may be absent. The byte is still stored, but no redraw is posted, and the
        // bank-link cells keep their old dimming until they are next drawn.
        if (cmcEvMan* events = cx.host.Events())
            events->Post(EventId::kRedrawAllCells);
    }
    return answer;
}

// The microphone keys: the lists with "MONI/ANM PA" where the marine feature
// is available.
int MicKey(CatalogueContext& cx) {
    // The list pair is picked per request from the current flags, so toggling the marine feature
    // changes the offered items at once, while the stored byte stays as it is.
    const bool marinePa = Destinations::MarineFeatureAvailable(cx.flags);
    const bool up = cx.category == CL_Common_MICUp;
    const std::string_view list =
        up ? (marinePa ? "GI_Sheet_Sel_Common_MIC_UP_M" : "GI_Sheet_Sel_Common_MIC_UP")
           : (marinePa ? "GI_Sheet_Sel_Common_MIC_DN_M" : "GI_Sheet_Sel_Common_MIC_DN");
    int answer = kDispatchNothing;
    ChoiceOnByte(cx, up ? Layout::kMicUp : Layout::kMicDown, list, false, answer);
    return answer;
}

// Memory display: Freq turns the name display of every memory channel off,
// Name turns it on, each after the user agrees; CH leaves it alone.
enum MemoryDisplay : int { kShowFrequency = 0, kShowChannel = 1, kShowName = 2 };

// Walks every memory index from 0 through the call channel, inclusive. Read-modify-write with the
// mask keeps the other bits that share each name-display byte.
void SetAllNameDisplays(cmcEeprom& image, bool on) {
    for (int index = 0; index <= MemoryMap::kCallChannel; ++index) {
        const std::int32_t address = MemoryMap::NameDisplayByteAddress(index);
        const std::uint8_t mask = MemoryMap::NameDisplayMask(index);
        const std::uint8_t byte = image.GetByte(address);
        image.SetByte(address, on ? byte | mask : byte & ~mask);
    }
}

bool UserAgrees(std::string_view question) {
    // With OK/Cancel and the second button as default, pressing Enter declines the change.
    const unsigned style =
        MsgStyle::kOkCancel | MsgStyle::kIconExclamation | MsgStyle::kDefaultButton2;
    // Only an explicit OK counts as agreement, so closing the box in any other way leaves the name
    // displays alone.
    return AppMessageBox(GTex().GetEntry(question), GTex().GetText("GI_Sys_AppTitle"), style) ==
           MsgAnswer::kOk;
}

int MemoryDisp(CatalogueContext& cx) {
    // The value is read from the copy the request chose, not always from the main one.
    const int old = cx.Setting(Layout::kMemoryDisplay);
    int value = old;
    const int answer = FieldHelpers::ChoiceField(cx, "GI_Sheet_Sel_Common_MemoryDisp", value);
    // An explicit pick from the list counts even when it repeats the old value. Choosing Name
    // while Name is already stored still writes both bytes and asks again.
    const bool chosen = cx.IsListChoice() && cx.ChosenValue() >= 0;
    if (value == old && !chosen)
        return answer;
    // Both display bytes of the chosen copy get the same value. Only the first is read back, so
    // the two stay equal through this handler.
    cx.SetSetting(Layout::kMemoryDisplay, static_cast<std::uint8_t>(value));
    cx.SetSetting(Layout::kMemoryDisplaySecond, static_cast<std::uint8_t>(value));
    // Only the main copy triggers the mass change. kShowChannel never does, and F1 or F2 copies
    // store the display value alone.
    if (cx.settingsBase != Layout::kMainCopy || value == kShowChannel)
        return answer;
    const bool on = value == kShowName;
    if (UserAgrees(on ? "GI_AppMess_NameDisplay_All_ON" : "GI_AppMess_NameDisplay_All_OFF")) {
        // kChangedChannel makes the dispatcher repaint channel cells, whose name displays all just
        // changed.
        SetAllNameDisplays(cx.image, on);
        cx.changed |= kChangedChannel;
    }
    return answer;
}

// Bank link A-J: one byte (0 or 1) per bank, shown as letters; dimmed while
// bank link scan is off.
std::uint16_t ReadBankLink(const CatalogueContext& cx) {
    // Packs bank n into bit n, counting any nonzero byte as linked. For example, bytes 1, 0, 1 for
    // the first three banks give bits 0b101, which is 5.
    std::uint16_t bits = 0;
    for (int bank = 0; bank < SettingsFormats::kBankLinkBits; ++bank) {
        if (cx.Setting(Layout::kBankLinkFirst + bank) != 0)
            bits = static_cast<std::uint16_t>(bits | (1u << bank));
    }
    return bits;
}

void WriteBankLink(CatalogueContext& cx, std::uint16_t bits) {
    // Each bank byte becomes exactly 0 or 1, whatever nonzero value it held before.
    for (int bank = 0; bank < SettingsFormats::kBankLinkBits; ++bank)
        cx.SetSetting(Layout::kBankLinkFirst + bank, (bits >> bank) & 1);
}

int BankLink(CatalogueContext& cx) {
    // For n banks, the low n bits are set, (1 << n) - 1.
    constexpr std::uint16_t kAll = (1u << SettingsFormats::kBankLinkBits) - 1;
    std::uint16_t bits = ReadBankLink(cx);
    int answer = kDispatchNothing;
    const int command = cx.Command();
    // Text that is empty or holds any non-digit is ignored, and the bits stay as read.
    if (cx.IsTextEntry() || cx.IsListChoice()) {
        // The flag-bits dialog writes its word back as decimal text.
        const std::string& text = cx.request.inputText;
        if (!text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) != 0;
            }))
            bits = SettingsFormats::FromDialogWord(
                static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 10)),
                SettingsFormats::kBankLinkBits);
    } else if (cx.Mode() == kModeCommand) {
        // upper is used only after command is checked to lie in 1 to 127, so non-character
        // commands never match a letter.
        const int upper = std::toupper(command);
        if (command == kKeySpace) {
            // Space toggles between all and none: any linked bank clears everything, and none
            // linked sets all.
            bits = bits == 0 ? kAll : 0;
        } else if (command == kKeyBackspace) {
            // Backspace inverts each bank within kAll, so bits beyond the bank count stay zero.
            bits = static_cast<std::uint16_t>(~bits & kAll);
        } else if (command > 0 && command < 128 && upper >= 'A' &&
                   upper < 'A' + SettingsFormats::kBankLinkBits) {
            // A letter toggles its bank in either case. For example, 'c' or 'C' flips bit 2.
            bits = static_cast<std::uint16_t>(bits ^ (1u << (upper - 'A')));
        } else if (command == kCmdEnter) {
            // Enter opens the dialog on the current word with bits numbered from 1. The dialog's
            // result arrives as a later request, handled by the text branch above.
            cx.host.OpenFlagBitsDialog(cx.request,
                                       FlagBitsRequest{.value = SettingsFormats::ToDialogWord(
                                                           bits, SettingsFormats::kBankLinkBits),
                                                       .firstBit = 1,
                                                       .lastBit = SettingsFormats::kBankLinkBits,
                                                       .labelKind = 3});
            answer = kDispatchClearSelection;
        }
    }
    // The bits are compared with a fresh read, so the image is written only when some bank
    // actually changed.
    if (bits != ReadBankLink(cx))
        WriteBankLink(cx, bits);
    // Dimming follows the bank-link-scan byte of the same copy. BankLinkScan posts a redraw so
    // this is re-evaluated after that setting changes.
    if (cx.Setting(Layout::kBankLinkScan) == 0)
        FieldHelpers::Dim(cx);
    // The text is set on every request, drawing included, from the bits after any change.
    cx.request.outputText = SettingsFormats::BankLinkText(bits);
    return answer;
}

// The DTMF memory that is sent: the row whose index the main copy holds shows
// "S"; choosing "S" on a row makes it the one, in all three copies.
int DtmfChannel(CatalogueContext& cx) {
    // selected is 1 only on the row whose index the main copy stores, so exactly one row shows "S"
    // whichever copy the request chose.
    const int selected = cx.MainSetting(Layout::kDtmfChannel) == cx.index ? 1 : 0;
    int value = selected;
    const int answer = FieldHelpers::ChoiceField(cx, "GI_Sheet_Sel_DTMF_CH_NO_Sel", value);
    // Choosing "S" on an unselected row stores that row's index in all three copies, and the old
    // row loses its "S" on its next draw.
    if (value == 1 && selected == 0)
        cx.SetSettingAllCopies(Layout::kDtmfChannel, static_cast<std::uint8_t>(cx.index));
    else if (value != selected)
        cx.request.outputText = ListIndex().TextOf("GI_Sheet_Sel_DTMF_CH_NO_Sel", Flex0, selected);
    return answer;
}

// A number kept in one byte of the chosen settings copy (or of the display
// state, for the weather channel).
int NumberOnByte(CatalogueContext& cx, std::int32_t address, const NumberEntry& entry) {
    // The address is absolute, so callers add the settings or state base themselves.
    const int old = cx.image.GetByte(address);
    // An out-of-range byte is shown clamped. For example, a stored 40 with a maximum of 31 shows
    // 31, and it is written as 31 only once text, Space or Backspace commits it.
    int value = std::clamp(old, entry.Minimum(), entry.Maximum());
    const int answer = FieldHelpers::NumberField(cx, entry, value);
    // Only typed text, Space or Backspace commit. Any other command may change the value shown but
    // leaves the byte as it is.
    if (value != old &&
        (cx.IsTextEntry() || cx.Command() == kKeySpace || cx.Command() == kKeyBackspace))
        cx.image.SetByte(address, static_cast<std::uint8_t>(value));
    return answer;
}

int Volume(CatalogueContext& cx) {
    // Built once and shared by both volume categories across all calls.
    static const NumberEntry entry(0, 31, 1, 1);
    // Every category but CL_Common_PaVol, meaning CL_Common_FoghornVol here, uses the foghorn
    // offset.
    const int offset = cx.category == CL_Common_PaVol ? Layout::kPaVolume : Layout::kFoghornVolume;
    return NumberOnByte(cx, cx.settingsBase + offset, entry);
}

int WeatherChannel(CatalogueContext& cx) {
    static const NumberEntry entry(0, 9, 1, 1);
    // The weather channel lives in the display state chosen by the request, not in a settings
    // copy.
    return NumberOnByte(cx, cx.stateBase + MemoryMap::kStWeatherChannel, entry);
}

// Shown and typed in Hz, stored as (Hz - 200) / 10.
int FoghornFreq(CatalogueContext& cx) {
    const std::int32_t address = cx.settingsBase + Layout::kFoghornFrequency;
    const NumberEntry& entry = FoghornFrequency::Entry();
    const std::uint8_t old = cx.image.GetByte(address);
    // The stored byte is turned into Hz and clamped to the entry's bounds before it is shown or
    // edited.
    int hz = std::clamp(FoghornFrequency::Hz(old), entry.Minimum(), entry.Maximum());
    const int answer = FieldHelpers::NumberField(cx, entry, hz);
    // The comparison is on the stored byte, so two Hz values that encode to the same byte do not
    // cause a write.
    const std::uint8_t stored = FoghornFrequency::Stored(hz);
    if (stored != old &&
        (cx.IsTextEntry() || cx.Command() == kKeySpace || cx.Command() == kKeyBackspace))
        cx.image.SetByte(address, stored);
    return answer;
}

// Twenty categories share Choice through kChoiceSettings, and each of the rest has its own
// handler.
constexpr std::array kActions = {
    CategoryActionEntry{CL_Common_Beep, &Choice},
    CategoryActionEntry{CL_Common_TOT, &Choice},
    CategoryActionEntry{CL_Common_AutoPowerOFF, &Choice},
    CategoryActionEntry{CL_Common_BusyLockout, &Choice},
    CategoryActionEntry{CL_Common_SQLControl, &Choice},
    CategoryActionEntry{CL_Common_SqlAttSel, &Choice},
    CategoryActionEntry{CL_Common_DTMF_SPEED, &Choice},
    CategoryActionEntry{CL_Common_ToneBurst, &Choice},
    CategoryActionEntry{CL_Common_Voltage, &Choice},
    CategoryActionEntry{CL_Common_Dimmer, &Choice},
    CategoryActionEntry{CL_Common_BacklightColor, &Choice},
    CategoryActionEntry{CL_Common_AutoDimmer, &Choice},
    CategoryActionEntry{CL_Common_LCDContrast, &Choice},
    CategoryActionEntry{CL_Common_PauseTimer, &Choice},
    CategoryActionEntry{CL_Common_MicGain, &Choice},
    CategoryActionEntry{CL_Common_ResumeTimer, &Choice},
    CategoryActionEntry{CL_Common_WXAlert, &Choice},
    CategoryActionEntry{CL_Common_Scan_Edge, &Choice},
    CategoryActionEntry{CL_Common_SpSelect, &Choice},
    CategoryActionEntry{CL_Common_MarinPrio, &Choice},
    CategoryActionEntry{CL_Common_AutoRepeater, &AutoRepeater},
    CategoryActionEntry{CL_Common_BankLinkScan, &BankLinkScan},
    CategoryActionEntry{CL_Common_MICUp, &MicKey},
    CategoryActionEntry{CL_Common_MICDown, &MicKey},
    CategoryActionEntry{CL_Common_MemoryDisp, &MemoryDisp},
    CategoryActionEntry{CL_Common_BankLink_A_J, &BankLink},
    CategoryActionEntry{CL_Common_DTMF_CH_NO, &DtmfChannel},
    CategoryActionEntry{CL_Common_PaVol, &Volume},
    CategoryActionEntry{CL_Common_FoghornVol, &Volume},
    CategoryActionEntry{CL_Common_WXCH, &WeatherChannel},
    CategoryActionEntry{CL_Common_FoghornFreq, &FoghornFreq},
};

} // namespace

std::span<const CategoryActionEntry> CommonSettingActions() {
    return kActions;
}
