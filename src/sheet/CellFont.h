// A platform-neutral font record (character set, face, colour, height, style,
// pitch) as the mark-up describes it, with its name tables and the
// seven-field font specification. The window layer turns it into its own font.
#pragma once

#include "sheet/MarkupNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum FontStyleBit : std::uint8_t {
    kFsBold = 1,
    kFsItalic = 2,
    kFsUnderline = 4,
    kFsStrikeOut = 8,
};

enum class FontPitch : std::uint8_t { Default, Variable, Fixed };

inline constexpr CellColor kClWindowText = 0xFF000008;
inline constexpr int kDefaultCharset = 1;
inline constexpr int kScreenPixelsPerInch = 96;

// The face used when a font specification names none.
inline constexpr std::string_view kDefaultFaceName = "MS Sans Serif";
// The same for Japanese texts or a Japanese system: "ＭＳ Ｐゴシック" in code page 932.
inline constexpr std::string_view kJapaneseDefaultFaceName =
    "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";
// Text language 1 is Japanese.
inline constexpr int kJapaneseTextLanguage = 1;

// The default face for the selected text language and the system's default
// primary language.
std::string_view DefaultFontFace(int textLanguage, int systemPrimaryLanguage);

struct CellFont {
    int charset = kDefaultCharset;
    std::string face{kDefaultFaceName};
    CellColor color = kClWindowText;
    // Negative: character height in pixels; positive: cell height in pixels.
    int height = -11;
    // Resolution that relates height and size in points.
    int pixelsPerInch = kScreenPixelsPerInch;
    std::uint8_t style = 0; // FontStyleBit values
    FontPitch pitch = FontPitch::Default;

    // The platform's default font with the given face.
    static CellFont PlatformDefault(std::string_view face);

    // Size in points, derived from the height; setting it sets the height.
    int Size() const;
    void SetSize(int points);

    bool operator==(const CellFont&) const = default;
};

// Name tables of the font vocabulary (exact, case-sensitive).
std::optional<int> CharsetByName(std::string_view name);
std::optional<std::uint8_t> FontStyleByName(std::string_view name);
std::optional<FontPitch> FontPitchByName(std::string_view name);

// Applies "charset,face,colour,height,size,style,pitch" to the font. Missing
// and empty fields leave their property, except that a present face field
// always resets the face to defaultFace first. Heights and sizes take "n" or
// "%p" (a percentage of the current value); unknown names are ignored.
void ApplyFontSpec(CellFont& font, std::string_view spec, std::string_view defaultFace,
                   MarkupNames& names);
