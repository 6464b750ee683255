// Test helper: a drawing surface that records what is drawn on it (texts with
// their places and colours, fills, lines and marks) and measures texts with
// the fixed-width measure.
#pragma once

#include "sheet/CellCanvas.h"

#include <optional>
#include <string>
#include <vector>

class RecordingCanvas : public CellCanvas {
public:
    struct Text {
        int x;
        int y;
        CellColor colour;
        std::string line;
        bool clipped;
    };
    struct Line {
        int x1, y1, x2, y2;
        CellColor colour;
    };
    struct Mark {
        CellMark mark;
        CellRect box;
        bool asShape;
    };
    std::vector<Text> texts;
    std::vector<CellRect> filled;
    std::vector<CellColor> fillColours;
    std::vector<Line> lines;
    std::vector<Mark> marks;
    // The last text colour the catalogue set, kept after the painter clears it.
    std::optional<CellColor> textColour;

    TextExtent LineExtent(const CellFont& font, std::string_view line) override {
        return metrics_.LineExtent(font, line);
    }
    void DrawText(int x, int y, const CellFont&, CellColor colour, std::string_view line,
                  const CellRect* clip) override {
        texts.push_back({x, y, colour, std::string(line), clip != nullptr});
    }
    void FillRect(const CellRect& rect, CellColor colour) override {
        filled.push_back(rect);
        fillColours.push_back(colour);
    }
    void DrawLine(int x1, int y1, int x2, int y2, CellColor colour) override {
        lines.push_back({x1, y1, x2, y2, colour});
    }
    void DrawMark(CellMark mark, const CellRect& box, bool asShape, CellColor) override {
        marks.push_back({mark, box, asShape});
    }
    int MarkImageWidth() const override { return 16; }

    // Records the catalogue's colour as it arrives.
    void Record() {
        if (HasTextColour())
            textColour = TextColour();
    }

private:
    FixedTextMetrics metrics_;
};
