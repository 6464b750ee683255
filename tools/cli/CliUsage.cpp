/*
 * Prints the tool's usage, version and per-command help, decides whether a command asks for help,
 * and suggests the nearest command name for a mistyped one. NearestCommand ranks candidates by
 * EditDistance, which counts single-letter insertions, deletions and replacements. The print
 * functions write fixed texts, and PrintCommandHelp returns the success exit status, so a command
 * can return its result directly.
 */
#include "CliUsage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace cli {

void PrintUsage(std::FILE* out) {
    // The whole text goes out in one fputs on the stream the caller passes. fputs does no
    // formatting, so every character in the text is printed as written.
    std::fputs("Usage: rw6810pn-cli COMMAND [ARGUMENTS]\n"
               "\n"
               "Works on TR-6810P-N clone data from the command line.\n"
               "\n"
               "Commands:\n"
               "  new [--destination N] -o FILE.qcf\n"
               "      write the default image of destination N (0 to 15) as a clone file\n"
               "  info FILE.qcf [--json] [--destination N]\n"
               "       [--options marine,narrow,expand,highpower]\n"
               "      model, map revision, destination and the number of warnings and errors\n"
               "  check FILE.qcf [--warnings-as-errors] [--json] [--destination N]\n"
               "        [--options marine,narrow,expand,highpower]\n"
               "      each cell the sheet checks mark, as SHEETREF, channel, column title,\n"
               "      text and W or E separated by tabs; exit status 1 when an error is\n"
               "      marked (--warnings-as-errors: also a warning)\n"
               "  export FILE.qcf --sheet N [--decimal C] [--separator C] -o OUT.csv|-\n"
               "      a sheet as comma-separated values (0 and 1 memory channels 0-99 and\n"
               "      100-199, 2 program scan edges, 3 call channel); -o - writes them to\n"
               "      standard output\n"
               "  import FILE.qcf IN.csv --sheet N [--decimal C] [--separator C] [-o OUT.qcf]\n"
               "         [--yes] [--strict] [--destination N]\n"
               "         [--options marine,narrow,expand,highpower]\n"
               "      read comma-separated values into a sheet, replacing its channels after\n"
               "      the question (asked on a terminal, else answered by --yes); names each\n"
               "      field not taken as given on standard error (--strict: then nothing is\n"
               "      written); writes FILE.qcf unless -o\n"
               "  diff A.qcf B.qcf [--json]\n"
               "       [--fields [--options marine,narrow,expand,highpower]]\n"
               "      every differing address as \"ADDR : A -> B\"; with --fields every cell\n"
               "      whose text differs as SHEETREF, channel, column title, A's text and\n"
               "      B's text separated by tabs; exit status 1 if any, 2 when a file\n"
               "      cannot be read\n"
               "  get CATEGORY INDEX [--file FILE.qcf] [--raw] [--json] [--copy 8|10]\n"
               "      [--destination N] [--options marine,narrow,expand,highpower]\n"
               "      a cell's text as the sheet draws it, without the blanks that line up\n"
               "      its columns (a name keeps its leading blanks; --raw: with them)\n"
               "  set CATEGORY INDEX TEXT [--file FILE.qcf] [--strict] [--raw] [--copy 8|10]\n"
               "      [--destination N] [--options marine,narrow,expand,highpower]\n"
               "      type TEXT into a cell and press Enter, as in a sheet (a list cell that\n"
               "      takes no typed text chooses the item with that text); what the cell\n"
               "      does not take as typed is said on standard error, and with --strict\n"
               "      nothing is saved; prints the cell's new text as get does\n"
               "  press CATEGORY INDEX KEY... [--file FILE.qcf] [--verbose] [--copy 8|10]\n"
               "      [--destination N] [--options marine,narrow,expand,highpower]\n"
               "      send keys to a cell: a character, space, backspace, enter, escape, f2\n"
               "      or .; once a key opens the cell's editor, characters and backspace edit\n"
               "      its text, enter commits it and escape closes it; prints the cell's text\n"
               "      as get does (--verbose: each key's editor, list or jump on standard\n"
               "      error)\n"
               "  channels copy RANGE --to N | clear RANGE | delete RANGE | insert N [--count K]\n"
               "      | carry up|down RANGE  [--yes] [--file FILE.qcf] [--destination N]\n"
               "      [--options marine,narrow,expand,highpower]\n"
               "      edit channels as the channel sheets' pop-up menus do; RANGE is a channel\n"
               "      number as the sheets show it (0-199, 1A-3B, C) or two of one list joined\n"
               "      by '-'; --yes answers the sheets' questions, without it a question stops\n"
               "      the command with status 1 and nothing changed\n"
               "  show [--file FILE.qcf] SHEETREF [--json] [--destination N]\n"
               "      [--options marine,narrow,expand,highpower]\n"
               "      a sheet as a text table; SHEETREF is a reference (see list sheets), a\n"
               "      caption of the tree such as \"0 - 99\" or a channel sheet's number\n"
               "  print [--file FILE.qcf] (SHEETREF | --all) [--font-size 8..12]\n"
               "      [--paper a4|letter] -o OUT.pdf [--destination N] [--options ...]\n"
               "      the printed pages of a sheet, or of all sheets, as a PDF file\n"
               "  list destinations | sheets | categories [SHEETREF] | items CATEGORY [INDEX]\n"
               "      | ports [--json] [--copy 8|10] [--destination N]\n"
               "      [--options marine,narrow,expand,highpower]\n"
               "      the destinations with their transmit bands, the tree's sheets with their\n"
               "      references, the categories of a sheet's cells (of every sheet without\n"
               "      SHEETREF) with their column titles, the items of a list cell in the\n"
               "      list's order, or the port numbers --port takes with their devices\n"
               "  radio info|read|write [--port NUMBER|PATH] [--speed high|normal]\n"
               "      [--trans-type 0..4] [--destination N] (info | read -o FILE.qcf\n"
               "      [--accept-destination] | write FILE.qcf [--yes] [--accept-destination])\n"
               "      ask the radio for its model, read it into a clone file, or write one;\n"
               "      --trans-type sets where the speed search starts, and the type that\n"
               "      answers is used for the rest of the run\n"
               "\n"
               "Without --file, get, set, press, channels, show and print work on the\n"
               "default image of the destination; with it, set, press and channels write\n"
               "the file back when it changed.\n"
               "\n"
               "Standard output carries only results; notes, progress and messages go to\n"
               "standard error. --json (info, check, diff, get, show, list) prints the\n"
               "result as JSON instead, for example get CL_Mch_Freq 0 --json:\n"
               "  {\"category\": \"CL_Mch_Freq\", \"index\": 0, \"mark\": \"\",\n"
               "   \"text\": \"146.010000\"}\n"
               "COMMAND --help shows each command's JSON.\n"
               "\n"
               "Options:\n"
               "  --help     show this text (COMMAND --help: one command, with examples)\n"
               "  --version  show the program's version\n"
               "\n"
               "Exit status: 0 success, 1 data or radio error (the program's message is\n"
               "printed), 2 usage error, 3 internal fault.\n",
               out);
}

