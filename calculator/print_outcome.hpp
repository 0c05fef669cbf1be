#pragma once

#include <string>
#include <string_view>

namespace calculator {

// The one line that tells the user where a finished report went or why it
// did not, e.g. "Report printed to amortization-report.txt" or
// "Report sent to: lp". `failure` is the printer's message, empty on success.
// The line is cut to 80 columns so it always fits one screen line.
std::string printOutcomeLine(std::string_view target, std::string_view failure);

}  // namespace calculator
