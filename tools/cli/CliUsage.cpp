#include "CliUsage.h"

namespace cli {

void PrintUsage(std::FILE* out) {
    std::fputs("Usage: rw6810pn-cli COMMAND [ARGUMENTS]\n"
               "\n"
               "Works on TR-6810P-N clone data from the command line.\n"
               "\n"
               "Commands:\n"
               "  new [--destination N] -o FILE.qcf\n"
               "      write the default image of destination N (0 to 15) as a clone file\n"
               "  info FILE.qcf [--destination N] [--options marine,narrow,expand,highpower]\n"
               "      model, map revision, destination and the number of warnings and errors\n"
               "  check FILE.qcf [--destination N] [--options marine,narrow,expand,highpower]\n"
               "      the sheets whose checks mark a warning or an error\n"
               "  export FILE.qcf --sheet N [--decimal C] [--separator C] -o OUT.csv\n"
               "      a sheet as comma-separated values (0 and 1 memory channels 0-99 and\n"
               "      100-199, 2 program scan edges, 3 call channel)\n"
               "  import FILE.qcf IN.csv --sheet N [--decimal C] [--separator C] [-o OUT.qcf]\n"
               "         [--destination N] [--options marine,narrow,expand,highpower]\n"
               "      read comma-separated values into a sheet; writes FILE.qcf unless -o\n"
               "  diff A.qcf B.qcf\n"
               "      every differing address as \"ADDR : A -> B\"; exit status 1 if any\n"
               "  get CATEGORY INDEX [--file FILE.qcf] [--copy 8|10] [--destination N]\n"
               "      [--options marine,narrow,expand,highpower]\n"
               "      a cell's text as the sheet draws it\n"
               "  set CATEGORY INDEX TEXT [--file FILE.qcf] [--copy 8|10] [--destination N]\n"
               "      [--options marine,narrow,expand,highpower]\n"
               "      type TEXT into a cell and press Enter, as in a sheet (a list cell that\n"
               "      takes no typed text chooses the item with that text)\n"
               "  press CATEGORY INDEX KEY... [--file FILE.qcf] [--copy 8|10] [--destination N]\n"
               "      [--options marine,narrow,expand,highpower]\n"
               "      send keys to a cell: a character, space, backspace, enter, escape, f2\n"
               "      or .; once a key opens the cell's editor, characters and backspace edit\n"
               "      its text, enter commits it and escape closes it\n"
               "  show [--file FILE.qcf] SHEETREF [--destination N]\n"
               "      [--options marine,narrow,expand,highpower]\n"
               "      a sheet as a text table\n"
               "  print [--file FILE.qcf] (SHEETREF | --all) [--font-size 8..12]\n"
               "      [--paper a4|letter] -o OUT.pdf [--destination N] [--options ...]\n"
               "      the printed pages of a sheet, or of all sheets, as a PDF file\n"
               "  radio info|read|write [--port NUMBER|PATH] [--speed high|normal]\n"
               "      [--trans-type 0..4] [--destination N] (info | read -o FILE.qcf\n"
               "      [--accept-destination] | write FILE.qcf [--yes] [--accept-destination])\n"
               "      ask the radio for its model, read it into a clone file, or write one\n"
               "\n"
               "Without --file, get, set, press, show and print work on the default image\n"
               "of the destination; with it, set and press write the file back when it\n"
               "changed.\n"
               "\n"
               "Options:\n"
               "  --help     show this text\n"
               "  --version  show the program's version\n"
               "\n"
               "Exit status: 0 success, 1 data or radio error (the program's message is\n"
               "printed), 2 usage error, 3 internal fault.\n",
               out);
}

void PrintVersion(std::FILE* out) {
    std::fputs("rw6810pn-cli " RW_VERSION "\n", out);
}

} // namespace cli
