#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ncurses_console.hpp"
#include "ui/program_launcher.hpp"

namespace platform {

// The directory of the running executable (/proc/self/exe, links resolved),
// or nothing when it cannot be read.
std::optional<std::string> ownDirectory();

// Runs the menu's programs from one directory (the menu's own) as child
// processes in this terminal: a fixed path and argv, no shell, the
// environment passed on with CALC_FROM_MENU=1. While one runs, the menu only
// waits; a quit signal the menu receives then (terminate, hangup, interrupt),
// or received just before, is passed on to the program, and once the program
// has ended the menu ends too, by the same signal.
//   ChildLauncher launcher(*ownDirectory());
//   const ui::ProgramEnd end = launcher.run("nestcalc", {});
class ChildLauncher final : public ui::ProgramLauncher {
 public:
  // An empty directory: the menu's own could not be found, and no program
  // can start.
  explicit ChildLauncher(std::string directory) : directory_(std::move(directory)) {}

  std::optional<ui::ProgramEnd> cannotStart(std::string_view program) override;
  ui::ProgramEnd run(std::string_view program, std::span<const std::string> arguments) override;

 private:
  std::string directory_;
};

}  // namespace platform
