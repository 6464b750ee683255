// The program's own pictures, drawn as SVG and rendered at the size and pixel
// ratio of the screen that shows them (1x, 2x and between): the tree's images
// (with the warning and error marks), the tool bars' images and the
// program's two icons.
#pragma once

#include <QIcon>

// Indexes of the tree's image list that the program itself uses.
inline constexpr int kTreeWarningImage = 4;
inline constexpr int kTreeErrorImage = 5;

// The print preview's buttons in the tool bars' list.
inline constexpr int kTopPageImage = 13;
inline constexpr int kPreviousPageImage = 14;
inline constexpr int kNextPageImage = 15;
inline constexpr int kLastPageImage = 16;
inline constexpr int kZoomImage = 17;

// An image of the tree's list (0 to 6); an index outside it gives an empty
// icon.
QIcon TreeImage(int index);
// The image of a tree node with the warning or error mark drawn over its
// bottom right corner (markIndex 4 or 5).
QIcon MarkedTreeImage(int index, int markIndex);
// An image of the tool bars' list (0 to 19); outside it, an empty icon.
QIcon ToolBarImage(int index);
// The program's icon: modelType 1 has a second picture.
QIcon ProgramIcon(int modelType);
