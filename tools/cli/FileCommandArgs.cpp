/*
 * Turns command-line words into a map of options and a list of positional words, and checks the
 * shared option values: destination, radio flags, sheet number and CSV separators. Bad input
 * throws UsageError, which a command hands to ReportUsage for its message, usage line and exit
 * status. Texts holds one English text set for the process, loaded on first use.
 */
#include "FileCommandArgs.h"

#include "CliUsage.h"
#include "base/NativePath.h"
#include "files/cmcLoadFile.h"
#include "text/OverlaySource.h"
#include "text/TerminalText.h"
#include "text/cmcGTex.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace cli {

namespace {

// Accepts base-10 digits with nothing after them, within low to high. An empty text, a tail such
// as "3x", or "16" against 0 to 15 all throw; leading spaces are skipped by strtol.
int NumberArgument(const std::string& name, const std::string& text, int low, int high) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high)
        throw UsageError{name + " takes a number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not '" + text + "'"};
    return static_cast<int>(value);
}

// An absent option gives the fallback. A given one must be one character found in allowed, so ""
// or ",," throw.
char CharacterArgument(const FileCommandArgs& args, const std::string& name,
                       const std::string& allowed, char fallback) {
    if (!args.Has(name))
        return fallback;
    const std::string text = args.Value(name);
    if (text.size() != 1 || allowed.find(text[0]) == std::string::npos)
        throw UsageError{name + " takes one of the characters '" + allowed + "', not '" + text +
                         "'"};
    return text[0];
}

} // namespace

std::string FileCommandArgs::Value(const std::string& name) const {
    const auto found = options.find(name);
    return found == options.end() ? std::string() : found->second;
}

FileCommandArgs ParseFileArgs(int argc, char** argv, int first,
                              const std::vector<std::string>& valueOptions,
                              std::size_t positionalCount, const std::vector<std::string>& flags) {
    FileCommandArgs args;
    for (int i = first; i < argc; ++i) {
        const std::string argument = argv[i];
        // Flags are tested before the dash test, so a flag such as --yes never needs a value. A
        // lone "-" is positional.
        if (std::find(flags.begin(), flags.end(), argument) != flags.end()) {
            args.options[argument] = std::string();
            continue;
        }
        if (argument.size() > 1 && argument[0] == '-') {
            if (std::find(valueOptions.begin(), valueOptions.end(), argument) == valueOptions.end())
                throw UsageError{"unknown option '" + argument + "'"};
            if (i + 1 >= argc)
                throw UsageError{"option '" + argument + "' needs a value"};
            // The next word is taken as the value even when it begins with "-"; a repeated option
            // keeps its last value.
            args.options[argument] = argv[++i];
            continue;
        }
        args.positional.push_back(argument);
    }
    // The count is checked after all words are read, so options may come before, between or after
    // the file arguments.
    if (args.positional.size() != positionalCount)
        throw UsageError{"expected " + std::to_string(positionalCount) + " file argument" +
                         (positionalCount == 1 ? "" : "s")};
    return args;
}

FileCommandArgs ParseWordsAndOptions(int argc, char** argv, int first,
                                     const std::vector<std::string>& valueOptions,
                                     const std::vector<std::string>& flags) {
    const auto named = [](const std::vector<std::string>& names, const std::string& word) {
        return std::find(names.begin(), names.end(), word) != names.end();
    };
    FileCommandArgs args;
    for (int i = first; i < argc; ++i) {
        const std::string word = argv[i];
        if (named(flags, word)) {
            args.options[word] = std::string();
        } else if (named(valueOptions, word)) {
            if (i + 1 >= argc)
                throw UsageError{"option '" + word + "' needs a value"};
            args.options[word] = argv[++i];
        } else if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
            throw UsageError{"unknown option '" + word + "'"};
        } else {
            args.positional.push_back(word);
        }
    }
    return args;
}

std::optional<int> DestinationOption(const FileCommandArgs& args) {
    if (!args.Has("--destination"))
        return std::nullopt;
    return NumberArgument("--destination", args.Value("--destination"), 0, 15);
}

DestinationFlags OptionFlags(const FileCommandArgs& args) {
    DestinationFlags flags;
    // No --options gives an empty list and no flags set; empty items, as in "marine,,narrow", are
    // skipped.
    std::istringstream list(args.Value("--options"));
    for (std::string name; std::getline(list, name, ',');) {
        if (name == "marine")
            flags.marine = 1;
        else if (name == "narrow")
            flags.narrow = 1;
        else if (name == "expand")
            flags.expand = 1;
        else if (name == "highpower")
            flags.highPower = 1;
        else if (!name.empty())
            throw UsageError{"unknown radio option '" + name +
                             "' (use marine, narrow, expand, highpower)"};
    }
    return flags;
}

int SheetOption(const FileCommandArgs& args) {
    if (!args.Has("--sheet"))
        throw UsageError{"--sheet N is required (0 and 1 memory channels 0-99 and 100-199, "
                         "2 program scan edges, 3 call channel)"};
    return NumberArgument("--sheet", args.Value("--sheet"), 0, 3);
}

// Only sheet 1 starts at channel 100; sheets 0, 2 and 3 start at 0.
int PageStart(int sheet) {
    return sheet == 1 ? 100 : 0;
}

CsvSeparators SeparatorOptions(const FileCommandArgs& args) {
    const CsvSeparators system = CsvSeparators::FromLocale(QLocale::system());
    char decimal = CharacterArgument(args, "--decimal", ".,", system.decimalMark);
    char separator = CharacterArgument(args, "--separator", ",;", system.fieldSeparator);
    // Both can only clash on ","; the one given wins over the locale's.
    if (decimal == separator) {
        // For example, with a locale using "," for both, only --separator "," makes the decimal
        // ".", and with neither given the separator becomes ";".
        if (args.Has("--decimal") && args.Has("--separator"))
            throw UsageError{"--decimal and --separator must differ"};
        if (args.Has("--separator"))
            decimal = '.';
        else
            separator = ';';
    }
    return CsvSeparators::From(decimal, separator);
}

cmcGTex& Texts() {
    static cmcGTex texts;
    // The static bool makes SetSource run only on the first call; later calls return the same
    // loaded set.
    static const bool loaded = texts.SetSource(&kOverlayEnglish);
    static_cast<void>(loaded);
    return texts;
}

QString PathArgument(const std::string& path) {
    return PathFromNative(path);
}

int ReportUsage(const char* command, const UsageError& error, const char* usage) {
    std::fprintf(stderr, "rw6810pn-cli %s: %s\nUsage: rw6810pn-cli %s\n", command,
                 EscapeControls(error.text).c_str(), usage);
    return kExitUsage;
}

} // namespace cli
