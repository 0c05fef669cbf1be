#pragma once

// Test helpers for the command lines of the four programs: run one in-process
// with its profile, capture what it printed and its exit status, and check the
// outcomes every command line shares (a refusal, --version).

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_options.hpp"

namespace cli {

// What one run printed and returned.
struct CommandOutcome {
  int status;       // the exit status
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs a program's command line in-process with its profile, capturing what
// it printed and its exit status.
//
// Example:
//   const CommandRunner run(calculator::runCommandLine, kMortgageProfile);
//   EXPECT_EQ(run({"--rate", "31"}).status, 2);
//   EXPECT_EQ(run.json({"--principal", "1", "--rate", "6", "--years", "1"})["years"], 1);
template <class Profile>
class CommandRunner {
 public:
  using Command = std::function<int(std::span<const std::string>, const Profile&, std::ostream&,
                                    std::ostream&)>;

  using CommandPointer = int (*)(std::span<const std::string>, const Profile&, std::ostream&,
                                 std::ostream&);

  CommandRunner(Command command, const Profile& profile)
      : command_(std::move(command)), profile_(profile) {}
  // An overloaded command line names its four-argument form through this one.
  CommandRunner(CommandPointer command, const Profile& profile)
      : command_(command), profile_(profile) {}

  CommandOutcome operator()(const std::vector<std::string>& args) const {
    std::ostringstream out, err;
    const int status = command_(args, profile_, out, err);
    return {status, out.str(), err.str()};
  }

  // The JSON object a run with --json added printed. A failed run is a test
  // failure, and its empty output then throws while parsing, ending the test.
  nlohmann::ordered_json json(std::vector<std::string> args) const {
    args.push_back("--json");
    const CommandOutcome r = (*this)(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return nlohmann::ordered_json::parse(r.out);
  }

 private:
  Command command_;
  const Profile& profile_;
};

// The keys of a JSON object in order, each followed by a space.
inline std::string keysOf(const nlohmann::ordered_json& json) {
  std::string keys;
  for (const auto& item : json.items()) keys += item.key() + " ";
  return keys;
}

// A refusal: status 2, nothing on standard output, and exactly one line on
// standard error that starts with `start` and contains `expected`.
inline void expectRefused(const CommandOutcome& r, std::string_view start,
                          std::string_view expected) {
  EXPECT_EQ(r.status, kRefusedStatus);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind(start, 0), 0u) << r.err;
  EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// --help: status 0, and the help on standard output names each of `shown`
// and none of `hidden`.
inline void expectHelp(const CommandOutcome& r, std::initializer_list<std::string_view> shown,
                       std::initializer_list<std::string_view> hidden = {}) {
  EXPECT_EQ(r.status, 0) << r.err;
  for (const auto text : shown) EXPECT_NE(r.out.find(text), std::string::npos) << text;
  for (const auto text : hidden) EXPECT_EQ(r.out.find(text), std::string::npos) << text;
}

// --version: the program's name and the project's version on one line, status 0.
inline void expectVersion(const CommandOutcome& r, std::string_view program) {
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(program) + " " + CALC_VERSION + "\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace cli
