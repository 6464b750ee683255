/*
 * Parses a cell command's arguments and runs commands on one cell through the catalogue
 * dispatcher, the way a sheet runs them. The constructor resolves the category name, picks the
 * cell type and checks the index, so bad input fails before any file is read. OpenDocument must
 * succeed before any other call, because it is the only place host_ is set. Every request starts
 * from NewRequest, which points the dispatcher at cell_, so a jump or an edit during dispatch
 * changes the cell the later calls use. Send records a list the dispatcher opens in the view, and
 * OpenedListText, OpenedListValue and Choose then read it.
 */
#include "CellSession.h"

#include "CliUsage.h"

#include "radio/catalogue/Dispatcher.h"
#include "radio/image/ChannelCodec.h"
#include "sheet/NameTables.h"
#include "sheet/cmcListIndex.h"

#include <cstdio>
#include <cstdlib>

namespace cli {

namespace {

// A sheet stops repeating when the catalogue stops asking; the tool also
// stops after this many rounds.
constexpr int kMaxRounds = 64;

// Parses a decimal number from 0 to 65535. strtol leaves end at the first character it did not
// use, so "12x" stops at 'x' and throws. The empty check is needed because an empty text leaves
// end on the terminating zero and would otherwise read as 0.
int Number(const std::string& name, const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 0xFFFF)
        throw UsageError{name + " takes a number, not '" + text + "'"};
    return static_cast<int>(value);
}

// Relies on the enum numbering placing every category from CL_Mch_Freq to CL_ChList_Atr on a
// channel row; the five Misc categories lie outside that span and are added one by one.
bool IsChannelRowCategory(int category) {
    return (category >= CL_Mch_Freq && category <= CL_ChList_Atr) ||
           category == CL_Misc_ChNo_0Base || category == CL_Misc_ChNo_1Base ||
           category == CL_Misc_ChNo_Edge || category == CL_Misc_QuarterPillar ||
           category == CL_Misc_QuarterPillarSpecial;
}

// The error mark wins over the warning mark, so flags with both bits set give " [E]", and at most
// one mark is ever added.
std::string Marked(const std::string& text, std::uint8_t flags) {
    if (flags & kCapsuleError)
        return text + " [E]";
    if (flags & kCapsuleWarning)
        return text + " [W]";
    return text;
}

} // namespace

// The first two positional words are always CATEGORY and INDEX, and minRest and maxRest bound only
// the words after them. With minRest 1 and maxRest 1, "CL_Mch_Freq 0 146.01" passes, while two or
// four words throw UsageError.
CellArgs ParseCellArgs(int argc, char** argv, std::size_t minRest, std::size_t maxRest,
                       const std::vector<std::string>& flags) {
    // Starts at argv index 2, after the program and the command name, and names --copy, --file,
    // --destination and --options alongside the command's own flags.
    FileCommandArgs options = ParseWordsAndOptions(
        argc, argv, 2, {"--copy", "--file", "--destination", "--options"}, flags);
    const std::vector<std::string> positional = options.positional;
    if (positional.size() < 2 + minRest || positional.size() > 2 + maxRest)
        throw UsageError{"wrong number of arguments"};
    CellArgs args;
    args.category = positional[0];
    // Number only limits INDEX to 0..65535 here; the constructor checks the row range once the
    // category is known.
    args.index = Number("INDEX", positional[1]);
    args.rest.assign(positional.begin() + 2, positional.end());
    if (options.Has("--copy")) {
        const std::string copy = options.Value("--copy");
        // Only the exact texts "8" and "10" pass, so "08" is rejected and the atoi below always
        // sees one of the two.
        if (copy != "8" && copy != "10")
            throw UsageError{"--copy takes 8 (preset F1) or 10 (preset F2), not '" + copy + "'"};
        args.copy = std::atoi(copy.c_str());
    }
    // Checked here so that a bad value is a usage error before any file is read.
    DestinationOption(options);
    OptionFlags(options);
    // Moved in only after DestinationOption and OptionFlags have accepted the values.
    args.document = std::move(options);
    return args;
}

