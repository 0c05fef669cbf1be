#include "tests/cli/argument_fuzz.hpp"

#include <algorithm>
#include <random>
#include <utility>

#include "text/utf8.hpp"

namespace argument_fuzz {

namespace {

using Random = std::mt19937_64;

// Draws are made from the engine's raw output, never through the standard
// distributions, whose results differ between libraries: a seed must give
// the same case wherever it is replayed.
std::size_t below(Random& random, std::size_t n) { return n == 0 ? 0 : random() % n; }
bool chance(Random& random, int percent) {
  return below(random, 100) < static_cast<std::size_t>(percent);
}
template <class T>
const T& pick(Random& random, const std::vector<T>& items) {
  return items[below(random, items.size())];
}

// What an option takes, and so which values it is given.
enum class Kind {
  Flag,
  Amount,          // 0.01 to 9,999,999.99
  Dollars,         // whole dollars 1 to 9,999,999
  CalculatorRate,  // 1.000 to 30.000
  ComparisonRate,  // 5.000 to 30.000
  Years,           // 1 to 99
  Period,          // W, B, M, S
  Payment,         // an amount, calculated, suggested
  Count,           // a number of payments
  Date,            // MM/DD/YYYY
  Heading,         // 30 characters of text
  Printer,         // one of harmlessPrinterTargets()
  Lump,            // K:AMOUNT
  Renew,           // YEARS:RATE
  DollarStep,      // 1 to 99,999
  RateStep,        // a multiple of 0.125
};

struct Option {
  std::string_view name;
  Kind kind;
  bool term = false;  // one of the options every run of the program needs
};

std::vector<Option> calculatorOptions(bool withPeriod) {
  std::vector<Option> options = {
      {"--principal", Kind::Amount, true},
      {"--rate", Kind::CalculatorRate, true},
      {"--years", Kind::Years, true},
      {"--payment", Kind::Payment},
      {"--balance-after", Kind::Count},
      {"--json", Kind::Flag},
      {"--schedule", Kind::Flag},
      {"--csv", Kind::Flag},
      {"--report", Kind::Flag},
      {"--start", Kind::Date},
      {"--count", Kind::Count},
      {"--heading", Kind::Heading},
      {"--printer", Kind::Printer},
      {"--extra", Kind::Amount},
      {"--lump", Kind::Lump},
      {"--yearly-lump", Kind::Amount},
      {"--renew", Kind::Renew},
  };
  if (withPeriod) options.push_back({"--period", Kind::Period, true});
  return options;
}

// The planner takes the mortgage calculator's terms, payment and plan
// options; its outputs (--json, --report, ...) are not the planner's.
std::vector<Option> plannerOptions() {
  std::vector<Option> options;
  for (const Option& option : calculatorOptions(true)) {
    if (option.term || option.name == "--payment" || option.name == "--extra" ||
        option.name == "--lump" || option.name == "--yearly-lump" || option.name == "--renew") {
      options.push_back(option);
    }
  }
  return options;
}

std::vector<Option> comparisonOptions(bool withPeriod) {
  std::vector<Option> options = {
      {"--principal", Kind::Dollars, true},
      {"--rate", Kind::ComparisonRate, true},
      {"--years", Kind::Years, true},
      {"--dollar-step", Kind::DollarStep, true},
      {"--rate-step", Kind::RateStep, true},
      {"--balance-after", Kind::Count},
      {"--json", Kind::Flag},
  };
  if (withPeriod) options.push_back({"--period", Kind::Period, true});
  return options;
}

struct Program {
  std::string_view name;
  std::vector<Option> options;
  bool screenWithPrinter;  // only --printer TARGET still opens its screens
};

// The programs under test; a new program of the suite is one more line.
const std::vector<Program>& programs() {
  static const std::vector<Program> table = {
      {"nestcalc", calculatorOptions(true), true},
      {"debtcalc", calculatorOptions(false), true},
      {"nestcomp", comparisonOptions(true), false},
      {"debtcomp", comparisonOptions(false), false},
      {"calcmenu", {{"--printer", Kind::Printer}}, true},
      // Whether its options open the screen depends on the plan they make, so
      // a run of it may end as any run of the screen without a terminal.
      {"nestplan", plannerOptions(), false},
  };
  return table;
}

std::string digits(Random& random, std::size_t count) {
  std::string text;
  for (std::size_t k = 0; k < count; ++k) text += static_cast<char>('0' + below(random, 10));
  return text;
}

// A whole number from low to high, as text.
std::string number(Random& random, std::uint64_t low, std::uint64_t high) {
  return std::to_string(low + below(random, high - low + 1));
}

std::string amount(Random& random) {
  std::string text = number(random, 0, 9'999'999);
  if (chance(random, 60)) text += "." + digits(random, 1 + below(random, 2));
  return text == "0" ? "1" : text;
}

std::string rate(Random& random, std::uint64_t lowest) {
  return number(random, lowest, 29) + "." + digits(random, below(random, 4));
}

std::string date(Random& random) {
  return number(random, 1, 12) + "/" + number(random, 1, 31) + "/" + number(random, 1800, 9999);
}

// Text of `length` random bytes, printable or not, but never a '/' (so a
// path made of it stays in the working directory), a '|' (which could make a
// printer command of it, after "--printer=") or a NUL (which no argument can
// hold).
std::string randomBytes(Random& random, std::size_t length) {
  std::string text;
  while (text.size() < length) {
    const auto byte = static_cast<char>(1 + below(random, 255));
    if (byte == '/' || byte == '|') continue;
    text += byte;
  }
  return text;
}

// Values wrong for every option: empty, huge, negative, not numbers,
// invalid UTF-8, control characters, options in a value's place.
std::string hostile(Random& random) {
  static const std::vector<std::string> kFixed = {
      "",
      " ",
      "-1",
      "-0.01",
      "-9999999.99",
      "-",
      "--",
      "nan",
      "NaN",
      "-nan",
      "inf",
      "-inf",
      "Infinity",
      "1e308",
      "1e-9",
      "0x1f",
      "+5",
      " 5",
      "5 ",
      "5\t",
      "1,000",
      "1_000",
      "\xef\xbc\x91\xef\xbc\x92",  // fullwidth digits
      "\xd9\xa3",                  // an Arabic-Indic digit
      "\xff",
      "\xfe\xff",
      "\xc3",
      "\xc3(",
      "\xed\xa0\x80",      // a surrogate
      "\xc0\xaf",          // an overlong '/'
      "\xf4\x90\x80\x80",  // beyond U+10FFFF
      "\x1b[2J",
      "\x1b]0;title\a",
      "a\nb",
      "\n",
      "\r",
      "\x7f",
      "\xc2\x9b"
      "2J",           // the C1 control sequence introducer
      "\xe2\x80\xae"  // a right-to-left override
      "abc",
      "\xe2\x80\xa8",  // a line separator
      "--json",
      "--help",
      "-h",
      "--printer",
      "--lump",
      "--version",
      "-5",
      "=",
      "==",
      ":",
      "::",
      "1:",
      ":1",
      "1:2:3",
      "%s%n%x",
      "'",
      "\"",
      "\\",
      "$(echo x)",
      "`x`",
      "*",
      "~",
      "\xc3\xa9",
      "\xe6\x97\xa5\xe6\x9c\xac",  // Japanese
      "\xf0\x9f\x98\x80",          // an emoji
      "0000000000000000000000000000000000000000000000000000000000001",
      "18446744073709551616",  // 2^64
      "-0",
      ".",
      "..",
  };
  switch (below(random, 6)) {
    case 0:
      return std::string(1'000 + below(random, 99'000), '9');
    case 1:
      return std::string(1'000 + below(random, 99'000), 'x');
    case 2: {
      std::string text;
      const std::size_t count = 100 + below(random, 20'000);
      for (std::size_t k = 0; k < count; ++k) text += "\xc3\xa9";
      return text;
    }
    case 3:
      return randomBytes(random, 1 + below(random, chance(random, 10) ? 50'000 : 100));
    default:
      return pick(random, kFixed);
  }
}

const Option* findOption(const Program& program, std::string_view name) {
  for (const Option& option : program.options) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// The generator limits a case to fit the system's limit on a command line
// (2 MiB and more on Linux) with room to spare.
constexpr std::size_t kMostArgumentBytes = 1'000'000;

// Makes the case of one seed. The years and period a case gives are kept, so
// that counts, lump sums and renewals can be drawn at the limits of that very
// case (the last payment, the year before the amortization ends).
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : random_(seed) {}

  Case make() {
    const Program& program = pick(random_, programs());
    Case c{std::string(program.name), {}};
    const std::size_t shape = below(random_, 100);
    c.screen = shape < 4 || (shape < 8 && program.screenWithPrinter);
    if (shape < 4) return c;  // no arguments
    if (c.screen) {
      // "--printer=" with nothing after it is a missing target to CLI11, so an
      // empty one is given on its own.
      const std::string target = pick(random_, harmlessPrinterTargets());
      if (target.empty() || chance(random_, 50)) {
        c.args = {"--printer", target};
      } else {
        c.args = {"--printer=" + target};
      }
      return c;
    }
    // A clean case has only valid values, so that its run reaches the
    // figures, the schedules, the reports and the plans; the others mix in
    // values at and past their limits and hostile ones. Most cases give
    // every term, so that what follows is checked by more than the first
    // missing term.
    clean_ = chance(random_, 45);
    for (const Option& option : program.options) {
      if (option.term && (clean_ || chance(random_, 90))) {
        const std::string value =
            clean_ || chance(random_, 85) ? valid(option.kind) : valueFor(option.kind);
        c.args.emplace_back(option.name);
        c.args.push_back(value);
        noteTerm(option.name, value);
      }
    }
    const bool calculator = findOption(program, "--report") != nullptr;
    const bool plans = findOption(program, "--renew") != nullptr;
    if (calculator) {
      addCalculatorMode(program, c.args);
    } else if (plans && chance(random_, 30)) {
      addOption(c.args, *findOption(program, "--payment"));
    }
    if (plans && chance(random_, 25)) addPlanAtLimits(c.args);
    if (clean_) {
      if (plans && chance(random_, 50)) {
        for (const std::string_view plan : {"--extra", "--lump", "--yearly-lump", "--renew"}) {
          if (chance(random_, 40)) addOption(c.args, *findOption(program, plan));
        }
      }
    } else {
      addHostility(program, c.args);
    }
    keepWithinLimit(c.args);
    return c;
  }

 private:
  // Keeps what the terms make of the counts: "--years 25 --period W" gives
  // 1,300 payments.
  void noteTerm(std::string_view option, const std::string& value) {
    if (option == "--years" && !value.empty() && value.size() <= 2 &&
        std::all_of(value.begin(), value.end(), [](char d) { return d >= '0' && d <= '9'; })) {
      years_ = std::max(1, std::stoi(value));
    }
    if (option == "--period" && value.size() == 1) {
      const std::string_view letters = "WwBbSs";
      const int perYear[] = {52, 52, 26, 26, 24, 24};
      const std::size_t at = letters.find(value[0]);
      perYear_ = at == std::string_view::npos ? 12 : perYear[at];
    }
  }
  int total() const { return years_ * perYear_; }

  // A value within the option's range, for this case's terms.
  std::string valid(Kind kind) {
    switch (kind) {
      case Kind::Flag:
        return "";
      case Kind::Amount:
        return amount(random_);
      case Kind::Dollars:
        return number(random_, 1, 9'999'999);
      case Kind::CalculatorRate:
        return rate(random_, 1);
      case Kind::ComparisonRate:
        return rate(random_, 5);
      case Kind::Years:
        return number(random_, 1, 99);
      case Kind::Period:
        return std::string(1, "WBMSwbms"[below(random_, 8)]);
      case Kind::Payment:
        return chance(random_, 60)
                   ? pick(random_,
                          std::vector<std::string>{"calculated", "suggested", "CALCULATED", "0"})
                   : amount(random_);
      case Kind::Count:
        return number(random_, 1, static_cast<std::uint64_t>(total()));
      case Kind::Date:
        if (chance(random_, 30)) return date(random_);
        return pick(random_, std::vector<std::string>{"01/15/2027", "1/31/2027", "02/28/2027",
                                                      "04/30/2027", "12/15/2026", "02/29/2028"});
      case Kind::Heading:
        return pick(random_, std::vector<std::string>{"Smith loan",
                                                      "Pr\xc3\xaat hypoth\xc3\xa9"
                                                      "caire",
                                                      "\xe6\x97\xa5\xe6\x9c\xac", "   ",
                                                      std::string(30, 'H')});
      case Kind::Printer:
        return pick(random_, harmlessPrinterTargets());
      case Kind::Lump:
        return number(random_, 1, static_cast<std::uint64_t>(total())) + ":" + amount(random_);
      case Kind::Renew:
        return years_ < 2 ? "1:5"
                          : number(random_, 1, static_cast<std::uint64_t>(years_ - 1)) + ":" +
                                rate(random_, 1);
      case Kind::DollarStep:
        return number(random_, 1, 99'999);
      case Kind::RateStep:
        return pick(random_, std::vector<std::string>{"0.125", "0.25", "0.5", "1", "2.375"});
    }
    return "";
  }

  // A value at one end of the option's range or just past it.
  std::string atLimit(Kind kind) {
    const std::string last = std::to_string(total());
    const std::string beyond = std::to_string(total() + 1);
    switch (kind) {
      case Kind::Flag:
        return "";
      case Kind::Amount:
      case Kind::Payment:
        return pick(random_, std::vector<std::string>{"0.01", "9999999.99", "0", "0.00", "0.001",
                                                      "10000000", "9999999.999"});
      case Kind::Dollars:
        return pick(random_, std::vector<std::string>{"1", "9999999", "0", "10000000", "1.5"});
      case Kind::CalculatorRate:
      case Kind::ComparisonRate:
        return pick(random_, std::vector<std::string>{"1", "1.000", "0.999", "5", "4.999", "30",
                                                      "30.000", "30.001", "5.0001"});
      case Kind::Years:
        return pick(random_, std::vector<std::string>{"1", "99", "0", "100", "01", "099"});
      case Kind::Period:
        return pick(random_, std::vector<std::string>{"X", "WW", "Monthly", "w "});
      case Kind::Count:
        return pick(random_, std::vector<std::string>{"0", "1", last, beyond, "5148", "5149",
                                                      "9999", "10000"});
      case Kind::Date:
        return pick(random_,
                    std::vector<std::string>{"12/31/9999", "01/01/1800", "12/31/1799",
                                             "01/01/10000", "02/30/2027", "13/01/2027",
                                             "00/10/2027", "1/1/27", "12/15/9999", "01/15/2027/1"});
      case Kind::Heading:
        return pick(random_,
                    std::vector<std::string>{std::string(31, 'H'), "",
                                             "\xe2\x80\x94" + std::string(29, 'x'), "tab\there"});
      case Kind::Printer:
        return pick(random_, harmlessPrinterTargets());
      case Kind::Lump:
        return pick(random_,
                    std::vector<std::string>{"1:9999999.99", last + ":0.01", beyond + ":1", "0:1",
                                             "1:0", "9999:1", "10000:1", "12", ":", "1::2"});
      case Kind::Renew:
        return pick(random_,
                    std::vector<std::string>{"1:1.000", std::to_string(years_ - 1) + ":30.000",
                                             std::to_string(years_) + ":5", "98:30.000", "99:5",
                                             "0:5", "1:0.999", "1:30.001", "5"});
      case Kind::DollarStep:
        return pick(random_, std::vector<std::string>{"1", "99999", "0", "100000"});
      case Kind::RateStep:
        return pick(random_, std::vector<std::string>{"0.125", "99.875", "0", "0.1", "100",
                                                      "0.125000", "99.999"});
    }
    return "";
  }

  // A value for the option: in a clean case a valid one, else now and then
  // one at its limits or a hostile one.
  std::string valueFor(Kind kind) {
    const std::size_t draw = clean_ ? 0 : below(random_, 100);
    if (draw < 55) return valid(kind);
    if (draw < 80) return atLimit(kind);
    return hostile(random_);
  }

  // Appends the option, as "--name value", "--name=value" or, now and then
  // in a hostile case, without its value.
  void addOption(std::vector<std::string>& args, const Option& option) {
    if (option.kind == Kind::Flag) {
      args.emplace_back(option.name);
      return;
    }
    const std::string value = valueFor(option.kind);
    if (!clean_ && chance(random_, 3)) {
      args.emplace_back(option.name);  // its value forgotten
    } else if (chance(random_, 25)) {
      args.push_back(std::string(option.name) + "=" + value);
    } else {
      args.emplace_back(option.name);
      args.push_back(value);
    }
  }

  // What a calculator run is for, so that the deeper outputs are reached as
  // often as the refusals: each adds the options that output needs.
  void addCalculatorMode(const Program& program, std::vector<std::string>& args) {
    const auto add = [&](std::string_view name) { addOption(args, *findOption(program, name)); };
    const auto start = [&] {
      args.emplace_back("--start");
      args.push_back(clean_ || chance(random_, 85) ? valid(Kind::Date) : atLimit(Kind::Date));
    };
    switch (below(random_, 6)) {
      case 0:
        break;  // the figures as text
      case 1:
        args.emplace_back("--json");
        if (chance(random_, 50)) add("--balance-after");
        break;
      case 2:
        args.insert(args.end(), {"--schedule", "--json"});
        start();
        break;
      case 3:
        args.insert(args.end(), {"--schedule", "--csv"});
        start();
        break;
      default:
        args.emplace_back("--report");
        start();
        if (chance(random_, 40)) add("--heading");
        if (chance(random_, 60)) add("--printer");
        break;
    }
    if (chance(random_, 40)) add("--count");
    if (chance(random_, 30)) add("--payment");
  }

  // Every plan option at a limit: the largest or smallest prepayments, lump
  // sums with the first and the last payment, renewals at both ends of the
  // rates up to the year before the amortization ends.
  void addPlanAtLimits(std::vector<std::string>& args) {
    const auto either = [&](const char* a, const char* b) { return chance(random_, 50) ? a : b; };
    args.insert(args.end(), {"--extra", either("9999999.99", "0.01")});
    args.insert(args.end(), {"--yearly-lump", either("9999999.99", "0.01")});
    args.insert(args.end(), {"--lump", either("1:9999999.99", "1:0.01")});
    if (total() > 1) {
      args.insert(args.end(), {"--lump", std::to_string(total()) + either(":9999999.99", ":0.01")});
    }
    const int renewals = std::min(static_cast<int>(below(random_, 4)), years_ - 1);
    for (int k = 1; k <= renewals; ++k) {
      const int after = k == renewals ? years_ - 1 : k;
      args.insert(args.end(), {"--renew", std::to_string(after) + either(":30.000", ":1.000")});
    }
  }

  // Whatever a careless or hostile user adds: more options with any value,
  // the same option many times, a stray argument, two swapped, help.
  void addHostility(const Program& program, std::vector<std::string>& args) {
    std::vector<Option> others;
    for (const Option& option : program.options) {
      if (!option.term) others.push_back(option);
    }
    const std::size_t more = below(random_, 5);
    for (std::size_t k = 0; k < more; ++k) {
      addOption(args,
                pick(random_, others.empty() || chance(random_, 20) ? program.options : others));
    }
    if (chance(random_, 10)) addRepeats(program, args);
    if (chance(random_, 15)) {
      // Anywhere, perhaps where an option's value belongs.
      args.insert(args.begin() + static_cast<std::ptrdiff_t>(below(random_, args.size() + 1)),
                  hostile(random_));
    }
    if (chance(random_, 10) && args.size() > 1) {
      const std::size_t at = below(random_, args.size() - 1);
      std::swap(args[at], args[at + 1]);
    }
    if (chance(random_, 2)) args.emplace_back(chance(random_, 50) ? "--help" : "--version");
  }

  // The same option many times: a plan with a lump sum on each of hundreds
  // of payments, or one option given again and again.
  void addRepeats(const Program& program, std::vector<std::string>& args) {
    if (findOption(program, "--lump") != nullptr && chance(random_, 50)) {
      const std::size_t count = 50 + below(random_, 1'300);
      for (std::size_t k = 1; k <= count; ++k) {
        args.insert(args.end(), {"--lump", std::to_string(k) + ":" + amount(random_)});
      }
      return;
    }
    const Option& option = pick(random_, program.options);
    const std::size_t count = 2 + below(random_, 200);
    for (std::size_t k = 0; k < count; ++k) addOption(args, option);
  }

  static void keepWithinLimit(std::vector<std::string>& args) {
    std::size_t total = 0;
    for (const std::string& arg : args) total += arg.size() + 1;
    while (total > kMostArgumentBytes) {
      auto longest = std::max_element(
          args.begin(), args.end(),
          [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
      const std::size_t cut = longest->size() / 2;
      total -= longest->size() - cut;
      longest->resize(cut);
    }
  }

  Random random_;
  bool clean_ = false;
  int years_ = 25;    // the case's --years, when it gives a usable one
  int perYear_ = 12;  // payments a year of its --period, monthly without one
};

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

bool harmlessTarget(std::string_view text) {
  const std::vector<std::string>& targets = harmlessPrinterTargets();
  if (startsWith(text, "|")) {
    return std::find(targets.begin(), targets.end(), text) != targets.end();
  }
  if (startsWith(text, "/") && text != "/dev/null" && text != "/dev/full") return false;
  return text.find("../") == std::string_view::npos;
}

std::string manyWords() {
  std::string words;
  for (int k = 0; k < 1'000; ++k) words += "word ";
  return words;
}

}  // namespace

std::vector<std::string_view> programNames() {
  std::vector<std::string_view> names;
  for (const Program& program : programs()) names.push_back(program.name);
  return names;
}

const std::vector<std::string>& harmlessPrinterTargets() {
  static const std::vector<std::string> kTargets = {
      "report.txt",
      "r.pdf",
      "R.PDF",
      "x.Pdf",
      ".pdf",
      "fifo",  // a FIFO nobody reads, made in each run's directory
      "no-such-folder/report.txt",
      "no-such-folder/r.pdf",
      ".",
      "",
      "-",
      " ",
      "/dev/null",
      "/dev/full",
      std::string(300, 'p') + ".txt",  // a name too long for a file system
      std::string(5'000, 'p'),
      manyWords(),  // a path of a thousand words, each short
      "r\xc3\xa9sum\xc3\xa9.txt",
      "bad\xff\x1b[2J.txt",
      "|cat >/dev/null",
      "|false",
      "|no-such-command-of-the-fuzzer",
      "|",
      "| ",
      "|true",
  };
  return kTargets;
}

bool harmless(const Case& c) {
  for (const std::string& arg : c.args) {
    if (!harmlessTarget(arg)) return false;
    const std::size_t equals = arg.find('=');
    if (equals != std::string::npos && !harmlessTarget(std::string_view(arg).substr(equals + 1))) {
      return false;
    }
  }
  return true;
}

Case generate(std::uint64_t seed) { return Generator(seed).make(); }

std::optional<std::string> fault(const Outcome& o, bool screen) {
  if (o.timedOut) return "timeout: still running at the deadline, so it was killed";
  if (o.signalled) return "signal: ended by signal " + std::to_string(o.status);
  if (o.straggler) return "straggler: ended but left a process holding its standard error";
  if (o.status < 0 || o.status > 2) return "status: ended with status " + std::to_string(o.status);
  if (o.status == 0 && !o.err.empty()) return "noise: status 0 with a message";
  if (o.status != 0 && o.err.empty()) {
    return "silent: status " + std::to_string(o.status) + " without a message";
  }
  if (screen && (o.status != 2 || o.err.find("terminal") == std::string::npos)) {
    return "screen: the full screen without a terminal did not end saying so";
  }
  if (o.err.empty()) return std::nullopt;
  if (o.err.size() >= kErrorBytesKept) return "long: standard error of 64 KiB or more";
  if (o.err.back() != '\n') return "unterminated: the message does not end its line";
  const auto lines = std::count(o.err.begin(), o.err.end(), '\n');
  if (lines != 1) return "lines: " + std::to_string(lines) + " lines instead of one";
  if (o.err.size() > kLongestErrorLine) {
    return "long: a line of " + std::to_string(o.err.size()) + " bytes";
  }
  for (std::size_t at = 0; at + 1 < o.err.size();) {
    const text::Utf8Sequence sequence = text::firstSequence(std::string_view(o.err).substr(at));
    if (!sequence.wellFormed) return "utf8: a byte that is not UTF-8 at " + std::to_string(at);
    const char32_t code = sequence.code;
    if (code < 0x20 || (code >= 0x7f && code < 0xa0)) {
      return "control: control character " + std::to_string(code) + " at " + std::to_string(at);
    }
    at += sequence.length;
  }
  return std::nullopt;
}

std::string_view faultKind(std::string_view fault) { return fault.substr(0, fault.find(':')); }

std::vector<std::string> shrink(std::vector<std::string> args,
                                const std::function<bool(const std::vector<std::string>&)>& fails,
                                int attempts) {
  const auto stillFails = [&](const std::vector<std::string>& candidate) {
    if (attempts <= 0) return false;
    --attempts;
    return fails(candidate);
  };
  // Chunks of half the list first, then smaller ones, down to single arguments;
  // a size is tried again as long as it drops something.
  std::size_t chunk = std::max<std::size_t>(args.size() / 2, 1);
  while (!args.empty() && attempts > 0) {
    bool dropped = false;
    for (std::size_t at = 0; at < args.size() && attempts > 0;) {
      std::vector<std::string> candidate = args;
      const auto from = candidate.begin() + static_cast<std::ptrdiff_t>(at);
      candidate.erase(from, from + static_cast<std::ptrdiff_t>(std::min(chunk, args.size() - at)));
      if (stillFails(candidate)) {
        args = std::move(candidate);
        dropped = true;
      } else {
        at += chunk;
      }
    }
    if (!dropped) {
      if (chunk == 1) break;
      chunk /= 2;
    }
    chunk = std::min(chunk, std::max<std::size_t>(args.size(), 1));
  }
  // Then the long arguments, halved while the fault stays.
  for (std::size_t k = 0; k < args.size(); ++k) {
    while (args[k].size() > 16 && attempts > 0) {
      std::vector<std::string> candidate = args;
      candidate[k].resize(args[k].size() / 2);
      if (!stillFails(candidate)) break;
      args = std::move(candidate);
    }
  }
  return args;
}

std::string shellWords(const std::string& program, const std::vector<std::string>& args) {
  constexpr std::size_t kShownBytes = 200;
  constexpr char kHex[] = "0123456789abcdef";
  std::string line = program;
  for (const std::string& arg : args) {
    const std::string_view shown =
        std::string_view(arg).substr(0, arg.size() > kShownBytes ? 60 : arg.size());
    line += " $'";
    for (const char c : shown) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '\'' || c == '\\') {
        line += '\\';
        line += c;
      } else if (byte >= 0x20 && byte < 0x7f) {
        line += c;
      } else {
        line += "\\x";
        line += kHex[byte >> 4];
        line += kHex[byte & 0xf];
      }
    }
    line += "'";
    if (shown.size() < arg.size()) line += "...(" + std::to_string(arg.size()) + " bytes)";
  }
  return line;
}

}  // namespace argument_fuzz
