// The field catalogue's dispatcher: the one entry through which sheets,
// menus, tool bars and selection lists ask about a cell or tell what the user
// did to it. It decodes the row's channel, chooses the settings copy, routes
// pop-up menu entries, starts new channels at their frequency, runs the
// category's action, writes the channel back and reports the change.
#pragma once

#include "radio/catalogue/CatalogueContext.h"
#include "sheet/cmcCellCapsule.h"
#include "sheet/cuiSheet.h"

#include <cstdint>
#include <string>
#include <string_view>

// The per-sheet context the dispatcher is called with: the document it
// works on.
struct indActiveCell {
    CatalogueHost* host = nullptr;
};

// The dispatcher (cmcDispatchFunction): context is an indActiveCell.
// interactive is 1 for sheet commands; every interactive request calls the
// request's repaint callback.
int CatalogueDispatch(void* context, cmcCellCapsule& request, int interactive);

// The same for a host directly.
int CatalogueDispatch(CatalogueHost& host, cmcCellCapsule& request, int interactive);

// One-shot forms: a fresh request for the cell with the command, run without
// a repaint callback.
// Runs a cell's event (command categories fired by the main controller and
// the sheet handlers); returns the dispatcher's answer.
int RunCellEvent(CatalogueHost& host, cmcCellObj& cell, int command,
                 std::string_view argumentText = {});
// The result text of a cell for a command and input text (with an input
// text, the request is a text entry).
std::string CellResultText(CatalogueHost& host, cmcCellObj& cell, int command,
                           std::string_view inputText = {}, std::string_view argumentText = {});

// The settings copy and display-state record named by a data text such as
// "8,0" or "10,1": the digits of its first comma-separated part as a number,
// 8 or 9 preset F1, 10 or 11 preset F2, anything else the main copy.
struct SettingsCopy {
    std::int32_t settings;
    std::int32_t state;
};
SettingsCopy ChooseSettingsCopy(std::string_view dataText);

// The channel kind a cell type selects: CT_Conv memory rows (1), CT_Func
// display presets (2), the others none (0). A type number above 4 is a fault
// of the program's texts and ends the program with "Unknown Cell Category.".
int ChannelKindOfCellType(int cellType);

// The catalogue as the sheets' default dispatcher, for the host's document:
// every sheet shown from now on gets an indActiveCell for it. Returns the
// dispatcher that was installed before.
CatalogueDispatcher InstallCatalogue(CatalogueHost& host);
