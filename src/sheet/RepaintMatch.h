// Which cells a repaint request reaches: the eight bits that compare a cell
// with the request's cell by type, category and index.
#pragma once

#include "sheet/cmcCellObj.h"

enum RepaintBit : int {
    kRepaintSameCell = 1 << 0,     // same category and index
    kRepaintSameType = 1 << 1,     // same type
    kRepaintSameCategory = 1 << 2, // same category
    kRepaintSameIndex = 1 << 3,    // same index (request typed, cell bound)
    kRepaintNeighbours = 1 << 4,   // index within 1, same type, bound
    kRepaintBound = 1 << 5,        // any bound cell
    kRepaintFromIndex = 1 << 6,    // index at least the request's, typed and bound
    kRepaintUpToIndex = 1 << 7,    // index at most the request's, typed and bound
};

// Whether the cell matches the request's cell under any of the bits.
bool RepaintMatches(const cmcCellObj& request, const cmcCellObj& cell, int bits);
