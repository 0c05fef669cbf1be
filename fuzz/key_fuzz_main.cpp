// key_fuzz: random keys against the full-screen programs for as long as asked.
//   key_fuzz --minutes 10                 every program in turn, 10 minutes each
//   key_fuzz --total-minutes 3            every program in turn, 3 minutes shared out
//   key_fuzz --program nestcalc --seed 4711 --runs 1
//                                         replays one seed (as a failure reports it)
//   key_fuzz --program nestcalc --keys "525<Up>"
//                                         replays a (shrunk) script
// Exits 1 at the first failure, after printing it shrunk; 0 otherwise.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>

#include "fuzz/every_program.hpp"

int main(int argc, char** argv) {
  CLI::App app{"Random keys against the full-screen programs"};
  double minutes = 0;
  double totalMinutes = 0;
  std::string program;
  std::uint32_t seed = 1;
  int runs = 0;
  int keysPerRun = 1000;
  std::string script;
  int lines = 25;
  auto* perProgram = app.add_option("--minutes", minutes, "minutes per program (runs until then)");
  app.add_option("--total-minutes", totalMinutes, "minutes for every program together")
      ->excludes(perProgram);
  app.add_option("--program", program, "one program (default: every one)");
  app.add_option("--seed", seed, "the first seed");
  app.add_option("--runs", runs, "runs per program (instead of --minutes)");
  app.add_option("--keys-per-run", keysPerRun, "keys in each random script");
  app.add_option("--keys", script, "replay this key script instead of random ones");
  app.add_option("--lines", lines, "24 or 25, with --keys")->check(CLI::IsMember({24, 25}));
  CLI11_PARSE(app, argc, argv);

  if (!script.empty()) {
    if (program.empty()) program = "nestcalc";
    const std::string fault = fuzz::checkRun(program, {script}, lines, seed);
    std::cout << program << ": " << (fault.empty() ? "held" : fault) << '\n';
    return fault.empty() ? 0 : 1;
  }
  const auto names =
      program.empty() ? fuzz::everyProgram() : std::vector<std::string_view>{program};
  if (totalMinutes > 0) minutes = totalMinutes / static_cast<double>(names.size());
  if (runs == 0 && minutes <= 0) runs = 100;
  for (const std::string_view name : names) {
    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::duration<double, std::ratio<60>>(minutes);
    long keys = 0;
    int done = 0;
    std::uint32_t next = seed;
    // In batches of 50 runs, so the clock is read rarely.
    constexpr int kBatch = 50;
    while (runs > 0 ? done < runs : std::chrono::steady_clock::now() < until) {
      const int batch = runs > 0 ? std::min(kBatch, runs - done) : kBatch;
      const std::string fault = fuzz::fuzzProgram(name, next, batch, keysPerRun, &keys);
      if (!fault.empty()) {
        std::cout << "FAILED " << fault << '\n';
        return 1;
      }
      next += static_cast<std::uint32_t>(batch);
      done += batch;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << name << ": " << done << " runs, " << keys << " keys, seeds " << seed << " to "
              << next - 1 << ", " << static_cast<long>(seconds) << " s, no failure\n";
  }
  return 0;
}
