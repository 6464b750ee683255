// The command categories of menus, tool bar and tree: activation runs the
// command through the host; any other request answers the entry's state
// (enabled, checked, hidden, caption) in the cell's user flags.
#include "radio/catalogue/SettingsActions.h"
#include "radio/catalogue/SettingsFormats.h"
#include "sheet/NameTables.h"

#include <array>

namespace {

// These are the state bits StateOf answers. Command clears exactly these before OR-ing the new
// state in, so any other user flags on the cell survive.
constexpr std::uint8_t kStateBits = kItemChecked | kItemHidden | kItemDisabled | kItemCaption;

// Only Enter in command mode runs a command. Every other request, drawing included, is answered
// with the entry's state instead.
bool IsExecute(const CatalogueContext& cx) {
    return cx.Mode() == kModeCommand && cx.Command() == kCmdEnter;
}

// New, Open and Save run only while the host's facts report Ready().
bool NeedsReady(int category) {
    return category == CL_Menu_File_New || category == CL_Menu_File_Open ||
           category == CL_Menu_File_Save;
}

// The entry's state from the program's facts; the cell's index is the
// entry's subscript (recent entry, font size, line speed).
std::uint8_t StateOf(CatalogueContext& cx, SettingsCatalogueHost& facts) {
    // This is read for every category, but only recent entries, font size and line speed use it.
    const int subscript = cx.cell.index;
    switch (cx.category) {
    case CL_Menu_File_Import:
        return facts.CanImport() ? 0 : kItemDisabled;
    case CL_Menu_File_Export:
        return facts.CanExport() ? 0 : kItemDisabled;
    case CL_Menu_File_Print_Current:
        return facts.CanPrintCurrent() ? 0 : kItemDisabled;
    case CL_Menu_File_Recent: {
        const std::string entry = facts.RecentEntry(subscript);
        // An empty recent slot is disabled, and slots after the first are hidden as well. With no
        // recent files, only entry 0 shows, and it is dimmed.
        if (entry.empty())
            return subscript > 0 ? kItemHidden | kItemDisabled : kItemDisabled;
        // A filled slot puts its caption in outputText and answers kItemCaption, so the text is
        // taken as the entry's caption.
        cx.request.outputText = SettingsFormats::RecentCaption(subscript, entry);
        return kItemCaption;
    }
    case CL_Menu_View_FontSize:
        // The cell index is compared with the percentage itself, so each font-size entry's index
        // must be its percentage value.
        return subscript == facts.FontSizePercentage() ? kItemChecked : 0;
    case CL_Menu_View_ToolBar:
        return facts.ToolbarVisible() ? kItemChecked : 0;
    case CL_Menu_Com_Speed:
        // Checked when the cell index equals ComSpeedHigh(), so one of the speed entries is
        // checked at a time.
        return subscript == facts.ComSpeedHigh() ? kItemChecked : 0;
    case CL_Menu_Clone_Adj:
        return facts.HasAdjustment() ? 0 : kItemDisabled;
    default:
        return 0;
    }
}

bool Runs(CatalogueContext& cx, SettingsCatalogueHost* facts) {
    // These two categories are never run from here, even when their entries show enabled.
    if (cx.category == CL_Menu_Clone_Adj || cx.category == CL_Menu_Edit_Top)
        return false;
    // Without facts, every other command runs with no readiness or recent-slot check.
    if (!facts)
        return true;
    if (NeedsReady(cx.category))
        return facts->Ready();
    if (cx.category == CL_Menu_File_Recent)
        return !facts->RecentEntry(cx.cell.index).empty();
    return true;
}

int Command(CatalogueContext& cx) {
    SettingsCatalogueHost* facts = cx.host.SettingsFacts();
    if (IsExecute(cx)) {
        if (Runs(cx, facts))
            cx.host.RunCommand(cx.category, cx.request);
        return kDispatchNothing;
    }
    // Without facts, and always for Edit_Top, the host fills the entry's state itself.
    if (!facts || cx.category == CL_Menu_Edit_Top) {
        cx.host.CommandState(cx.category, cx.request);
        return kDispatchNothing;
    }
    if (cx.request.cell) {
        cmcCellObj& item = *cx.request.cell;
        // The cast is needed because ~ and | promote to int. Masking with ~kStateBits first keeps
        // a stale checked or hidden bit from lingering.
        item.userFlags =
            static_cast<std::uint8_t>((item.userFlags & ~kStateBits) | StateOf(cx, *facts));
    }
    return kDispatchNothing;
}

// The Edit menu's only entry when the sheet offers none: never enabled.
int NoItem(CatalogueContext& cx) {
    if (cx.request.cell)
        cx.request.cell->userFlags |= kItemDisabled;
    return kDispatchNothing;
}

// CallSheet shares Command as well. Only CL_PMenu_NoItem uses another handler.
constexpr std::array kActions = {
    CategoryActionEntry{CL_Menu_File_New, &Command},
    CategoryActionEntry{CL_Menu_File_Open, &Command},
    CategoryActionEntry{CL_Menu_File_Save, &Command},
    CategoryActionEntry{CL_Menu_File_SaveAs, &Command},
    CategoryActionEntry{CL_Menu_File_Import, &Command},
    CategoryActionEntry{CL_Menu_File_Export, &Command},
    CategoryActionEntry{CL_Menu_File_Print_Current, &Command},
    CategoryActionEntry{CL_Menu_File_Print_All, &Command},
    CategoryActionEntry{CL_Menu_File_Recent, &Command},
    CategoryActionEntry{CL_Menu_File_Exit, &Command},
    CategoryActionEntry{CL_Menu_Edit_Top, &Command},
    CategoryActionEntry{CL_Menu_View_FontSize, &Command},
    CategoryActionEntry{CL_Menu_View_ToolBar, &Command},
    CategoryActionEntry{CL_Menu_Port_Usb, &Command},
    CategoryActionEntry{CL_Menu_Com_Speed, &Command},
    CategoryActionEntry{CL_Menu_Clone_Read, &Command},
    CategoryActionEntry{CL_Menu_Clone_Write, &Command},
    CategoryActionEntry{CL_Menu_Clone_Info, &Command},
    CategoryActionEntry{CL_Menu_Clone_Adj, &Command},
    CategoryActionEntry{CL_Help_About, &Command},
    CategoryActionEntry{CL_Help_Contents, &Command},
    CategoryActionEntry{CallSheet, &Command},
    CategoryActionEntry{CL_PMenu_NoItem, &NoItem},
};

} // namespace

std::span<const CategoryActionEntry> CommandActions() {
    return kActions;
}
