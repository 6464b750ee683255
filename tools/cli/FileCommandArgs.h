// What the file commands of rw6810pn-cli share: their option parser, the
// radio identity options, the English texts, and opening a clone file as a
// document.
#pragma once

#include "base/EtcData.h"
#include "files/CsvSeparators.h"

#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

class cmcGTex;
class cmcLoadFile;

namespace cli {

// The arguments after the command name: options that take a value, and the
// other arguments in order.
struct FileCommandArgs {
    std::map<std::string, std::string> options;
    std::vector<std::string> positional;

    bool Has(const std::string& name) const { return options.count(name) != 0; }
    std::string Value(const std::string& name) const;
};

// Thrown for a usage error; the command prints it and exits with status 2.
struct UsageError {
    std::string text;
};

// Reads argv[first..argc) with the named value options (e.g. "--sheet",
// "-o") and flags (e.g. "--yes", kept with an empty value); anything else
// that begins with "-" is a usage error, as is a missing value or a wrong
// number of other arguments.
FileCommandArgs ParseFileArgs(int argc, char** argv, int first,
                              const std::vector<std::string>& valueOptions,
                              std::size_t positionalCount,
                              const std::vector<std::string>& flags = {});

// Reads argv[first..argc) for commands whose words may begin with a single
// "-" (a list item such as "-DUP"): the named value options, the named flags
// (kept with an empty value), and every other word in order; any other word
// that begins with "--" is a usage error, as is a missing value.
FileCommandArgs ParseWordsAndOptions(int argc, char** argv, int first,
                                     const std::vector<std::string>& valueOptions,
                                     const std::vector<std::string>& flags);

// "--destination N": 0 to 15.
std::optional<int> DestinationOption(const FileCommandArgs& args);
// "--options marine,narrow,expand,highpower" (any of them, comma-separated).
DestinationFlags OptionFlags(const FileCommandArgs& args);
// "--sheet N": a sheet that offers import and export (0 to 3).
int SheetOption(const FileCommandArgs& args);
// The first channel of the sheet's page: 100 for the second memory page.
int PageStart(int sheet);
// "--decimal C" and "--separator C", each defaulting to the locale's.
CsvSeparators SeparatorOptions(const FileCommandArgs& args);

// The program's English texts.
cmcGTex& Texts();

// A path argument as the file commands pass it on: the bytes given, whatever
// their encoding.
QString PathArgument(const std::string& path);

// Prints a usage error for the command and returns status 2.
int ReportUsage(const char* command, const UsageError& error, const char* usage);

} // namespace cli
