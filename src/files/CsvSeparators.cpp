/*
 * Normalises a decimal mark and list separator into a valid pair. FromLocale feeds From the
 * locale's one-character decimal point and a "," list separator. For example, a "," point gives
 * From(',', ','), whose field separator becomes ";".
 */
#include "files/CsvSeparators.h"

CsvSeparators CsvSeparators::From(char decimalMark, char listSeparator) {
    CsvSeparators separators;
    separators.decimalMark = decimalMark == '.' || decimalMark == ',' ? decimalMark : '.';
    separators.fieldSeparator = listSeparator == ',' || listSeparator == ';' ? listSeparator : ',';
    if (separators.fieldSeparator == separators.decimalMark)
        separators.fieldSeparator = ';';
    return separators;
}

CsvSeparators CsvSeparators::FromLocale(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    // A decimal point longer than one character gives '\0', which From turns into ".".
    const char decimalMark = point.size() == 1 ? point.at(0).toLatin1() : '\0';
    return From(decimalMark, ',');
}
