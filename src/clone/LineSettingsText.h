// Line-setting strings such as "9600,N,8,1": baud rate, parity letter, data
// bits and stop bits, separated by commas.
#pragma once

#include "clone/SerialDevice.h"

#include <string_view>

// The baud rate and the data bits read like the C library's atoi (a
// negative rate reads as 0, which no device accepts); data bits are clamped
// to 4..8. Parity letters N, O, E, M, S in either case (anything else is
// none). Stop bits are exactly "1.5" or "2", anything else is one. Missing
// parity, data-bit and stop-bit fields keep N, 8, 1.
LineSettings ParseLineSettings(std::string_view text);
