#pragma once

// Runs one program of the suite as a child process for the argument fuzzer,
// the way a script would, and sees how it ends.

#include <chrono>
#include <string>
#include <vector>

#include "tests/cli/argument_fuzz.hpp"

namespace argument_fuzz {

// Runs `path` with `args` in `directory` and `environment` (NAME=VALUE
// texts), with standard input and output on /dev/null, so no terminal at
// all, and standard error read into the outcome. The child has a session of
// its own, so it has no controlling terminal either, and at the deadline its
// whole process group is killed and the outcome says so.
//
// Example: runProgram("build/bin/nestcalc", {"--rate", "nan"}, "/tmp/run", env, 10s)
Outcome runProgram(const std::string& path, const std::vector<std::string>& args,
                   const std::string& directory, const std::vector<std::string>& environment,
                   std::chrono::milliseconds deadline);

}  // namespace argument_fuzz
