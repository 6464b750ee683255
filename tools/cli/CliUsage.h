// Exit statuses and the usage text of rw6810pn-cli.
#pragma once

#include <cstdio>

namespace cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitDataError = 1;
inline constexpr int kExitUsage = 2;

void PrintUsage(std::FILE* out);
void PrintVersion(std::FILE* out);

} // namespace cli
