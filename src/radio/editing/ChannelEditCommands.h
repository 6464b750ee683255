// The channel-list editing commands of the pop-up menus: Copy, Paste, Carry
// Up, Carry Down, Clear, Delete and Insert on whole channels within the
// row's edit range, with their confirmations, status texts, selection
// answers and redraw events, and the enabled state of each entry.
#pragma once

#include "radio/catalogue/CatalogueContext.h"
#include "radio/editing/datClipCh.h"

#include <string_view>

class cmcEvMan;
class cmcGTex;

class ChannelEditCommands final : public ChannelEditor {
public:
    // image is the working image the rows are decoded from (its owner keeps
    // it in place); clipboard is the program's channel clipboard; texts gives
    // the questions and status texts; without events no status texts or
    // redraw events are raised.
    ChannelEditCommands(cmcEeprom& image, datClipCh& clipboard, cmcGTex& texts, cmcEvMan* events);

    // Runs the entry (CL_PMenu_Copy ... CL_PMenu_Insert) on the row, or with
    // execute false sets or clears kItemDisabled in request.cell->userFlags.
    // Returns kDispatchClearSelection after Delete, else kDispatchNothing.
    int Edit(int category, const datCh& row, ChannelEditRange range, cmcCellCapsule& request,
             bool execute) override;

    // Whether the entry can act on the row within the range.
    bool IsEnabled(int category, const datCh& row, ChannelEditRange range) const;

private:
    struct Block {
        int kind;
        int first; // affected rows s..e
        int last;
        ChannelEditRange range;
        int Count() const { return last - first + 1; }
    };

    int Copy(const Block& block, cmcCellCapsule& request);
    int Paste(const Block& block, int target, cmcCellCapsule& request);
    int Carry(const Block& block, int direction, cmcCellCapsule& request);
    int Clear(const Block& block);
    int Delete(const Block& block, cmcCellCapsule& request);
    int Insert(const Block& block, cmcCellCapsule& request);

    bool AnyInUse(int kind, int first, int last) const;
    // Copies count channels from one index to another (the runs may overlap).
    void Move(int kind, int from, int count, int to);
    // Marks the channels first..last empty; their record bytes stay as they are.
    void MarkEmpty(int kind, int first, int last);

    // OK on the warning question of the overlay entry.
    bool Confirm(std::string_view key) const;
    void PostStatus(std::string_view key) const;
    void RedrawRow(int index) const;
    void RedrawSheet() const;

    cmcEeprom& image_;
    datClipCh& clipboard_;
    cmcGTex& texts_;
    cmcEvMan* events_;
};
