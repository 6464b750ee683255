/*
 * Builds the text shown for a clone result code. The text is a headline from the head table, a
 * blank line, and the hint lines that HintLines picks from the check table. A port whose open was
 * denied also gets a permission note.
 */
#include "clone/CloneMessages.h"

#include "clone/dst_CDrv_Result.h"
#include "text/cmcGTex.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

constexpr char kHeadKey[] = "GI_Mess_CloneErr_Head";
constexpr char kCheckKey[] = "GI_Mess_CloneErr_Check";
constexpr char kPermissionKey[] = "GI_Mess_CloneErr_Permission";

// The format with its first placeholder replaced.
std::string FillText(const std::string& format, std::string_view placeholder,
                     const std::string& value) {
    // Replaces only the first occurrence; a format without the placeholder comes back unchanged.
    const std::size_t at = format.find(placeholder);
    if (at == std::string::npos)
        return format;
    return format.substr(0, at) + value + format.substr(at + placeholder.size());
}

// Which hint lines go with a code.
std::vector<int> HintLines(int code) {
    // The numbers are line indexes in the check table. An empty list leaves only the headline and
    // the blank line.
    switch (code) {
    case CloneCode::kOk:
    case CloneCode::kNewerVersionNeeded:
        return {};
    case CloneCode::kWriteRefused:
        return {0, 2, 3};
    case CloneCode::kIllegalInformation:
    case CloneCode::kIllegalInformationSpare:
        return {0, 1, 2, 3, 4, 5};
    case CloneCode::kVersionMismatch:
        return {6};
    case CloneCode::kNotCompatible:
        return {0, 4, 5};
    default:
        return {0, 1, 2, 3};
    }
}

// The headline's "%d" filled with the port number, or with the device path
// when the exchange used one.
std::string PortHeadline(const std::string& format, const ClonePortInfo& port) {
    return FillText(format, "%d", port.path.empty() ? std::to_string(port.port) : port.path);
}

} // namespace

std::string CloneErrorText(cmcGTex& texts, int code, const ClonePortInfo& port) {
    if (code == CloneCode::kOk)
        return {};
    // Codes outside 0 to kLast get kCannotClone's headline and hints.
    if (code < 0 || code > CloneCode::kLast)
        code = CloneCode::kCannotClone;
    std::string headline = texts.GetLine(kHeadKey, code);
    if (code == CloneCode::kCannotOpen)
        headline = PortHeadline(headline, port);
    std::string text = headline + "\n\n";
    bool first = true;
    // Joins the hint lines with single newlines and adds no trailing newline.
    for (int line : HintLines(code)) {
        if (!first)
            text += '\n';
        text += texts.GetLine(kCheckKey, line);
        first = false;
    }
    // The note names the device the open tried, or the path when the device is empty.
    if (code == CloneCode::kCannotOpen && port.openStatus == SerialOpenStatus::kPermissionDenied)
        text += "\n\n" + FillText(texts.GetEntry(kPermissionKey), "%s",
                                  port.device.empty() ? port.path : port.device);
    return text;
}
