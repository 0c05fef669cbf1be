#include "cli/command_options.hpp"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/nearest_option.hpp"
#include "finance/terms.hpp"
#include "text/visible_text.hpp"

// The version is defined once, from the project version, by the build.
#ifndef CALC_VERSION
#error "CALC_VERSION must be defined by the build"
#endif

namespace cli {

namespace {

// The ranges come from the term rules, so the command line and the screens
// can never accept different years.
const std::string kYearsRangeText = "a whole number of years from " +
                                    std::to_string(finance::kFewestYears) + " to " +
                                    std::to_string(finance::kMostYears);
const DecimalShape kYearsShape{finance::kYearsShape, kYearsRangeText};
constexpr DecimalShape kPaymentCountShape{finance::kPaymentCountShape,
                                          "a number of payments from 0 to the total payments"};

}  // namespace

std::optional<std::int64_t> parseScaled(std::string_view text, int integerDigits,
                                        int fractionDigits) {
  std::int64_t whole = 0;
  std::int64_t fraction = 0;
  int significant = 0;
  int decimals = 0;
  int digits = 0;
  bool afterPoint = false;
  for (const char c : text) {
    if (c == '.') {
      if (afterPoint) return std::nullopt;
      afterPoint = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    ++digits;
    const int d = c - '0';
    if (afterPoint) {
      if (++decimals > fractionDigits) return std::nullopt;
      fraction = fraction * 10 + d;
    } else {
      if (significant > 0 || d != 0) ++significant;
      if (significant > integerDigits) return std::nullopt;
      whole = whole * 10 + d;
    }
  }
  if (digits == 0) return std::nullopt;
  for (int k = decimals; k < fractionDigits; ++k) fraction *= 10;
  std::int64_t scale = 1;
  for (int k = 0; k < fractionDigits; ++k) scale *= 10;
  return whole * scale + fraction;
}

namespace {

// "'31.5' is not accepted: <why>"; CLI11 puts the option's name in front of
// a validator's message, notAccepted() does so for the later checks.
std::string refusedValue(std::string_view value, std::string_view why) {
  return "'" + text::echoedValue(value) + "' is not accepted: " + std::string(why);
}

}  // namespace

std::string notAccepted(std::string_view option, std::string_view value, std::string_view why) {
  return std::string(option) + ": " + refusedValue(value, why);
}

bool looksLikeOption(std::string_view arg) {
  if (arg.starts_with("--")) return true;
  // "-h" is an option; "-5" and "-.5" are numbers.
  const char c = arg.size() > 1 && arg[0] == '-' ? arg[1] : '\0';
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

CLI::Validator acceptedWhen(std::function<bool(const std::string&)> accepts, std::string range) {
  return CLI::Validator(
      [accepts = std::move(accepts), range](std::string& text) -> std::string {
        if (accepts(text)) return {};
        return refusedValue(text, range);
      },
      range);
}

CLI::Validator decimalRange(const DecimalShape& shape, std::function<void(std::int64_t)> keep) {
  const std::string range(shape.range);
  return CLI::Validator(
      [shape, range, keep = std::move(keep)](std::string& text) -> std::string {
        // A decimal comma is told as such: its range would not say what is wrong.
        const PlainFigure figure = plainFigure(text, shape.unit);
        if (!figure.text) return refusedValue(text, figure.refusal);
        const auto value = shape.read(text);
        if (!value) return refusedValue(text, range);
        if (keep) keep(*value);
        return {};
      },
      range);
}

void addTermOptions(CLI::App& app, TermText& text, const PrincipalOption& principal,
                    bool withPeriod) {
  const std::string group(kTermsGroup);
  finance::MortgageTerms& read = text.read;
  // A principal in whole dollars is held in cents as every other.
  std::int64_t toCents = 1;
  for (int k = principal.shape.term.fractionDigits; k < decimal::Money::kFractionDigits; ++k) {
    toCents *= 10;
  }
  markRequired(app.add_option("--principal", text.principal, std::string(principal.help))
                   ->type_name(std::string(principal.typeName))
                   ->check(decimalRange(principal.shape,
                                        [&read, toCents](std::int64_t value) {
                                          read.principal =
                                              decimal::Money::fromScaled(value * toCents);
                                        }))
                   ->group(group));
  markRequired(app.add_option("--rate", text.rate, "the annual interest rate in percent")
                   ->type_name("PERCENT")
                   ->check(decimalRange(kCommandLineRateShape,
                                        [&read](std::int64_t value) {
                                          read.rate = decimal::Rate::fromScaled(value);
                                        }))
                   ->group(group));
  markRequired(
      app.add_option("--years", text.years, "the amortization period in years")
          ->type_name("YEARS")
          ->check(decimalRange(
              kYearsShape, [&read](std::int64_t value) { read.years = static_cast<int>(value); }))
          ->group(group));
  if (withPeriod) {
    const std::string words(kPeriodWords);
    markRequired(app.add_option("--period", text.period, "how often a payment is made")
                     ->type_name("PERIOD")
                     ->check(CLI::Validator(
                         [&read, words](std::string& typed) -> std::string {
                           const auto period = readPeriod(typed);
                           if (!period) return refusedValue(typed, words);
                           read.period = *period;
                           return {};
                         },
                         words))
                     ->group(group));
  }
}

std::string missingOption(std::string_view option, std::string_view range) {
  return std::string(option) + " is required: " + std::string(range);
}

std::optional<std::string> readTerms(const TermText& text, const PrincipalOption& principal,
                                     bool withPeriod, finance::MortgageTerms& terms) {
  if (text.principal.empty()) return missingOption("--principal", principal.shape.range);
  if (text.rate.empty()) return missingOption("--rate", kCommandLineRateShape.range);
  if (text.years.empty()) return missingOption("--years", kYearsShape.range);
  if (withPeriod && text.period.empty()) return missingOption("--period", kPeriodWords);
  terms = text.read;
  return std::nullopt;
}

std::optional<std::pair<std::string, std::string>> splitPair(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size() ||
      text.find(':', colon + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  return std::pair{std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

void addBalanceAfterOption(CLI::App& app, CountText& option, const std::string& help) {
  app.add_option("--balance-after", option.text, help)
      ->type_name("N")
      ->check(decimalRange(kPaymentCountShape, [&option](std::int64_t value) {
        option.value = static_cast<int>(value);
      }));
}

std::optional<std::string> readBalanceAfter(const CountText& option, int totalPayments,
                                            std::optional<int>& count) {
  if (option.text.empty()) return std::nullopt;
  const int n = option.value;
  if (!finance::balanceCountInRange(n, totalPayments)) {
    return notAccepted("--balance-after", option.text,
                       "a number of payments from 0 to " + std::to_string(totalPayments));
  }
  count = n;
  return std::nullopt;
}

namespace {

constexpr std::size_t kOptionColumn = 24;
constexpr std::string_view kOtherGroup = "Other";

// Splits `text` into words at blanks. In a command, a bracketed part such
// as "[--count K]" stays together, so that a usage form never breaks inside
// one, and so does an option with its value.
std::vector<std::string> wordsOf(std::string_view text, bool command) {
  std::vector<std::string> words;
  std::string word;
  int depth = 0;
  for (const char c : text) {
    if (command && (c == '[' || c == '(')) ++depth;
    if (command && (c == ']' || c == ')') && depth > 0) --depth;
    if (c == ' ' && depth == 0) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  if (!command) return words;
  // An option stays on the line of its value ("--start MM/DD/YYYY"), and a
  // redirection on the line of its file.
  std::vector<std::string> units;
  for (std::string& w : words) {
    const bool joins = !units.empty() && units.back().find(' ') == std::string::npos &&
                       ((units.back().starts_with('-') && !w.starts_with('-') &&
                         !w.starts_with('>') && !w.starts_with('|')) ||
                        units.back() == ">");
    if (joins) {
      units.back() += ' ' + w;
    } else {
      units.push_back(std::move(w));
    }
  }
  return units;
}

// `text` filled into lines of at most `width` characters (a longer word
// stands alone on its line); a line break in `text` starts a new line.
std::vector<std::string> wrapped(std::string_view text, std::size_t width, bool command = false) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    std::string line;
    for (const std::string& word : wordsOf(text.substr(from, end - from), command)) {
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(std::move(line));
        line.clear();
      }
      if (!line.empty()) line += ' ';
      line += word;
    }
    lines.push_back(std::move(line));
    from = end + 1;
  }
  return lines;
}

// "  name" in a column of `column`, the text beside it (or under it when the
// name is as wide as the column), wrapped and indented to the column.
std::string columnEntry(const HelpEntry& entry, std::size_t column) {
  std::string out = "  " + entry.name;
  if (entry.text.empty()) return out + '\n';
  const bool beside = out.size() < column;
  if (beside) {
    out.resize(column, ' ');
  } else {
    out += '\n';
  }
  const std::vector<std::string> lines = wrapped(entry.text, kHelpWidth - column);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (k > 0 || !beside) out += std::string(column, ' ');
    out += lines[k] + '\n';
  }
  return out;
}

// A command on its own line (continued under itself when long), and what it
// does on the lines under it, further in. An example's continued lines end
// in a backslash, so that it can be copied into a shell as shown.
std::string commandEntry(const HelpEntry& entry, bool forShell) {
  constexpr std::size_t kCommandIndent = 2;
  constexpr std::size_t kTextIndent = 6;
  const std::string_view marker = forShell ? " \\" : "";
  std::string out;
  const std::size_t firstBlank = std::min(entry.name.find(' '), entry.name.size());
  const std::size_t continuation = kCommandIndent + firstBlank + 1;
  const std::vector<std::string> command =
      wrapped(entry.name, kHelpWidth - continuation - marker.size(), /*command=*/true);
  for (std::size_t k = 0; k < command.size(); ++k) {
    out += std::string(k == 0 ? kCommandIndent : continuation, ' ') + command[k];
    out += k + 1 < command.size() ? std::string(marker) + '\n' : "\n";
  }
  if (!entry.text.empty()) {
    for (const std::string& line : wrapped(entry.text, kHelpWidth - kTextIndent)) {
      out += std::string(kTextIndent, ' ') + line + '\n';
    }
  }
  return out;
}

// The options' part of --help is CLI11's, with these changes: the range of an
// option (the description of its validator, which CLI11 appends to the value
// name after a ':') is shown under the option's own description; long texts
// are wrapped to the terminal; the group of --help and --version comes last;
// and the page's own sections come around the options.
class HelpFormatter : public CLI::Formatter {
 public:
  explicit HelpFormatter(HelpPage page) : page_(std::move(page)) { column_width(kOptionColumn); }

  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    std::string out = "Usage:\n";
    for (const HelpEntry& form : page_.usage) out += commandEntry(form, false);
    if (!page_.notes.empty()) {
      out += '\n';
      for (const std::string& line : wrapped(page_.notes, kHelpWidth)) out += line + '\n';
    }
    out += '\n';
    for (const std::string& line : wrapped(app->get_description(), kHelpWidth)) {
      out += line + '\n';
    }
    std::vector<std::string> groups = app->get_groups();
    std::stable_partition(groups.begin(), groups.end(),
                          [](const std::string& group) { return group != kOtherGroup; });
    for (const std::string& group : groups) {
      const auto options = app->get_options([&group](const CLI::Option* option) {
        return option->get_group() == group && option->nonpositional();
      });
      if (!group.empty() && !options.empty()) out += make_group(group, false, options);
    }
    section(out, "Environment", page_.environment, kOptionColumn);
    section(out, "Exit status", page_.exitStatuses, 8);
    if (!page_.examples.empty()) {
      out += "\nExamples:\n";
      for (const HelpEntry& example : page_.examples) out += commandEntry(example, true);
    }
    return out;
  }

  // The placeholder is the option text useHelpPage set: the type name
  // alone, which may hold a ':' of its own ("K:AMOUNT").
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_type_size() == 0) return {};
    const std::string& placeholder = option->get_option_text();
    return placeholder.empty() ? std::string() : " " + placeholder;
  }

  std::string make_option_desc(const CLI::Option* option) const override {
    std::string description = option->get_description();
    const std::string type = option->get_type_name();
    const std::size_t placeholder = option->get_option_text().size();
    if (option->get_type_size() != 0 && type.size() > placeholder + 1) {
      description += "\n" + type.substr(placeholder + 1);
    }
    std::string out;
    for (const std::string& line : wrapped(description, kHelpWidth - kOptionColumn)) {
      if (!out.empty()) out += '\n';
      out += line;
    }
    return out;
  }

 private:
  static void section(std::string& out, std::string_view title,
                      const std::vector<HelpEntry>& entries, std::size_t column) {
    if (entries.empty()) return;
    out += "\n" + std::string(title) + ":\n";
    for (const HelpEntry& entry : entries) out += columnEntry(entry, column);
  }

  HelpPage page_;
};

}  // namespace

