/*
 * Runs terminalTypeRefusal for four TERM values. Two known types that can move the cursor get no
 * refusal. dumb is refused for lacking cursor movement, and an unknown name is refused outright.
 */
#include "platform/terminal_type.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

// TERM set for one case and put back afterwards.
class WithTerm {
 public:
  // The constructor records whether TERM existed at all, not only its text, so the destructor can
  // unset a variable that was absent rather than leave it empty.
  explicit WithTerm(const char* value) {
    const char* old = std::getenv("TERM");
    if (old != nullptr) saved_ = old;
    had_ = old != nullptr;
    setenv("TERM", value, 1);
  }
  ~WithTerm() {
    if (had_) {
      setenv("TERM", saved_.c_str(), 1);
    } else {
      unsetenv("TERM");
    }
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(TerminalType, RefusesUnknownTypesAndTerminalsThatCannotMoveTheCursor) {
  const struct {
    const char* term;
    std::optional<std::string> refusal;
  } cases[] = {
      {"xterm-256color", std::nullopt},
      {"linux", std::nullopt},
      {"dumb", "cannot use the terminal type 'dumb': it cannot move the cursor"},
      {"nosuch-terminal", "cannot use the terminal type 'nosuch-terminal'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    // This is declared inside the loop, so each case's TERM is put back before the next case sets
    // its own.
    WithTerm term(c.term);
    EXPECT_EQ(terminalTypeRefusal(STDERR_FILENO), c.refusal);
  }
}

}  // namespace
}  // namespace platform
