#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ui {

// Starting a program in the same terminal is, like the Console, something the
// screens ask for and platform/ carries out: the menu runs through this
// interface, the real launcher (platform/program_launcher) forks, tests record.

// How a program the menu started came to its end.
//   ProgramEnd{.how = ProgramEnd::How::Exited, .number = 1}
//   ProgramEnd{.how = ProgramEnd::How::Signalled, .number = 11, .detail = "Segmentation fault"}
struct ProgramEnd {
  enum class How : std::uint8_t {
    Exited,      // it ended by itself; `number` is its exit status
    Signalled,   // a signal ended it; `number` is the signal
    NotFound,    // there is no such program; `detail` is where it was looked for
    NotStarted,  // it is there but could not be run; `detail` says why
  };
  How how = How::Exited;
  int number = 0;
  std::string detail{};
};

// Starts the programs of the menu. The real one (platform/program_launcher)
// runs them beside the menu's own executable as child processes in the same
// terminal; tests give one that records its calls.
class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Why `program` cannot be started, or nothing when it can. Asked before the
  // terminal is handed over, so a missing program never disturbs the screen.
  virtual std::optional<ProgramEnd> cannotStart(std::string_view program) = 0;
  // Runs `program` with `arguments` (not counting its own name) and waits
  // for its end. The caller has handed the terminal over.
  virtual ProgramEnd run(std::string_view program, std::span<const std::string> arguments) = 0;
};

}  // namespace ui