void useHelpPage(CLI::App& app, HelpPage page) {
  // CLI11 gives the formatter the type name and each check's description
  // joined by ':', which cannot be split where a type name holds a ':'
  // ("K:AMOUNT"); the checks' part is known here, so the type name is kept
  // apart as the option's text.
  for (CLI::Option* option : app.get_options()) {
    std::string checks;
    for (int k = 0;; ++k) {
      try {
        const std::string description = option->get_validator(k)->get_description();
        if (!description.empty()) checks += ":" + description;
      } catch (const CLI::OptionNotFound&) {
        break;
      }
    }
    const std::string type = option->get_type_name();
    if (type.ends_with(checks)) option->option_text(type.substr(0, type.size() - checks.size()));
  }
  if (CLI::Option* help = app.get_help_ptr()) help->group(std::string(kOtherGroup));
  if (CLI::Option* version = app.get_option_no_throw("--version")) {
    version->group(std::string(kOtherGroup));
  }
  app.formatter(std::make_shared<HelpFormatter>(std::move(page)));
}

CLI::Option* markRequired(CLI::Option* option, std::string_view when) {
  // The mark ends the first line, before a range on the lines under it.
  std::string description = option->get_description();
  std::string mark = " (required";
  if (!when.empty()) mark += " " + std::string(when);
  mark += ")";
  description.insert(std::min(description.find('\n'), description.size()), mark);
  option->description(description);
  return option;
}

