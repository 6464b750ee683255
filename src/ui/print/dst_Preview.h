// The record of one preview page: the sheet it belongs to, where the page
// area and the printed block lie in preview pixels, and the block itself.
#pragma once

#include <QRect>

#include <string>

struct dst_Preview {
    std::string sheet; // the sheet reference
    QRect frameRect;   // the page area inside the margins
    QRect contentRect; // the area the block takes
    int firstCol = 0;
    int firstRow = 0;
    int colCount = 0; // the fixed columns come in addition
    int rowCount = 0; // the fixed rows come in addition
    // The character height the block was printed with (printer pixels),
    // smaller than the sheet's when the block had to be shrunk.
    int fontHeight = 0;
};
