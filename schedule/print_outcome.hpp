#pragma once

#include <string>
#include <string_view>

namespace schedule {

// The one line that tells the user where a finished report went or why it
// did not, e.g. "Report printed to amortization-report.txt" or
// "Report sent to: lp". `failure` is the printer's message, empty on success.
// Both are taken as they are and escaped once here: "nodir\x1b[2J" shows "nodir\\e[2J".
// A path or command longer than 40 columns keeps its two ends around "...",
// so the outcome fits the message line and always ends with its reason.
std::string printOutcomeLine(std::string_view target, std::string_view failure);

}  // namespace schedule
