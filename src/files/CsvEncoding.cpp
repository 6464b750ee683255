/*
 * Chooses the 8-bit encoding that non-UTF-8 channel files are read in: the system language first,
 * then the locale's codeset. It also converts the text of an import to UTF-8 a line at a time, and
 * each field to the program's code page 932 bytes. For export it converts code page 932 back to
 * UTF-8. Characters that cannot be converted become a replacement character on the way in and a
 * blank on the way to code page 932.
 */
#include "files/CsvEncoding.h"

#include "base/SystemLanguage.h"
#include "base/Utf8Text.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <algorithm>

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// ASCII is the same in UTF-8 and code page 932.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

void AppendReplacement(std::string_view, std::string& out) {
    out += kReplacementCharacter;
}

// The character encoding of the user's locale, as iconv names it.
std::string LocaleCodeset() {
    // The empty name takes the environment's settings; the codeset is copied into a string before
    // freelocale, since the text nl_langinfo_l returns may not outlive the locale.
    const locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return {};
    std::string codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return codeset;
}

} // namespace

std::string SystemEightBitEncoding() {
    // A Japanese system reads files as code page 932 whatever its locale's codeset.
    if (SystemPrimaryLanguage() == kJapanesePrimaryLanguage)
        return "CP932";
    const std::string codeset = LocaleCodeset();
    // UTF-8 is no 8-bit encoding, and the plain ASCII of the C locale is no
    // choice a user made.
    if (codeset.empty() || strcasecmp(codeset.c_str(), "UTF-8") == 0 ||
        strcasecmp(codeset.c_str(), "ANSI_X3.4-1968") == 0)
        return "CP1252";
    return codeset;
}

CsvImportText::CsvImportText(std::string_view contents, const std::string& eightBitEncoding)
    : body_(contents), toProgram_("CP932", "UTF-8") {
    // A byte-order mark marks the file as UTF-8 even when its body is malformed.
    if (body_.starts_with(kUtf8ByteOrderMark)) {
        body_.remove_prefix(kUtf8ByteOrderMark.size());
        utf8_ = true;
    }
    wellFormed_ = IsValidUtf8(body_);
    utf8_ = utf8_ || wellFormed_;
    // toUtf8_ exists only for a malformed body. A marked file is then re-read as UTF-8 so that bad
    // bytes become replacements. An unmarked one is read in the given 8-bit encoding.
    if (!wellFormed_)
        toUtf8_ =
            std::make_unique<TextConverter>("UTF-8", utf8_ ? "UTF-8" : eightBitEncoding.c_str());
}

std::string_view CsvImportText::LineToUtf8(std::string_view line) {
    if (wellFormed_)
        return line;
    converted_.clear();
    // converted_ is reused for each line, which is why a returned line lasts only until the next
    // call.
    toUtf8_->Convert(line, converted_, AppendReplacement);
    return converted_;
}

std::string CsvImportText::FieldToProgram(std::string_view utf8, bool& replaced) {
    if (IsAscii(utf8))
        return std::string(utf8);
    std::string bytes;
    // Any replacement sets replaced; it is never cleared here, so the caller can collect the flag
    // over several fields.
    if (toProgram_.Convert(utf8, bytes, [](std::string_view, std::string& out) { out += ' '; }) > 0)
        replaced = true;
    return bytes;
}

std::string ProgramTextToUtf8(std::string_view cp932) {
    if (IsAscii(cp932))
        return std::string(cp932);
    TextConverter converter("UTF-8", "CP932");
    std::string utf8;
    converter.Convert(cp932, utf8, AppendReplacement);
    return utf8;
}
