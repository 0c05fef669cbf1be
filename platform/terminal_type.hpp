#pragma once

#include <optional>
#include <string>

namespace platform {

// Why the terminal type named by TERM cannot carry the screens, in one line,
// or nothing when it can. Only the type's description is read: not a byte
// goes to the terminal, so a refused terminal is left exactly as it was.
//   TERM=nosuch   "cannot use the terminal type 'nosuch'"
//   TERM=dumb     "cannot use the terminal type 'dumb': it cannot move the cursor"
// A terminal that cannot place the cursor (dumb, a hardcopy) would show every
// screen run together on one line and echo nothing, so it is refused as
// plainly as an unknown type.
std::optional<std::string> terminalTypeRefusal(int fd);

}  // namespace platform
