#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pty_test {

// Every full-screen program and a text of its first screen; a new program is one line.
struct Program {
  std::string_view name;
  std::string_view firstScreen;
};
inline constexpr Program kPrograms[] = {
    {"nestcalc", "CANADIAN MORTGAGE CALCULATION"},
    {"debtcalc", "CANADIAN LOAN CALCULATION"},
    {"nestcomp", "CANADIAN MORTGAGE PAYMENT COMPARISON"},
    {"debtcomp", "CANADIAN LOAN PAYMENT COMPARISON"},
    {"nestplan", "CANADIAN MORTGAGE PLAN"},
    {"calcmenu", "CANADIAN MORTGAGE AND LOAN CALCULATORS"},
};
// Its name, in a test's parameters.
void PrintTo(const Program& program, std::ostream* out);

// How the pseudo-terminal is tied to the program.
enum class Tie {
  Controlling,  // its controlling terminal: closing it sends SIGHUP
  Plain,        // open, but not its controlling terminal: no signal at all
};

// One of the built programs, running on an 80 x 25 pseudo-terminal of its own in a
// session of its own, with a fixed today, a UTF-8 locale and xterm's terminal type.
// Everything it writes is kept, so a test can wait for a text to arrive after a given
// point; every wait is bounded by the deadline it is given. A program still running
// when the object goes is killed.
//   PtyProgram nestcalc("nestcalc");
//   ASSERT_TRUE(nestcalc.waitForText("CANADIAN", 0, 10s));
//   nestcalc.send("\x0c");
class PtyProgram {
 public:
  explicit PtyProgram(const std::string& name, const std::vector<std::string>& arguments = {},
                      Tie tie = Tie::Controlling);
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // False when there was no pseudo-terminal or no process.
  bool started() const { return pid_ > 0 && master_ >= 0; }
  pid_t pid() const { return pid_; }
  // Everything the program has written so far.
  const std::string& output() const { return output_; }

  // Reads until `text` is in the output from `from` on; false at the deadline or when
  // the terminal has nothing more to give.
  bool waitForText(std::string_view text, std::size_t from, std::chrono::milliseconds deadline);
  // Types `keys` on the terminal.
  void send(std::string_view keys);
  // The terminal's modes as the program left them (or has them now).
  termios modes() const;
  // The terminal's modes before the program started.
  const termios& initialModes() const { return initialModes_; }
  // Closes the terminal's master side, as when a terminal window goes away.
  void closeTerminal();
  // Waits for the program to end, reading what it writes meanwhile. Its wait status,
  // or nothing when it was still running at the deadline (it is then killed).
  std::optional<int> waitForEnd(std::chrono::milliseconds deadline);

 private:
  // Takes what the terminal has within `wait`; false once it has nothing more to give.
  bool readSome(std::chrono::milliseconds wait);

  pid_t pid_ = -1;
  int master_ = -1;
  bool ended_ = false;
  termios initialModes_{};
  std::string output_;
};

// The processes `pid` started that are still its children.
std::vector<pid_t> childrenOf(pid_t pid);
// True once `pid` sleeps in a system call (a wait), false at the deadline.
bool waitUntilAsleep(pid_t pid, std::chrono::milliseconds deadline);
// True once `pid` is gone (or a zombie nobody has reaped yet), false at the deadline.
bool waitUntilGone(pid_t pid, std::chrono::milliseconds deadline);

}  // namespace pty_test
