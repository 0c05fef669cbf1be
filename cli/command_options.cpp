#include "cli/command_options.hpp"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

// The version is defined once, from the project version, by the build.
#ifndef CALC_VERSION
#error "CALC_VERSION must be defined by the build"
#endif

namespace cli {

namespace {

constexpr DecimalShape kRateShape{2, 3, 5'000, 30'000,
                                  "a rate from 5.000 to 30.000 with at most 3 decimals"};
constexpr DecimalShape kYearsShape{2, 0, 1, 99, "a whole number of years from 1 to 99"};
constexpr DecimalShape kPaymentCountShape{4, 0, 0, 9'999,
                                          "a number of payments from 0 to the total payments"};
constexpr std::string_view kPeriodRange = "one of W, B, M or S (either case)";

std::optional<finance::PaymentPeriod> periodOption(const std::string& text) {
  if (text.size() != 1) return std::nullopt;
  return finance::parsePaymentPeriod(text[0]);
}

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

CLI::Validator acceptedWhen(std::function<bool(const std::string&)> accepts, std::string range) {
  return CLI::Validator(
      [accepts = std::move(accepts), range](std::string& text) -> std::string {
        if (accepts(text)) return {};
        return "'" + text + "' is not accepted: " + range;
      },
      range);
}

CLI::Validator decimalRange(const DecimalShape& shape) {
  return acceptedWhen(
      [shape](const std::string& text) {
        const auto value = shape.parse(text);
        return value && *value >= shape.low && *value <= shape.high;
      },
      std::string(shape.range));
}

void addTermOptions(CLI::App& app, TermText& text, const PrincipalOption& principal,
                    bool withPeriod) {
  app.add_option("--principal", text.principal, std::string(principal.help))
      ->type_name(std::string(principal.typeName))
      ->check(decimalRange(principal.shape));
  app.add_option("--rate", text.rate, "the annual interest rate in percent")
      ->type_name("PERCENT")
      ->check(decimalRange(kRateShape));
  app.add_option("--years", text.years, "the amortization period in years")
      ->type_name("YEARS")
      ->check(decimalRange(kYearsShape));
  if (withPeriod) {
    app.add_option("--period", text.period,
                   "the payment period: (W)eekly, (B)i-weekly, (M)onthly, (S)emi-monthly")
        ->type_name("LETTER")
        ->check(
            acceptedWhen([](const std::string& letter) { return periodOption(letter).has_value(); },
                         std::string(kPeriodRange)));
  }
}

std::string missingOption(std::string_view option, std::string_view range) {
  return std::string(option) + " is required: " + std::string(range);
}

std::optional<std::string> readTerms(const TermText& text, const PrincipalOption& principal,
                                     bool withPeriod, Terms& terms) {
  if (text.principal.empty()) return missingOption("--principal", principal.shape.range);
  if (text.rate.empty()) return missingOption("--rate", kRateShape.range);
  if (text.years.empty()) return missingOption("--years", kYearsShape.range);
  if (withPeriod && text.period.empty()) return missingOption("--period", kPeriodRange);

  // Each text passed its validator, so it parses.
  terms.principal = *principal.shape.parse(text.principal);
  terms.rate = decimal::Rate::fromScaled(*kRateShape.parse(text.rate));
  terms.years = static_cast<int>(*kYearsShape.parse(text.years));
  terms.period = withPeriod ? *periodOption(text.period) : finance::PaymentPeriod::Monthly;
  return std::nullopt;
}

void addBalanceAfterOption(CLI::App& app, std::string& text, const std::string& help) {
  app.add_option("--balance-after", text, help)
      ->type_name("N")
      ->check(decimalRange(kPaymentCountShape));
}

std::optional<std::string> readBalanceAfter(const std::string& text, int totalPayments,
                                            std::optional<int>& count) {
  if (text.empty()) return std::nullopt;
  const int n = static_cast<int>(*kPaymentCountShape.parse(text));
  if (n > totalPayments) {
    return "--balance-after: '" + text + "' is not accepted: a number of payments from 0 to " +
           std::to_string(totalPayments);
  }
  count = n;
  return std::nullopt;
}

namespace {

// The range of an option is the description of its validator, which CLI11 appends to
// the value name after a ':'; help shows it after the option's own description instead.
class ReadableHelp : public CLI::Formatter {
 public:
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_type_size() == 0) return {};
    const std::string type = option->get_type_name();
    return type.empty() ? std::string() : " " + type.substr(0, type.find(':'));
  }

  std::string make_option_desc(const CLI::Option* option) const override {
    std::string description = option->get_description();
    const std::string type = option->get_type_name();
    const auto colon = type.find(':');
    if (option->get_type_size() != 0 && colon != std::string::npos) {
      description += "\n" + type.substr(colon + 1);
    }
    return description;
  }
};

}  // namespace

void useReadableHelp(CLI::App& app) {
  auto help = std::make_shared<ReadableHelp>();
  help->column_width(24);
  app.formatter(help);
}

void addVersionFlag(CLI::App& app, std::string_view program) {
  app.set_version_flag("--version", std::string(program) + " " + CALC_VERSION);
}

std::optional<int> parseArguments(CLI::App& app, std::span<const std::string> args,
                                  std::ostream& out, std::ostream& err) {
  // An option given twice is refused in plain words before CLI11 sees it;
  // its own message ("At Most 1 required but received 2") reads like a fault.
  std::vector<std::string_view> seen;
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg.size() <= 2 || !arg.starts_with("--")) continue;
    const std::string_view option = std::string_view(arg).substr(0, arg.find('='));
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
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e, out, err);  // --help, --version
    std::string message = e.what();
    message.erase(std::min(message.find('\n'), message.size()));
    return refuse(err, app.get_name(), message);
  }
  return std::nullopt;
}

int refuse(std::ostream& err, std::string_view program, std::string_view message) {
  err << program << ": " << message << '\n';
  return kRefusedStatus;
}

std::string groupThousands(const std::string& plain) {
  const std::size_t point = std::min(plain.find('.'), plain.size());
  const std::size_t first = plain.starts_with('-') ? 1 : 0;
  std::string out = plain.substr(point);
  for (std::size_t k = point, n = 0; k > first; --k, ++n) {
    if (n > 0 && n % 3 == 0) out.insert(0, 1, ',');
    out.insert(0, 1, plain[k - 1]);
  }
  return plain.substr(0, first) + out;
}

void alignedLine(std::ostream& out, std::string_view label, const std::string& value) {
  constexpr std::size_t kLabelWidth = 28;
  constexpr std::size_t kValueWidth = 16;
  std::string text(label);
  text.resize(std::max(kLabelWidth, text.size() + 1), ' ');
  if (value.size() < kValueWidth) text.append(kValueWidth - value.size(), ' ');
  out << text << value << '\n';
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

}  // namespace cli
