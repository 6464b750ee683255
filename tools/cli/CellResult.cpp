/*
 * Draws the session's cell once and prints its text, either as drawn or cleaned by its category's
 * value form. The result goes out as a JSON object or as a terminal line with a mark suffix.
 */
#include "CellResult.h"

#include "CellSession.h"
#include "CellValueText.h"
#include "JsonOutput.h"

#include "sheet/NameTables.h"
#include "text/TerminalText.h"

#include <QJsonObject>

#include <cstdio>
#include <string>

namespace cli {

void PrintCellResult(CellSession& session, CellTextForm form, bool json) {
    const CellSession::Drawn drawn = session.Draw();
    const std::string text =
        form == CellTextForm::kRaw ? drawn.text : CellValueText(session.Category(), drawn.text);
    if (json) {
        PrintJson(QJsonObject{{"category", JsonText(CategoryName(session.Category()))},
                              {"index", session.Index()},
                              {"text", JsonText(text)},
                              {"mark", JsonMark(drawn.warning, drawn.error)}});
        return;
    }
    // An error mark takes precedence over a warning when both are set.
    const char* mark = drawn.error ? " [E]" : drawn.warning ? " [W]" : "";
    std::printf("%s\n", TerminalText(text + mark).c_str());
}

} // namespace cli
