// A sheet of a sheet reference built over the session's document the way the
// window builds it (its handler, its directives, its column cut), with what
// its drawing requests need kept alive beside it; for the commands that read
// sheets as the user sees them (show, check).
#pragma once

#include "radio/catalogue/Dispatcher.h"
#include "sheet/TextMetrics.h"
#include "sheet/cuiSheet.h"

#include <memory>
#include <string_view>

class indMain;

namespace cli {

class DocumentSheet {
public:
    // Builds and shows the sheet; the reference must name a defined sheet.
    DocumentSheet(indMain& host, std::string_view reference);
    DocumentSheet(const DocumentSheet&) = delete;
    DocumentSheet& operator=(const DocumentSheet&) = delete;

    cuiSheet& Sheet() { return *sheet_; }

private:
    FixedTextMetrics metrics_;
    indActiveCell active_;
    std::unique_ptr<cuiSheet> sheet_;
};

} // namespace cli
