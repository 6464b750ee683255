/*
 * Turns the program's code page 932 texts and a cell's marks into Qt JSON values, and writes a
 * finished object or array to standard output. JsonCell builds each cell's object from JsonText
 * and JsonMark.
 */
#include "JsonOutput.h"

#include "ShownCells.h"

#include "sheet/NameTables.h"
#include "text/TextConverter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <string>

namespace cli {

QString JsonText(std::string_view cp932) {
    TextConverter converter("UTF-8", "CP932");
    std::string utf8;
    // The handler appends U+FFFD in place of each sequence the converter rejects, instead of
    // dropping it.
    converter.Convert(cp932, utf8, [](std::string_view, std::string& out) { out += "\uFFFD"; });
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString JsonMark(bool warning, bool error) {
    // An error outranks a warning, so a cell with both marks gets "E".
    return error ? QStringLiteral("E") : warning ? QStringLiteral("W") : QString();
}

QJsonObject JsonCell(const ShownCell& cell) {
    QJsonObject object;
    object["channel"] = JsonText(cell.channel);
    object["column"] = JsonText(cell.column);
    object["category"] = JsonText(CategoryName(cell.category));
    object["index"] = cell.index;
    object["text"] = JsonText(cell.text);
    object["mark"] = JsonMark(cell.warning, cell.error);
    return object;
}

void PrintJson(const QJsonValue& value) {
    const QJsonDocument document =
        value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    const QByteArray text = document.toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
}

} // namespace cli
