// The text encodings of channel files. Import reads a file in the encoding
// it is in: a UTF-8 byte-order mark or well-formed UTF-8 means UTF-8 (what
// spreadsheet programs write), anything else is read in an 8-bit encoding,
// code page 932 with its double-byte characters only for Japanese text.
// Lines become UTF-8 before they are split, and fields become the program's
// code page 932 bytes after. Export writes UTF-8 with a byte-order mark.
#pragma once

#include "text/TextConverter.h"

#include <memory>
#include <string>
#include <string_view>

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The encoding of channel files that are not UTF-8: code page 932 on a
// Japanese system; else the system's 8-bit encoding, which on a system whose
// text is UTF-8 (the usual case) is taken to be Windows-1252, the one
// Western spreadsheet files use.
std::string SystemEightBitEncoding();

// The text of one file being imported.
class CsvImportText {
public:
    // The file's whole contents (kept by reference) and the encoding to read
    // it in when it is not UTF-8 (an iconv name such as "CP1252" or "CP932").
    CsvImportText(std::string_view contents, const std::string& eightBitEncoding);

    // The contents without a byte-order mark.
    std::string_view Body() const { return body_; }

    // A line of the body as UTF-8; a byte that is no character of the file's
    // encoding becomes U+FFFD. The text lasts until the next call; a file
    // that is UTF-8 already is not copied.
    std::string_view LineToUtf8(std::string_view line);

    // A field of a converted line as the program's bytes; every character
    // that code page 932 has no form for becomes a blank, and sets replaced.
    std::string FieldToProgram(std::string_view utf8, bool& replaced);

private:
    std::string_view body_;
    bool utf8_ = false;
    bool wellFormed_ = false;
    std::unique_ptr<TextConverter> toUtf8_;
    std::string converted_;
    TextConverter toProgram_;
};

// The program's code page 932 bytes as UTF-8 for an exported file; a byte
// that is no code page 932 character becomes U+FFFD.
std::string ProgramTextToUtf8(std::string_view cp932);
