/*
 * Draws clone progress on one terminal line, redrawn with a carriage return. Open resets the
 * counts, Paint records them, and Close draws the final state and ends the line.
 */
#include "TerminalProgress.h"

#include <string>

#include <unistd.h>

TerminalProgress::TerminalProgress(std::FILE* out) : out_(out), live_(isatty(fileno(out)) != 0) {}

void TerminalProgress::Open() {
    filled_ = dataCount_ = expectedBytes_ = 0;
}

void TerminalProgress::Paint(int filled, int dataCount, int expectedBytes) {
    const bool changed = filled != filled_ || dataCount != dataCount_;
    filled_ = filled;
    dataCount_ = dataCount;
    expectedBytes_ = expectedBytes;
    // Redraws only on a terminal and only on a change, so redirected output gets just Close's
    // line.
    if (live_ && changed)
        Draw();
}

void TerminalProgress::Close() {
    Draw();
    std::fputc('\n', out_);
    std::fflush(out_);
}

void TerminalProgress::Draw() {
    std::string bar;
    for (int i = 0; i < CloneProgress::kCells; ++i)
        bar += i < filled_ ? '#' : '.';
    std::fprintf(out_, "\rCloning [%s] %d/%d bytes", bar.c_str(), dataCount_, expectedBytes_);
    std::fflush(out_);
}