std::vector<HelpEntry> exitStatuses(std::string_view one) {
  return {
      {"0", "success"},
      {"1", std::string(one)},
      {"2",
       "a refused command line (one line on standard error says why), or no usable "
       "terminal for the screens"},
      {"70", "an internal error"},
      {"130", "interrupted by Ctrl-C"},
      {"128+N",
       "ended by signal N, as SIGTERM (143) or SIGHUP (129), after the terminal is "
       "restored"},
  };
}

std::vector<HelpEntry> sharedEnvironment(std::string_view todayUse) {
  return {
      {"DAYCHECK_TODAY",
       "today's date as YYYY-MM-DD instead of the clock's, for " + std::string(todayUse)},
      {"NO_COLOR",
       "when set and not empty, the screens show no colour, only bold and normal "
       "text"},
  };
}

bool asksForHelp(std::span<const std::string> args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

void addVersionFlag(CLI::App& app, std::string_view program) {
  app.set_version_flag("--version", std::string(program) + " " + CALC_VERSION);
}

namespace {

// Whether every check of `option` takes `value`.
bool checksTake(CLI::Option& option, std::string value) {
  for (int k = 0;; ++k) {
    try {
      if (!(*option.get_validator(k))(value).empty()) return false;
    } catch (const CLI::OptionNotFound&) {
      return true;
    }
  }
}

// What to type instead of the first argument that was not expected, and
// where to read more: "; did you mean --years? Try 'nestcalc --help'." A
// misspelt or unknown option gets the nearest one; a value without its
// option's name ("nestcalc 600000 4.39 25 B") the first term still missing
// that takes it, written with that value ("as in --principal 600000").
std::string extrasHint(CLI::App& app, const std::string& first) {
  std::string hint;
  if (looksLikeOption(first)) {
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
      for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    }
    const auto nearest = nearestOption(first, names);
    hint = nearest ? "; did you mean " + *nearest + "?" : "; no option has that name.";
  } else if (app.get_options(
                    [](const CLI::Option* option) { return option->get_items_expected_min() > 0; })
                 .empty()) {
    hint = "; " + app.get_name() + " takes no values on its command line.";
  } else {
    hint = "; a value goes after the name of its option";
    const auto missing = app.get_options([](const CLI::Option* option) {
      return option->get_group() == kTermsGroup && option->count() == 0;
    });
    for (CLI::Option* option : missing) {
      if (!checksTake(*option, first)) continue;
      hint += ", as in " + option->get_name() + " " + text::echoedValue(first);
      break;
    }
    hint += ".";
  }
  return hint + " Try '" + app.get_name() + " --help'.";
}

}  // namespace

