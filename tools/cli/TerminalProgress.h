// The clone progress bar on a terminal: 32 cells, lit as the window's bar
// is, redrawn in place on standard error while data moves. When standard
// error is not a terminal only the final bar is written.
#pragma once

#include "clone/CloneProgressView.h"

#include <cstdio>

class TerminalProgress final : public CloneProgressView {
public:
    explicit TerminalProgress(std::FILE* out);
    void Open() override;
    void Paint(int filled, int dataCount, int expectedBytes) override;
    void Close() override;

private:
    void Draw();

    std::FILE* out_;
    bool live_;
    int filled_ = 0;
    int dataCount_ = 0;
    int expectedBytes_ = 0;
};
