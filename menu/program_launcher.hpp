#pragma once

#include <string>
#include <string_view>

#include "ui/program_launcher.hpp"

namespace menu {

// The message line after a program ended: empty when it ended with status 0,
// otherwise which program ended how, in plain words.
//   describeEnd("nestcalc", {.how = ui::ProgramEnd::How::Exited, .number = 1})
//       == "nestcalc ended with exit status 1"
std::string describeEnd(std::string_view program, const ui::ProgramEnd& end);

}  // namespace menu