CellSession::CellSession(const CellArgs& args) : documentArgs_(args.document) {
    const std::optional<int> category = FindCellName(args.category);
    // Comparing CategoryName of the found number with the typed text accepts only the category's
    // exact name, even where FindCellName maps some other text to a category.
    if (!category || *category < 0 || *category >= kCategoryCount ||
        CategoryName(*category) != args.category)
        throw UsageError{"unknown cell category '" + args.category + "'"};
    cell_.category = *category;
    cell_.index = args.index;
    // Categories that are neither channel rows nor CL_Disp_VMC or CL_Disp_ChNo with --copy keep
    // kNoCellType, and their INDEX gets no check beyond Number's range.
    cell_.cellType = kNoCellType;
    const bool presetRow = args.copy.has_value();
    // Channel rows become CT_Conv, or CT_Func when --copy names a preset row; the two display
    // categories become CT_Func only with --copy.
    if (IsChannelRowCategory(*category))
        cell_.cellType = presetRow ? CT_Func : CT_Conv;
    else if (presetRow && (*category == CL_Disp_VMC || *category == CL_Disp_ChNo))
        cell_.cellType = CT_Func;
    if (cell_.cellType == CT_Conv && !ChannelCodec::IsValidIndex(kKindMemory, args.index))
        throw UsageError{"a channel row's INDEX is 0 to 306"};
    if (cell_.cellType == CT_Func && !ChannelCodec::IsValidIndex(kKindPreset, args.index))
        throw UsageError{"a display preset's INDEX is 0 (F1) or 1 (F2)"};
    // The argument text is set whenever --copy was given, whatever the cell type, and NewRequest
    // passes it on every request.
    if (args.copy)
        argumentText_ = *args.copy == 8 ? "8,0" : "10,1";
}

// host_ stays null when the file cannot be read, and Send, Choose, Drawing and the list methods
// all dereference it.
bool CellSession::OpenDocument() {
    if (!document_.Open(documentArgs_))
        return false;
    host_ = &document_.Host();
    return true;
}

// Both grid fields point at the session and cell at cell_, so anything the dispatcher writes to
// the cell lands in cell_. The flags start as kCapsuleCurrent; Drawing clears them.
cmcCellCapsule CellSession::NewRequest() {
    cmcCellCapsule request;
    request.grid = request.grid2 = this;
    request.cell = &cell_;
    request.argumentText = argumentText_;
    request.flags = kCapsuleCurrent;
    return request;
}

CellSession::Outcome CellSession::Send(int command, const std::optional<std::string>& text) {
    Outcome outcome;
    // Cleared first so that, after Send, the view's opened list and flag bits show only what this
    // command opened.
    View().openedList.reset();
    View().openedFlagBits.reset();
    // Each round is one dispatch. A command that keeps setting repeatCommand stops after
    // kMaxRounds rounds.
    for (int round = 0; round < kMaxRounds; ++round) {
        cmcCellCapsule request = NewRequest();
        request.command = command;
        // Typed text goes only in the first round, as a text entry with command 0; later rounds
        // carry the repeated command.
        if (text && round == 0) {
            request.mode = kModeTextEntered;
            request.command = 0;
            request.inputText = *text;
        }
        // Overwritten every round, so the outcome holds the last round's answer.
        outcome.answer = CatalogueDispatch(*host_, request, 1);
        // Moving cell_ makes the next round's NewRequest address the jump target. For example, a
        // round that jumps and sets repeatCommand runs that command on the target cell in the next
        // round. Once set, jumped stays true.
        if (request.jump) {
            cell_.cellType = request.jumpType;
            cell_.category = request.jumpCategory;
            cell_.index = request.jumpIndex;
            outcome.jumped = true;
        }
        if (outcome.answer == kDispatchOpenEditor) {
            outcome.editorText = request.outputText;
            outcome.selStart = request.selStart;
            outcome.selLength = request.selLength;
            outcome.maxLength = request.maxLength;
        }
        // A zero repeatCommand ends the loop; otherwise its value becomes the next round's
        // command.
        if (request.repeatCommand == 0)
            break;
        command = request.repeatCommand;
    }
    return outcome;
}