std::optional<int> parseArguments(CLI::App& app, std::span<const std::string> args,
                                  std::ostream& out, std::ostream& err) {
  // Help is what a user who asks for it needs most, even beside a mistake.
  if (asksForHelp(args)) {
    out << app.help();
    return 0;
  }
  // Checked before CLI11 parses, in the order typed, so the first mistake is told.
  std::vector<std::string_view> seen;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--") break;
    if (!looksLikeOption(arg)) continue;
    const std::size_t equals = arg.find('=');
    const std::string_view option = std::string_view(arg).substr(0, equals);
    const CLI::Option* known = app.get_option_no_throw(std::string(option));
    if (known == nullptr) continue;  // CLI11 lists it among the arguments not expected
    // CLI11 takes the next argument as the value whatever it looks like:
    // "--printer --json" printed to a file named "--json". Given with '=',
    // the value is plainly meant and stays.
    if (equals == std::string::npos && known->get_items_expected_min() > 0 && k + 1 < args.size() &&
        looksLikeOption(args[k + 1])) {
      const std::string value = text::echoedValue(args[k + 1]);
      return refuse(err, app.get_name(),
                    std::string(option) + ": '" + value +
                        "' looks like an option, not its value; give such a value as " +
                        std::string(option) + "=" + value);
    }
    // An option that takes a list (--lump, --renew) may be given again; any
    // other given twice is refused in plain words, as CLI11's own message
    // ("At Most 1 required but received 2") reads like a fault.
    if (known->get_expected_max() > 1) continue;
    if (std::find(seen.begin(), seen.end(), option) != seen.end()) {
      return refuse(err, app.get_name(), std::string(option) + " is given more than once");
    }
    seen.push_back(option);
  }
  // CLI11 wants a C-style argv; the strings outlive the parse.
  std::vector<std::string> words{app.get_name()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::ExtrasError&) {
    // CLI11 lists them last first; a user looks for them in the order typed.
    // A few of them, each shortened, keep the line short whatever was pasted.
    constexpr std::size_t kExtrasShown = 5;
    const std::vector<std::string> extras = app.remaining();
    std::string message = extras.size() > 1 ? "The following arguments were not expected:"
                                            : "The following argument was not expected:";
    for (std::size_t k = 0; k < std::min(extras.size(), kExtrasShown); ++k) {
      const std::string extra = text::echoedValue(extras[k]);
      const bool quote = extra.empty() || extra.find(' ') != std::string::npos;
      message += quote ? " '" + extra + "'" : " " + extra;
    }
    if (extras.size() > kExtrasShown) {
      message += " and " + std::to_string(extras.size() - kExtrasShown) + " more";
    }
    return refuse(err, app.get_name(), message + extrasHint(app, extras.front()));
  } catch (const CLI::ConversionError& e) {
    // A flag given a value it cannot take: CLI11 echoes the value in full
    // ("Could not convert: --json = <value>"), so it is shortened here.
    const std::string_view what = e.what();
    constexpr std::string_view kValueStart = " = ";
    const std::size_t at = what.find(kValueStart);
    if (at == std::string_view::npos) return refuse(err, app.get_name(), what);
    const std::size_t value = at + kValueStart.size();
    return refuse(err, app.get_name(),
                  std::string(what.substr(0, value)) + text::echoedValue(what.substr(value)));
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e, out, err);  // --version
    return refuse(err, app.get_name(), e.what());
  }
  return std::nullopt;
}

std::string messageLine(std::string_view program, std::string_view message) {
  return std::string(program) + ": " + text::keepEnds(text::visibleText(message), kLongestMessage) +
         "\n";
}

int refuse(std::ostream& err, std::string_view program, std::string_view message) {
  err << messageLine(program, message);
  return kRefusedStatus;
}

void alignedLine(std::ostream& out, std::string_view label, const std::string& value) {
  constexpr std::size_t kLabelWidth = 28;
  constexpr std::size_t kValueWidth = 16;
  std::string text(label);
  text.resize(std::max(kLabelWidth, text.size() + 1), ' ');
  if (value.size() < kValueWidth) text.append(kValueWidth - value.size(), ' ');
  out << text << value << '\n';
}

}  // namespace cli
