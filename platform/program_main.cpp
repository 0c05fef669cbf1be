#include "platform/program_main.hpp"

#include <csignal>
#include <iostream>
#include <string>

#include "cli/command_options.hpp"
#include "platform/ncurses_console.hpp"

namespace platform {

int runOnTerminal(std::string_view programName, const std::function<int(ui::Console&)>& flow) {
  std::string message;
  int status = 0;
  int quitSignal = 0;
  try {
    NcursesConsole console;
    status = flow(console);
  } catch (const TerminalError& e) {
    message = e.what();
    status = kExitTerminalError;
  } catch (const LeftWhileTooSmall&) {
    status = 0;
  } catch (const ui::EndOfInput&) {
    // The terminal went away without a hangup signal (or before it came):
    // end as the hangup would have ended us.
    message = "the terminal went away";
    quitSignal = SIGHUP;
  } catch (const ui::Interrupted& e) {
    status = kExitInterrupted;
    quitSignal = e.signal;
  } catch (const std::exception& e) {
    message = std::string("internal error: ") + e.what();
    status = kExitInternalError;
  }
  // Here the console is gone and the terminal is back to normal.
  // A message may carry outside text (the terminal type), shown escaped.
  if (!message.empty()) std::cerr << cli::messageLine(programName, message);
  if (quitSignal != 0 && quitSignal != SIGINT) {
    std::cerr.flush();
    std::signal(quitSignal, SIG_DFL);
    std::raise(quitSignal);
    return 128 + quitSignal;
  }
  return status;
}

}  // namespace platform
