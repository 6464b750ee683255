// Exit statuses and the usage text of rw6810pn-cli.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitDataError = 1;
inline constexpr int kExitUsage = 2;

void PrintUsage(std::FILE* out);
void PrintVersion(std::FILE* out);

// Whether the command was asked for its help: "--help" or "-h" alone after
// the command's name.
bool AsksForHelp(int argc, char** argv);
// Prints the command's usage and its examples on standard output; returns
// status 0.
int PrintCommandHelp(const char* usage, std::initializer_list<const char*> examples);

// The command nearest to a mistyped one, if one is near enough to be meant.
std::optional<std::string> NearestCommand(std::string_view typed,
                                          const std::vector<std::string_view>& commands);

} // namespace cli
