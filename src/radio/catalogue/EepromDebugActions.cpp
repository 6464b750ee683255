// The service view of the whole memory image: a row of sixteen bytes per
// address line. Each byte is shown and typed in hexadecimal; bytes that
// differ from the snapshot image are drawn in red, and F3 and F4 move to the
// next and the previous difference.
#include "radio/catalogue/FieldHelpers.h"
#include "radio/catalogue/SettingsActions.h"
#include "sheet/NameTables.h"
#include "text/HexText.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr int kBytesPerRow = 16;
constexpr CellColor kChangedByteColour = 0x0000FF; // RGB 255,0,0

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The image the bytes are compared with; nullptr when there is none of the
// same size.
const cmcEeprom* Snapshot(CatalogueContext& cx) {
    SettingsCatalogueHost* facts = cx.host.SettingsFacts();
    const cmcEeprom* snapshot = facts ? &facts->SnapshotImage() : nullptr;
    return snapshot && snapshot->Size() == cx.image.Size() ? snapshot : nullptr;
}

bool Differs(const cmcEeprom& image, const cmcEeprom& snapshot, std::int32_t address) {
    return image.GetByte(address) != snapshot.GetByte(address);
}

// The next (step 1) or previous (step -1) differing address after the given
// one, wrapping around the image once.
std::optional<std::int32_t> NextDifference(const cmcEeprom& image, const cmcEeprom& snapshot,
                                           std::int32_t from, int step) {
    const std::int32_t size = image.Size();
    for (std::int32_t n = 1; n <= size; ++n) {
        const std::int32_t address = ((from + step * n) % size + size) % size;
        if (Differs(image, snapshot, address))
            return address;
    }
    return std::nullopt;
}

// Moves the sheet's cursor to the byte cell of the address.
void JumpToAddress(CatalogueContext& cx, std::int32_t address) {
    cx.request.jump = 1;
    cx.request.jumpType = cx.cell.cellType;
    cx.request.jumpCategory = CL_EeDebugWin_0 + address % kBytesPerRow;
    cx.request.jumpIndex = address / kBytesPerRow;
}

int Address(CatalogueContext& cx) {
    const std::int32_t address = cx.index * kBytesPerRow;
    if (cx.index >= 0 && address < cx.image.Size())
        cx.request.outputText = Hex(static_cast<unsigned>(address), 4);
    return kDispatchNothing;
}

int Byte(CatalogueContext& cx) {
    const std::int32_t address = cx.index * kBytesPerRow + (cx.category - CL_EeDebugWin_0);
    if (cx.index < 0 || address >= cx.image.Size())
        return kDispatchNothing;
    const cmcEeprom* snapshot = Snapshot(cx);
    const int command = cx.Command();
    if (cx.Mode() == kModeCommand &&
        (command == FunctionKeyCommand(3) || command == FunctionKeyCommand(4))) {
        if (snapshot)
            if (const auto found = NextDifference(cx.image, *snapshot, address,
                                                  command == FunctionKeyCommand(3) ? 1 : -1))
                JumpToAddress(cx, *found);
        return kDispatchNothing;
    }
    std::optional<std::string> entered;
    const int answer = FieldHelpers::TextField(cx, Hex(cx.image.GetByte(address), 2), 2, entered);
    if (entered) {
        // One or two hexadecimal digits; anything else leaves the byte.
        if (const auto value = HexValue(*entered); value && entered->size() <= 2)
            cx.image.SetByte(address, static_cast<std::uint8_t>(*value));
        cx.request.outputText = Hex(cx.image.GetByte(address), 2);
    }
    if (snapshot && Differs(cx.image, *snapshot, address))
        FieldHelpers::SetTextColour(cx, kChangedByteColour);
    return answer;
}

constexpr std::array kActions = {
    CategoryActionEntry{CL_EeDebugWin_Adr, &Address}, CategoryActionEntry{CL_EeDebugWin_0, &Byte},
    CategoryActionEntry{CL_EeDebugWin_1, &Byte},      CategoryActionEntry{CL_EeDebugWin_2, &Byte},
    CategoryActionEntry{CL_EeDebugWin_3, &Byte},      CategoryActionEntry{CL_EeDebugWin_4, &Byte},
    CategoryActionEntry{CL_EeDebugWin_5, &Byte},      CategoryActionEntry{CL_EeDebugWin_6, &Byte},
    CategoryActionEntry{CL_EeDebugWin_7, &Byte},      CategoryActionEntry{CL_EeDebugWin_8, &Byte},
    CategoryActionEntry{CL_EeDebugWin_9, &Byte},      CategoryActionEntry{CL_EeDebugWin_A, &Byte},
    CategoryActionEntry{CL_EeDebugWin_B, &Byte},      CategoryActionEntry{CL_EeDebugWin_C, &Byte},
    CategoryActionEntry{CL_EeDebugWin_D, &Byte},      CategoryActionEntry{CL_EeDebugWin_E, &Byte},
    CategoryActionEntry{CL_EeDebugWin_F, &Byte},
};

} // namespace

std::span<const CategoryActionEntry> EepromDebugActions() {
    return kActions;
}