CellEditor CellSession::EditorOf(const Outcome& outcome) {
    return CellEditor(outcome.editorText, outcome.selStart, outcome.selLength, outcome.maxLength);
}

// The chosen item travels in a parent capsule. Its category comes from the list the last command
// opened, or Flex0 when none is open. The dispatcher's answer is not read.
void CellSession::Choose(int value) {
    cmcCellObj item;
    item.category = View().openedList ? View().openedList->itemCategory : Flex0;
    item.index = value;
    cmcCellCapsule list;
    list.cell = &item;
    cmcCellCapsule request = NewRequest();
    request.command = kCmdEnter;
    request.mode = kModeListChoice;
    request.parent = &list;
    CatalogueDispatch(*host_, request, 1);
}

// Unlike commands, the drawing request clears the flags and passes 0 as the last dispatch
// argument. The returned capsule's outputText and flags carry the drawn text and its marks.
cmcCellCapsule CellSession::Drawing() {
    cmcCellCapsule request = NewRequest();
    request.flags = 0;
    CatalogueDispatch(*host_, request, 0);
    return request;
}

// The two marks are read separately here, so both can be true, whereas Marked shows only the
// error.
CellSession::Drawn CellSession::Draw() {
    const cmcCellCapsule drawing = Drawing();
    return Drawn{drawing.outputText, (drawing.flags & kCapsuleWarning) != 0,
                 (drawing.flags & kCapsuleError) != 0};
}

std::string CellSession::CellText() {
    return Drawing().outputText;
}

// Requires an opened list, because it dereferences openedList without a check; OpenedListText
// makes that check. Each item is drawn by the catalogue as a child of a request for this cell.
// With items A and B and B current, the result is "A | *B", or "A [W] | *B" when A is marked with
// a warning.
std::string CellSession::OpenedListItems() {
    const HeadlessMainView::OpenedList& opened = *View().openedList;
    const cmcListTable& table = ListIndex().Build(opened.listKey, opened.itemCategory);
    const cmcCellCapsule opener = NewRequest();
    std::string text;
    for (const cmcListItem& item : table.displayOrder) {
        cmcCellObj cell;
        cell.category = opened.itemCategory;
        cell.index = item.value;
        cell.text = item.text;
        cmcCellCapsule request;
        request.cell = &cell;
        request.parent = &opener;
        CatalogueDispatch(*host_, request, 0);
        if (!text.empty())
            text += " | ";
        if (item.value == opened.value)
            text += '*';
        text += Marked(request.outputText, request.flags);
    }
    return text;
}

std::optional<std::string> CellSession::OpenedListText() {
    if (!View().openedList)
        return std::nullopt;
    return OpenedListItems();
}

// Matches the table's item text exactly, not the drawn text. With duplicate texts, the first item
// in display order wins.
std::optional<int> CellSession::OpenedListValue(const std::string& text) {
    if (!View().openedList)
        return std::nullopt;
    const HeadlessMainView::OpenedList& opened = *View().openedList;
    for (const cmcListItem& item :
         ListIndex().Build(opened.listKey, opened.itemCategory).displayOrder) {
        if (item.text == text)
            return item.value;
    }
    return std::nullopt;
}

// Gives, for example, "CL_Mch_Freq 0". Because it reads cell_, it names the cell after any jump.
std::string CellSession::CellName() const {
    return std::string(CategoryName(cell_.category)) + " " + std::to_string(cell_.index);
}

} // namespace cli
