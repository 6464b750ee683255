// The numbers and letters that label rows of channel lists: channel numbers,
// bank letters, program scan edges and DTMF memories.
#pragma once

#include <string>

namespace ChannelListText {

// "%d" of the index counted from 0, and counted from 1.
std::string NumberFrom0(int index);
std::string NumberFrom1(int index);

// "A" + bank index: "A" ... "J".
std::string BankLetter(int bank);

// Program scan edge rows 0-5: "1A", "1B", "2A", "2B", "3A", "3B".
std::string ScanEdge(int index);

// DTMF memory rows 0-15: "d0" ... "dF".
std::string DtmfMemory(int index);

} // namespace ChannelListText
