// What the commands' --json output shares: the program's code page 932 texts
// as Unicode strings, a cell's mark as a letter, and the document written to
// standard output.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <string_view>

namespace cli {

// The text as Unicode; a byte that is no code page 932 character becomes
// U+FFFD. Control characters stay: JSON escapes them.
QString JsonText(std::string_view cp932);

// "E" for an error mark, "W" for a warning, "" for none.
QString JsonMark(bool warning, bool error);

struct ShownCell;

// A cell of a sheet as {"channel", "column", "category", "index", "text",
// "mark"}.
QJsonObject JsonCell(const ShownCell& cell);

// Writes the value (an object or an array), indented, and a line feed.
void PrintJson(const QJsonValue& value);

} // namespace cli
