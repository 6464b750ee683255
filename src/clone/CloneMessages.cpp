#include "clone/CloneMessages.h"

#include "text/cmcGTex.h"

#include <cstdio>
#include <initializer_list>
#include <vector>

namespace {

constexpr char kHeadKey[] = "GI_Mess_CloneErr_Head";
constexpr char kCheckKey[] = "GI_Mess_CloneErr_Check";
constexpr int kLastCode = 17;
constexpr int kCannotOpen = 2;

// Which hint lines go with a code.
std::vector<int> HintLines(int code) {
    switch (code) {
    case 0:
    case 16:
        return {};
    case 10:
        return {0, 2, 3};
    case 11:
    case 12:
        return {0, 1, 2, 3, 4, 5};
    case 13:
        return {6};
    case 14:
        return {0, 4, 5};
    default:
        return {0, 1, 2, 3};
    }
}

// The headline's "%d" filled with the port number, or with the device path
// when the exchange used one.
std::string PortHeadline(const std::string& format, const ClonePortInfo& port) {
    const std::size_t at = format.find("%d");
    if (at == std::string::npos)
        return format;
    const std::string name = port.path.empty() ? std::to_string(port.port) : port.path;
    return format.substr(0, at) + name + format.substr(at + 2);
}

} // namespace

std::string CloneErrorText(cmcGTex& texts, int code, const ClonePortInfo& port) {
    if (code == 0)
        return {};
    if (code < 0 || code > kLastCode)
        code = 1;
    std::string headline = texts.GetLine(kHeadKey, code);
    if (code == kCannotOpen)
        headline = PortHeadline(headline, port);
    std::string text = headline + "\n\n";
    bool first = true;
    for (int line : HintLines(code)) {
        if (!first)
            text += '\n';
        text += texts.GetLine(kCheckKey, line);
        first = false;
    }
    if (code == kCannotOpen && port.openStatus == SerialOpenStatus::kPermissionDenied)
        text += "\n - Permission to use the port: add your user to the \"dialout\" group "
                "(sudo usermod -a -G dialout $USER) and log in again.";
    return text;
}
