// Draws one recorded page into the preview's page bitmap: white with a black
// outline, the page frame at screen resolution, and the block built afresh at
// the printed character height and stretched to the area it takes on paper.
#pragma once

#include "ui/print/PrintedSheet.h"
#include "ui/print/dst_Preview.h"

class QImage;
class cmcGTex;

struct PreviewSurface {
    void* printer = nullptr; // the printer the pages were cut for
    int printerPixelsPerInch = 600;
    int screenPixelsPerInch = 96;
};

void DrawPreviewPage(QImage& bitmap, const dst_Preview& page, const SheetFactory& factory,
                     cmcGTex& texts, const PreviewSurface& surface);
