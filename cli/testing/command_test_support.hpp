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

// A whole --help page as a user of a Unix tool expects it: usage forms for
// `modes` (each a text that one form holds after the program's name; an
// empty one is the program alone, the screens), the required options
// marked, each of `variables` under "Environment:", the exit statuses 0, 1,
// 2 and 130, at least two examples of the program at work, and every line
// within the width of a terminal without trailing blanks.
inline void expectHelpPage(const CommandOutcome& r, std::string_view program,
                           std::initializer_list<std::string_view> modes,
                           std::initializer_list<std::string_view> variables) {
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string& help = r.out;
  const auto section = [&](std::string_view title) {
    const std::size_t at = help.find("\n" + std::string(title) + ":\n");
    if (at == std::string::npos) return std::string();
    return help.substr(at + 1, help.find("\n\n", at + 1) - at);
  };
  EXPECT_TRUE(help.starts_with("Usage:\n")) << help;
  const std::string usage = help.substr(0, help.find("\n\n"));
  const std::string form = "\n  " + std::string(program);
  std::vector<std::string> forms;  // each without the program's name, on one line
  for (std::size_t at = usage.find(form); at != std::string::npos; at = usage.find(form, at + 1)) {
    const std::size_t end = usage.find("\n      ", at + 1);  // the form ends at its description
    std::string text = usage.substr(at + form.size(), end - at - form.size());
    std::istringstream words(text);
    std::string joined;
    for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
    forms.push_back(joined);
  }
  for (const auto mode : modes) {
    const bool found = std::any_of(forms.begin(), forms.end(), [&](const std::string& f) {
      return f == mode || (!mode.empty() && f.find(mode) != std::string::npos);
    });
    EXPECT_TRUE(found) << "no usage form with '" << mode << "'\n" << usage;
  }
  EXPECT_NE(help.find("(required)"), std::string::npos) << help;
  const std::string environment = section("Environment");
  for (const auto variable : variables) {
    EXPECT_NE(environment.find("\n  " + std::string(variable) + " "), std::string::npos)
        << variable << "\n"
        << environment;
  }
  const std::string statuses = section("Exit status");
  for (const std::string status : {"0", "1", "2", "130"}) {
    EXPECT_NE(statuses.find("\n  " + status + " "), std::string::npos) << status << statuses;
  }
  const std::string examples = section("Examples");
  std::size_t count = 0;
  for (std::size_t at = examples.find(form + " --"); at != std::string::npos;
       at = examples.find(form + " --", at + 1)) {
    ++count;
  }
  EXPECT_GE(count, 2u) << examples;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), kHelpWidth) << line;
    EXPECT_FALSE(line.ends_with(' ')) << "'" << line << "'";
  }
}

// --version: the program's name and the project's version on one line, status 0.
inline void expectVersion(const CommandOutcome& r, std::string_view program) {
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(program) + " " + CALC_VERSION + "\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace cli
