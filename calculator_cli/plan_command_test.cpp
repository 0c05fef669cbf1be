#include "calculator_cli/plan_command.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/profile.hpp"
#include "calculator_cli/command_line.hpp"
#include "cli/testing/command_test_support.hpp"
#include "schedule/test_support.hpp"

namespace calculator_cli {
namespace {

using cli::expectRefused;

schedule::test::RecordingPrinters printers;
int commandLine(std::span<const std::string> args, const calculator::CalculatorProfile& profile,
                std::ostream& out, std::ostream& err) {
  return runCommandLine(args, profile, out, err, printers.factory());
}
const cli::CommandRunner nestcalc(commandLine, calculator::kMortgageProfile);
const cli::CommandRunner debtcalc(commandLine, calculator::kLoanProfile);

std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

const std::vector<std::string> kExample = {
    "--principal", "600000",  "--rate",  "4.390",    "--years",       "25",   "--period", "B",
    "--renew",     "5:5.250", "--renew", "10:4.750", "--yearly-lump", "10000"};

// The example mortgage, worked from the rules with a decimal calculator:
//   r = 0.0439, base 1.02195; i = round10(1.02195^(2/26) - 1) = 0.0016715930,
//   i_m = round10(1.02195^(2/12) - 1) = 0.0036253168, d = round10(1 - 1.02195^-50)
//   = 0.6623104664; monthly round2(i_m / d x 600,000) = 3,284.25, suggested
//   round2(3284.25 / 2) = 1,642.13 (3284.25 / 2 = 1642.125, half up).
//   130 rows of 1,642.13 plus 10,000.00 with rows 26, 52, ..., 130 leave
//   452,634.61; the suggested payment for it at 5.250 % over 20 years is 1,517.89.
//   130 more rows (lumps with 156 ... 260) leave 305,881.02; at 4.750 % over 15
//   years the suggested payment is 1,185.97. The plan ends with row 505: total
//   interest 290,723.50, 19 lumps prepaid. Without the lumps (same renewals:
//   507,274.11 -> 1,701.12, 405,127.61 -> 1,570.77) it ends with row 608, total
//   interest 380,573.17. Saved: 89,849.67 and 103 payments = 3 years and 25
//   bi-weekly payments, 12 months: 4 years 0 months.
TEST(PlanCommandLine, TheExampleMortgageWithRenewalsAndYearlyLumps) {
  const auto json = nestcalc.json(kExample);
  EXPECT_EQ(json["payment_in_use"], "1642.13");
  const auto& plan = json["plan"];
  EXPECT_EQ(cli::keysOf(plan),
            "renewals payoff_count payoff_date total_paid total_interest total_prepaid "
            "without_prepayments interest_saved payments_saved time_saved payoff_time ");
  ASSERT_EQ(plan["renewals"].size(), 2u);
  EXPECT_EQ(cli::keysOf(plan["renewals"][0]), "after_years after_payment rate balance payment ");
  EXPECT_EQ(plan["renewals"][0],
            nlohmann::ordered_json::parse(R"({"after_years": 5, "after_payment": 130, "rate":
              "5.250", "balance": "452634.61", "payment": "1517.89"})"));
  EXPECT_EQ(plan["renewals"][1],
            nlohmann::ordered_json::parse(R"({"after_years": 10, "after_payment": 260, "rate":
              "4.750", "balance": "305881.02", "payment": "1185.97"})"));
  EXPECT_EQ(plan["payoff_count"], 505);
  EXPECT_EQ(plan["payoff_date"], nullptr);
  EXPECT_EQ(plan["total_paid"], "890723.50");
  EXPECT_EQ(plan["total_interest"], "290723.50");
  EXPECT_EQ(plan["total_prepaid"], "190000.00");
  // 505 bi-weekly payments: 19 years of 26 and 11 more, two to a month.
  EXPECT_EQ(plan["payoff_time"], nlohmann::ordered_json::parse(R"({"years": 19, "months": 5})"));
  EXPECT_EQ(plan["without_prepayments"],
            nlohmann::ordered_json::parse(R"({"payoff_count": 608, "total_interest": "380573.17",
              "payoff_time": {"years": 23, "months": 5}, "payoff_date": null})"));
  EXPECT_EQ(plan["interest_saved"], "89849.67");
  EXPECT_EQ(plan["payments_saved"], 103);
  EXPECT_EQ(plan["time_saved"], nlohmann::ordered_json::parse(R"({"years": 4, "months": 0})"));
}

// The plan used to answer "Payments to pay off 505" and "Payoff date
// 2046-05-11" after four lines of factors: it now says when, in words.
TEST(PlanCommandLine, TextAnswersWhenTheMortgageIsPaidOffFirst) {
  const auto r = nestcalc(with(kExample, {"--start", "01/15/2027"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string_view kAnswers[] = {
      "Plan\n",
      // 504 bi-weekly steps of 14 days after 01/15/2027, as the report writes the date.
      "Mortgage-free after 505 payments: 19 years 5 months, on May. 11, 2046\n",
      "Total prepaid                     190,000.00\n",
      "Without the prepayments\n",
      "  Mortgage-free after 608 payments: 23 years 5 months, on Apr. 22, 2050\n",
      "  Total interest                  380,573.17\n",
      "Interest saved                     89,849.67\n",
      "Time saved                           4 years\n",
      "Renewal after 5 years                5.250 %\n",
      "  After payment                          130\n",
      "  Balance then                    452,634.61\n",
      "  New payment                       1,185.97\n",
      "Factors of the calculation\n",
  };
  std::size_t at = 0;
  for (const std::string_view line : kAnswers) {
    SCOPED_TRACE(line);
    const std::size_t found = r.out.find(line, at);
    ASSERT_NE(found, std::string::npos) << r.out;  // present, and after the line before it
    at = found + line.size();
  }
  EXPECT_EQ(r.out.find("2046-05-11"), std::string::npos) << r.out;
}

// A loan is debt-free, and without --start no date is guessed.
TEST(PlanCommandLine, ALoansPlanSaysDebtFreeAndGivesNoDateWithoutAStart) {
  const auto r = debtcalc({"--principal", "1000", "--rate", "12", "--years", "1", "--payment",
                           "100", "--lump", "3:500"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Debt-free after 6 payments: 6 months\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Debt-free after 11 payments: 11 months\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(", on "), std::string::npos) << r.out;
}

TEST(PlanCommandLine, ScheduleRowsCarryThePrepaidPartAndTheRate) {
  // The loan of 1,000.00 at 12.000 % (1 % a month) paying 100.00 and 500.00
  // more with payment 3: rows 910.00, 819.10, then 8.19 interest and
  // 591.81 principal leave 227.29; the plan ends with row 6 paying 31.17.
  const std::vector<std::string> loan = {"--principal", "1000",  "--rate",    "12",
                                         "--years",     "1",     "--payment", "100",
                                         "--lump",      "3:500", "--start",   "01/31/2027"};
  const auto json = debtcalc.json(with(loan, {"--schedule"}));
  const auto& rows = json["schedule"]["rows"];
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(cli::keysOf(rows[2]),
            "number date date_text payment interest principal balance prepaid rate ");
  EXPECT_EQ(rows[2]["date"], "2027-03-31");
  EXPECT_EQ(rows[2]["payment"], "600.00");
  EXPECT_EQ(rows[2]["interest"], "8.19");
  EXPECT_EQ(rows[2]["principal"], "591.81");
  EXPECT_EQ(rows[2]["balance"], "227.29");
  EXPECT_EQ(rows[2]["prepaid"], "500.00");
  EXPECT_EQ(rows[2]["rate"], "12.000");
  EXPECT_EQ(rows[5]["payment"], "31.17");
  EXPECT_EQ(rows[5]["prepaid"], "0.00");
  EXPECT_EQ(json["plan"]["payoff_date"], "2027-06-30");

  const auto csv = debtcalc(with(loan, {"--schedule", "--csv", "--count", "3"}));
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "number,date,date_text,payment,interest,principal,balance,prepaid,rate\n"
            "1,2027-01-31,\"Jan. 31, 2027\",100.00,10.00,90.00,910.00,0.00,12.000\n"
            "2,2027-02-28,\"Feb. 28, 2027\",100.00,9.10,90.90,819.10,0.00,12.000\n"
            "3,2027-03-31,\"Mar. 31, 2027\",600.00,8.19,591.81,227.29,500.00,12.000\n");

  // The report's row holds the rate, the whole amount paid and the part prepaid.
  const auto report = debtcalc(with(loan, {"--report"}));
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("\nMar. 31, 2027    3  12.000       600.00       500.00         8.19"
                            "       227.29\n"),
            std::string::npos)
      << report.out;
}

TEST(PlanCommandLine, BalanceAfterIsThePlansOwn) {
  // The extra 50.00 on the same loan: after 3 payments 575.79 owed.
  const auto json = debtcalc.json({"--principal", "1000", "--rate", "12", "--years", "1",
                                   "--payment", "100", "--extra", "50", "--balance-after", "3"});
  EXPECT_EQ(json["balance"]["balance"], "575.79");
  EXPECT_EQ(json["balance"]["payoff_count"], 7);
  EXPECT_EQ(json["plan"]["interest_saved"], "18.86");
}

TEST(PlanCommandLine, RatesFromOnePercentOnTheCommandLine) {
  const auto json =
      nestcalc.json({"--principal", "100000", "--rate", "1.000", "--years", "25", "--period", "M"});
  EXPECT_EQ(json["rate"], "1.000");
  EXPECT_EQ(json["annual_rate_fraction"], "0.0100");
  expectRefused(
      nestcalc({"--principal", "100000", "--rate", "0.999", "--years", "25", "--period", "M"}),
      "nestcalc: --rate: '0.999' is not accepted",
      "a rate from 1.000 to 30.000 with at most 3 decimals");
}

TEST(PlanCommandLine, RefusesEachOptionInOneLine) {
  const std::vector<std::string> terms = {"--principal", "100000", "--rate",   "6",
                                          "--years",     "25",     "--period", "M"};
  struct Case {
    std::vector<std::string> more;
    std::string start, expected;
  };
  const Case kCases[] = {
      {{"--extra", "0"}, "nestcalc: --extra: '0' is not accepted", "0.01 to 9,999,999.99"},
      {{"--extra", "10000000"}, "nestcalc: --extra: '10000000'", "0.01 to 9,999,999.99"},
      {{"--yearly-lump", "1.001"}, "nestcalc: --yearly-lump: '1.001'", "at most 2 decimals"},
      // Given apart ("--lump 12 5000"), the missing half is named.
      {{"--lump", "12"},
       "nestcalc: --lump: '12' is not accepted",
       "missing :AMOUNT after the payment number, as in 12:5000"},
      {{"--lump", "0:100"}, "nestcalc: --lump: '0:100'", "K:AMOUNT"},
      {{"--lump", "301:100"}, "nestcalc: --lump: '301:100'", "from 1 to 300 (the total payments)"},
      {{"--lump", "12:100", "--lump", "12:200"},
       "nestcalc: --lump: '12:200'",
       "payment 12 already has a lump sum"},
      {{"--renew", "5", "5.25"},
       "nestcalc: --renew: '5' is not accepted: missing :RATE after the years, as in 5:4.75\n",
       ""},
      {{"--renew", "5:x"}, "nestcalc: --renew: '5:x' is not accepted", "YEARS:RATE"},
      {{"--renew", "5:0.5"}, "nestcalc: --renew: '5:0.5'", "a rate from 1.000 to 30.000"},
      {{"--renew", "25:5"}, "nestcalc: --renew: '25:5'", "whole years from 1 to 24"},
      {{"--renew", "10:5", "--renew", "5:4"},
       "nestcalc: --renew: '5:4'",
       "must come after 10 years"},
      {{"--renew", "5:5", "--count", "12", "--start", "01/15/2027"},
       "nestcalc: --count goes with --schedule or --report",
       ""},
      {{"--extra", "5", "--start", "02/30/2027"},
       "nestcalc: --start: '02/30/2027'",
       "there is no such date"},
      // The interest of the first month on 100,000.00 is 493.86.
      {{"--payment", "493.86", "--extra", "1"},
       "nestcalc: --payment: '493.86' is not accepted",
       "repays nothing"},
      // After 12 months of 500.00 the first interest at 30 % overtakes it.
      {{"--payment", "500", "--renew", "1:30"},
       "nestcalc: --renew: '1:30' is not accepted",
       "after the renewal the payment 500.00 does not exceed the first period's interest"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.start);
    expectRefused(nestcalc(with(terms, c.more)), c.start, c.expected);
  }
}

// Without --payment, a plan whose default payment repays nothing used to be
// refused as "--payment: 'calculated'", an option the user never gave.
TEST(PlanCommandLine, ARefusedDefaultPaymentNamesWhatWasGiven) {
  const std::vector<std::string> cent = {"--principal", "0.01", "--rate", "30", "--years", "1"};
  const std::string reason =
      " payment 0.00 does not exceed the first period's interest 0.00 on the balance 0.01 at "
      "30.000 %, so it repays nothing";
  expectRefused(debtcalc(with(cent, {"--extra", "1"})),
                "debtcalc: --principal 0.01 --rate 30 --years 1 cannot be planned: the calculated" +
                    reason + "\n",
                "");
  expectRefused(nestcalc(with(cent, {"--period", "w", "--extra", "1"})),
                "nestcalc: --principal 0.01 --rate 30 --years 1 --period w cannot be planned: the "
                "suggested" +
                    reason + "\n",
                "");
  expectRefused(debtcalc(with(cent, {"--payment", "0", "--extra", "1"})),
                "debtcalc: --payment: '0' is not accepted: the calculated" + reason + "\n", "");
}

// A row paying more than 9,999,999.99 used to be printed with its high digits
// dropped: "  249,999.99" for 10,249,999.99.
TEST(PlanCommandLine, APaymentTooWideForTheReportIsStarsThereAndExactInData) {
  const std::vector<std::string> loan = {"--principal", "9999999.99", "--rate", "30",
                                         "--years",     "1",          "--lump", "1:9999999.99",
                                         "--start",     "01/31/2027"};
  const auto report = debtcalc(with(loan, {"--report"}));
  ASSERT_EQ(report.status, 0) << report.err;
  std::vector<std::string> lines;
  std::istringstream text(report.out);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 58u);
  EXPECT_TRUE(lines[7].starts_with("Jan. 31, 2027    1  30.000 ")) << lines[7];  // the first row
  EXPECT_EQ(lines[7].substr(27, 12), "************") << lines[7];                // the amount paid
  EXPECT_EQ(lines[57].substr(27, 12), "************") << lines[57];  // the cumulative footing

  const auto json = debtcalc.json(with(loan, {"--schedule"}));
  EXPECT_EQ(json["schedule"]["rows"][0]["payment"], "10249999.99");
  EXPECT_EQ(json["schedule"]["totals"]["payment"], "10249999.99");
  const auto csv = debtcalc(with(loan, {"--schedule", "--csv"}));
  EXPECT_NE(csv.out.find("\n1,2027-01-31,\"Jan. 31, 2027\",10249999.99,250000.00,"),
            std::string::npos)
      << csv.out;
}

TEST(PlanCommandLine, WithoutPlanOptionsNothingChanges) {
  const auto json =
      nestcalc.json({"--principal", "100000", "--rate", "6", "--years", "25", "--period", "M",
                     "--schedule", "--start", "01/15/2027", "--count", "1"});
  EXPECT_FALSE(json.contains("plan"));
  EXPECT_EQ(cli::keysOf(json["schedule"]["rows"][0]),
            "number date date_text payment interest principal balance ");
}

}  // namespace
}  // namespace calculator_cli
