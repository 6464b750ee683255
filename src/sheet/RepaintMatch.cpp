/*
 * Decides whether a cell falls under a repaint request by testing each set bit in turn against the
 * request's cell. The first bit that matches answers true, and no set bit matching answers false.
 */
#include "sheet/RepaintMatch.h"

#include <cstdlib>

bool RepaintMatches(const cmcCellObj& request, const cmcCellObj& cell, int bits) {
    // Bound means the cell has a category and typed means it has a cell type; several bits need
    // one or both.
    const bool bound = cell.category != kNoCategory;
    const bool typed = cell.cellType != kNoCellType;
    // Worked in long long so that the difference of two int indices cannot overflow. For example,
    // cell index 5 against request index 4 gives 1, which the neighbour and from-index tests
    // accept.
    const long long distance =
        static_cast<long long>(cell.index) - static_cast<long long>(request.index);
    if ((bits & kRepaintSameCell) && cell.category == request.category &&
        cell.index == request.index)
        return true;
    if ((bits & kRepaintSameType) && cell.cellType == request.cellType)
        return true;
    if ((bits & kRepaintSameCategory) && cell.category == request.category)
        return true;
    if ((bits & kRepaintSameIndex) && request.cellType != kNoCellType && bound && distance == 0)
        return true;
    if ((bits & kRepaintNeighbours) && std::llabs(distance) <= 1 &&
        cell.cellType == request.cellType && bound)
        return true;
    if ((bits & kRepaintBound) && bound)
        return true;
    if ((bits & kRepaintFromIndex) && distance >= 0 && typed && bound)
        return true;
    if ((bits & kRepaintUpToIndex) && distance <= 0 && typed && bound)
        return true;
    return false;
}
