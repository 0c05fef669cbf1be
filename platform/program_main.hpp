#pragma once

#include <functional>
#include <string_view>

#include "ui/console.hpp"

namespace platform {

inline constexpr int kExitTerminalError = 2;  // no usable terminal
inline constexpr int kExitInterrupted = 130;  // Ctrl-C
inline constexpr int kExitInternalError = 70;

// Runs a program's flow on the real terminal and turns every way it can end
// into an exit status. The console is destroyed (terminal restored) before a
// message is printed: one line on stderr, prefixed with the program's name.
//   int main() {
//     return platform::runOnTerminal("nestcalc", [](ui::Console& console) {
//       return calculator::run(console, kMortgageProfile, services);
//     });
//   }
// A quit signal other than Ctrl-C (SIGTERM, SIGHUP) ends the process by that
// same signal once the terminal is restored, as its sender expects. A
// terminal that went away ends it by SIGHUP too (status 129 in a shell),
// whether or not the hangup signal arrived.
int runOnTerminal(std::string_view programName, const std::function<int(ui::Console&)>& flow);

}  // namespace platform
