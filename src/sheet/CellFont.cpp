/*
 * Implements the font vocabulary: exact name lookups for character sets, styles and pitches, and
 * ApplyFontSpec. ApplyFontSpec splits a comma-separated specification into up to seven fields and
 * applies each one that parses, in order. Heights and point sizes are related through
 * pixelsPerInch with the rounding MulDiv. The height and size fields share ScaledValue for
 * absolute or percentage values. Because the size field is applied after the height field, a spec
 * that gives both ends with the height the size implies.
 */
#include "sheet/CellFont.h"

#include "base/SystemLanguage.h"
#include "sheet/MarkupText.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

struct CharsetName {
    std::string_view name;
    int value;
};

// These are the exact names with their character-set values. CharsetByName searches them in order,
// and an unmatched name leaves the font's charset unchanged.
constexpr std::array<CharsetName, 19> kCharsets = {{
    {"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
}};

// a * b / c rounded to the nearest integer, halves away from zero; clamped.
int MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    const std::int64_t product = a * b;
    // Rounding works on the magnitude, and the sign is restored afterwards. For example,
    // MulDiv(-11, 72, 96) has product -792, (792 + 48) / 96 = 8, and the result is -8, so the
    // default height -11 has Size() 8.
    std::int64_t q = (std::llabs(product) + c / 2) / c;
    if ((product < 0) != (c < 0))
        q = -q;
    // Symmetric bounds, so that callers may negate the result.
    return static_cast<int>(std::clamp<std::int64_t>(q, -INT_MAX, INT_MAX));
}

// "n" or "%p" applied to a current value: 0 leaves it; a percentage truncates
// toward zero and keeps at least the magnitude 1 (signedMagnitude, heights) or
// the value 1 (sizes).
std::optional<int> ScaledValue(std::string_view field, int current, bool signedMagnitude) {
    field = TrimBlanks(field);
    if (field.empty())
        return std::nullopt;
    if (field.front() != '%') {
        // An absolute 0 means leave the property, so a spec cannot set a value of 0.
        const int n = ParseDecimal(field);
        return n == 0 ? std::nullopt : std::optional<int>(n);
    }
    const int p = ParseDecimal(field.substr(1));
    // The percentage truncates toward zero in 64 bits. For example, current -11 at %150 gives -16,
    // and at %5 gives 0, which the next step lifts to -1 because the signs differ.
    std::int64_t v = static_cast<std::int64_t>(current) * p / 100;
    if (signedMagnitude) {
        if (v == 0)
            v = ((current < 0) != (p < 0)) ? -1 : 1;
    } else if (v < 1) {
        v = 1;
    }
    // The lower bound INT_MIN + 1 keeps the value negatable, as with MulDiv's results.
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN + 1, INT_MAX));
}

} // namespace

std::string_view DefaultFontFace(int textLanguage, int systemPrimaryLanguage) {
    // Either a Japanese text language or a Japanese system language selects the Japanese face.
    if (textLanguage == kJapaneseTextLanguage || systemPrimaryLanguage == kJapanesePrimaryLanguage)
        return kJapaneseDefaultFaceName;
    return kDefaultFaceName;
}

CellFont CellFont::PlatformDefault(std::string_view face) {
    CellFont font;
    font.face = std::string(face);
    return font;
}

int CellFont::Size() const {
    // A non-positive resolution is treated as 1 to avoid division by zero. Negation turns the
    // usual negative character height into a positive point size.
    return -MulDiv(height, 72, pixelsPerInch > 0 ? pixelsPerInch : 1);
}

void CellFont::SetSize(int points) {
    // The height is stored negative, as a character height. For example, 9 points at 96 pixels per
    // inch gives -MulDiv(9, 96, 72) = -12.
    height = -MulDiv(points, pixelsPerInch, 72);
}

std::optional<int> CharsetByName(std::string_view name) {
    for (const CharsetName& charset : kCharsets) {
        if (charset.name == name)
            return charset.value;
    }
    return std::nullopt;
}

std::optional<std::uint8_t> FontStyleByName(std::string_view name) {
    if (name == "fsBold")
        return kFsBold;
    if (name == "fsItalic")
        return kFsItalic;
    if (name == "fsUnderline")
        return kFsUnderline;
    if (name == "fsStrikeOut")
        return kFsStrikeOut;
    return std::nullopt;
}

std::optional<FontPitch> FontPitchByName(std::string_view name) {
    if (name == "fpDefault")
        return FontPitch::Default;
    if (name == "fpFixed")
        return FontPitch::Fixed;
    if (name == "fpVariable")
        return FontPitch::Variable;
    return std::nullopt;
}

void ApplyFontSpec(CellFont& font, std::string_view spec, std::string_view defaultFace,
                   MarkupNames& names) {
    std::size_t start = 0;
    // A start past the end marks that the last field has been read, so missing trailing fields
    // leave their properties. For example, "x," still reads an empty face field, which resets the
    // face to defaultFace.
    for (int field = 0; field < 7 && start <= spec.size(); ++field) {
        const std::size_t comma = spec.find(',', start);
        const std::string_view text = spec.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        start = comma == std::string_view::npos ? spec.size() + 1 : comma + 1;
        switch (field) {
        case 0:
            if (const auto charset = CharsetByName(TrimBlanks(text)))
                font.charset = *charset;
            break;
        case 1:
            // The face text is used untrimmed; an empty but present field selects defaultFace.
            font.face = std::string(text.empty() ? defaultFace : text);
            break;
        case 2:
            if (!text.empty()) {
                // An unknown colour name leaves the font's colour unchanged.
                if (const auto colour = names.Colour(text))
                    font.color = *colour;
            }
            break;
        case 3:
            if (const auto height = ScaledValue(text, font.height, true))
                font.height = *height;
            break;
        case 4:
            // The percentage applies to the size derived from the current height, and the result
            // is written back as a height.
            if (const auto size = ScaledValue(text, font.Size(), false))
                font.SetSize(*size);
            break;
        case 5: {
            // The first recognised style name clears the old styles, and later ones are OR-ed in.
            // For example, "fsBold+fsItalic" gives 3. A field holding only unknown or padded names
            // keeps the old style.
            bool cleared = false;
            std::size_t from = 0;
            while (from <= text.size()) {
                const std::size_t plus = text.find('+', from);
                const std::string_view name = text.substr(
                    from, plus == std::string_view::npos ? std::string_view::npos : plus - from);
                if (const auto style = FontStyleByName(name)) {
                    if (!cleared)
                        font.style = 0;
                    cleared = true;
                    font.style = static_cast<std::uint8_t>(font.style | *style);
                }
                from = plus == std::string_view::npos ? text.size() + 1 : plus + 1;
            }
            break;
        }
        case 6:
            // Pitch names are matched exactly and untrimmed; anything else leaves the pitch.
            if (const auto pitch = FontPitchByName(text))
                font.pitch = *pitch;
            break;
        }
    }
}