void PrintVersion(std::FILE* out) {
    // RW_VERSION is joined to the literals at compile time, so it must expand to a string literal.
    std::fputs("rw6810pn-cli " RW_VERSION "\n", out);
}

bool AsksForHelp(int argc, char** argv) {
    // Help counts only as the single word after the command: "get --help" asks for it, while "get
    // X --help" has argc 4 and does not.
    return argc == 3 && (std::strcmp(argv[2], "--help") == 0 || std::strcmp(argv[2], "-h") == 0);
}

int PrintCommandHelp(const char* usage, std::initializer_list<const char*> examples) {
    // "Example" becomes "Examples" when more than one example is given.
    std::printf("Usage: rw6810pn-cli %s\n\nExample%s:\n", usage, examples.size() > 1 ? "s" : "");
    for (const char* example : examples)
        std::printf("  rw6810pn-cli %s\n", example);
    // Returns kExitOk so that a command can end with return PrintCommandHelp(...).
    return kExitOk;
}

namespace {

// Edits (insert, delete, replace a character) that turn one word into the
// other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // Uses one row of the distance table: before row[j] is overwritten, it holds the distance from
    // the first i - 1 letters of a to the first j letters of b.
    std::vector<std::size_t> row(b.size() + 1);
    // From an empty a, the first j letters of b take j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // diagonal carries the previous row's value at j - 1, which the update of row[j - 1] has
        // already overwritten.
        std::size_t diagonal = row[0];
        // Turning the first i letters of a into an empty word takes i deletions.
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // The three candidates are a deletion (the value above plus 1), an insertion (the
            // value to the left plus 1), and a replacement that costs 1, or nothing when the
            // letters match. For example, "get" to "set" is 1 and "lsit" to "list" is 2.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::optional<std::string> NearestCommand(std::string_view typed,
                                          const std::vector<std::string_view>& commands) {
    // At most two edits, and fewer than half the word's letters.
    std::optional<std::string> nearest;
    // The limit is the smaller of 2 and half the typed length rounded up. "st" has length 2, so
    // its limit is 1: "set" at distance 1 is accepted and "get" at distance 2 is not. An empty
    // word gets limit 0 and matches only an empty command.
    std::size_t best = std::min<std::size_t>(2, (typed.size() + 1) / 2);
    for (const std::string_view command : commands) {
        const std::size_t distance = EditDistance(typed, command);
        // The first match within the limit is taken at distance equal to the limit; later ones
        // only at a strictly smaller distance. A tie therefore keeps the command that comes first
        // in the list.
        if (distance <= best && (!nearest || distance < best)) {
            nearest = std::string(command);
            best = distance;
        }
    }
    // Nothing is suggested when no command is within the limit, including for an empty command
    // list.
    return nearest;
}

} // namespace cli
