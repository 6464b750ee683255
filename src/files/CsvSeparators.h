// The decimal mark and the field separator of comma-separated channel files,
// taken from the regional settings: the decimal mark is "." or ",", the field
// separator "," or ";", and never both the same character.
#pragma once

#include <QLocale>

struct CsvSeparators {
    char decimalMark = '.';
    char fieldSeparator = ',';

    // A decimal mark other than "." or "," becomes "."; a field separator
    // other than "," or ";" becomes ","; when both are then equal the field
    // separator becomes ";".
    static CsvSeparators From(char decimalMark, char listSeparator);

    // The locale's decimal mark, and its list separator: Qt has none, so the
    // list separator is that of the usual convention (";" where the decimal
    // mark is ",", else ","), which the rules of From give as well.
    static CsvSeparators FromLocale(const QLocale& locale);

    bool operator==(const CsvSeparators&) const = default;
};
