/*
 * Builds, once on first use, a table of every text the sheets show for each coded column, taken
 * from ChannelChoices, OutputPower and ToneCodec. Code searches a column's list for the first
 * case-blind match. The lists are only read, so their texts stay valid for as long as the program
 * runs.
 */
#include "files/CsvSheetSpellings.h"

#include "files/CsvColumns.h"
#include "files/CsvText.h"
#include "radio/catalogue/ChannelChoices.h"
#include "radio/encodings/OutputPower.h"
#include "radio/encodings/ToneCodec.h"

#include <array>
#include <vector>

namespace CsvSheetSpellings {

namespace {

using namespace CsvColumns;
using SpellingList = std::vector<Spelling>;

// Codes 0 to count - 1 with the texts the function gives them.
template <typename TextOf> SpellingList Numbered(int count, TextOf textOf) {
    // The code is the position in the sequence, so texts must come in the order of the file codes.
    SpellingList spellings;
    for (int code = 0; code < count; ++code)
        spellings.push_back({std::string(textOf(code)), code});
    return spellings;
}

// The power levels as both variants name them: the high-power variant calls
// level 2 "Mid-L", the low-power one "Mid".
SpellingList PowerLevels() {
    // The low-power variant is listed first; a text both variants show resolves through Code to
    // the low variant's level.
    SpellingList spellings;
    for (const bool high : {false, true}) {
        for (int level = 0; level < OutputPower::LevelCount(high); ++level)
            spellings.push_back({std::string(OutputPower::Text(level, high)), level});
    }
    return spellings;
}

std::array<SpellingList, kCount> AllSpellings() {
    namespace CC = ChannelChoices;
    // The sheets show the name display and the DTMF flag as OFF and ON.
    const SpellingList onOff = {{"OFF", 0}, {"ON", 1}};
    std::array<SpellingList, kCount> all;
    all[kDup] = Numbered(CC::kDuplexCount, CC::DuplexText);
    all[kDupReverse] = Numbered(2, CC::ReverseText);
    all[kTxInhibit] = Numbered(2, CC::TxInhibitText);
    all[kTs] = Numbered(CC::kTuningStepCount, CC::TuningStepText);
    all[kMode] = Numbered(CC::kModeCount, CC::ModeText);
    all[kNameDisp] = onOff;
    // Only OFF and Skip appear; PSKIP has no sheet text here and is read only through the file
    // word.
    all[kSkip] = {{"OFF", 0}, {"Skip", kSkipOn}};
    all[kRfPower] = PowerLevels();
    all[kTone] = Numbered(CC::kToneModeCount, CC::ToneModeText);
    all[kRepeaterTone] = Numbered(ToneCodec::kToneCount, ToneCodec::ToneText);
    // Both tone columns take the same tone texts and codes, so the list is copied rather than
    // built twice.
    all[kTsqlFrequency] = all[kRepeaterTone];
    all[kDtcsCode] = Numbered(ToneCodec::kDtcsCount, ToneCodec::DtcsText);
    all[kDtcsPolarity] = Numbered(CC::kPolarityCount, CC::PolarityText);
    all[kDtmf] = onOff;
    return all;
}

} // namespace

std::span<const Spelling> Spellings(int column) {
    // A function-local static is built on the first call and initialised once even with concurrent
    // callers.
    static const std::array<std::vector<Spelling>, kCount> all = AllSpellings();
    if (column < 0 || column >= kCount)
        return {};
    return all[static_cast<std::size_t>(column)];
}

int Code(int column, std::string_view key) {
    // Entries are scanned in list order, so the earliest spelling of a repeated text decides the
    // code.
    for (const Spelling& spelling : Spellings(column)) {
        if (CsvText::EqualsIgnoringCase(key, spelling.text))
            return spelling.code;
    }
    return kNotFound;
}

} // namespace CsvSheetSpellings
