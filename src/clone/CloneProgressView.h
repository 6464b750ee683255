// What shows the progress of a clone read or write: the window's progress
// bar, or a line on a terminal. The clone manager opens it when data starts
// to move, repaints it every 30 ms and closes it when the exchange ends.
#pragma once

namespace CloneProgress {

// Cells of the bar.
inline constexpr int kCells = 32;

// How many cells are lit: 33 x dataCount / expectedBytes (0 when nothing is
// expected). The factor 33 lights all 32 cells shortly before the end;
// cell i is lit when i is below this figure.
constexpr int Filled(int dataCount, int expectedBytes) {
    if (expectedBytes <= 0)
        return 0;
    return static_cast<int>(33LL * dataCount / expectedBytes);
}

} // namespace CloneProgress

class CloneProgressView {
public:
    virtual ~CloneProgressView() = default;
    // The exchange has started; nothing has moved yet.
    virtual void Open() = 0;
    // Repaint at once with the figure of CloneProgress::Filled and the
    // counts it came from.
    virtual void Paint(int filled, int dataCount, int expectedBytes) = 0;
    // The exchange has ended.
    virtual void Close() = 0;
};
