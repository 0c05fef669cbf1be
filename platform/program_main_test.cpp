#include "platform/program_main.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/ncurses_console.hpp"

namespace platform {
namespace {

// Standard input replaced by /dev/null for the life of the fixture, as when
// a program is started from a script or a pipe.
class WithoutTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = dup(STDIN_FILENO);
    const int null = open("/dev/null", O_RDONLY);
    ASSERT_GE(null, 0);
    dup2(null, STDIN_FILENO);
    close(null);
  }
  void TearDown() override {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }
  int saved_ = -1;
};

TEST_F(WithoutTerminal, ConsoleRefusesToStartWithAClearMessage) {
  try {
    NcursesConsole console;
    ADD_FAILURE() << "a console started without a terminal";
  } catch (const TerminalError& e) {
    EXPECT_STREQ(e.what(), "standard input is not a terminal");
  }
}

TEST_F(WithoutTerminal, ProgramEndsWithStatusTwoAndOneLineOnStderr) {
  bool ran = false;
  ::testing::internal::CaptureStderr();
  const int status = runOnTerminal("nestcalc", [&](ui::Console&) {
    ran = true;
    return 0;
  });
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, kExitTerminalError);
  EXPECT_FALSE(ran);
  EXPECT_EQ(err, "nestcalc: standard input is not a terminal\n");
}

}  // namespace
}  // namespace platform
