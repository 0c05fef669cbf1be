#include "cli/standard_output.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <ostream>
#include <sstream>
#include <string>

namespace cli {
namespace {

// A write that fails part way says why, and nothing more is taken after it.
TEST(CheckedOutput, AFullDeviceIsAFailureWithTheSystemsReason) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  CheckedOutput buffer(full);
  std::ostream out(&buffer);
  const std::string row(1000, 'x');
  for (int k = 0; k < 100 && out; ++k) out << row << '\n';
  EXPECT_FALSE(out.good());
  EXPECT_FALSE(buffer.finish());
  EXPECT_EQ(buffer.failure(), "No space left on device");
  EXPECT_EQ(whyWriteFailed(out), "No space left on device");
}

// A short output sits in the buffer: only the final flush can fail.
TEST(CheckedOutput, TheFinalFlushIsChecked) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  CheckedOutput buffer(full);
  std::ostream out(&buffer);
  out << "one line\n";
  EXPECT_TRUE(out.good());
  EXPECT_FALSE(buffer.finish());
  EXPECT_EQ(buffer.failure(), "No space left on device");
}

TEST(CheckedOutput, WritesEverythingToAWorkingFile) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("checked_output_" + std::to_string(::getpid()) + ".txt");
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  CheckedOutput buffer(file);
  std::ostream out(&buffer);
  for (int k = 0; k < 10'000; ++k) out << k << ',' << '\n';
  EXPECT_TRUE(buffer.finish());
  EXPECT_EQ(buffer.failure(), "");
  std::ifstream in(path);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str().size(), 58'890u);
  EXPECT_TRUE(read.str().ends_with("9999,\n"));
  std::filesystem::remove(path);
}

// Small pieces are gathered into blocks and a piece of a block or more goes
// to the file at once: whatever the mix, the bytes arrive whole and in order.
TEST(CheckedOutput, PiecesOfEverySizeArriveInOrder) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("checked_blocks_" + std::to_string(::getpid()) + ".txt");
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  CheckedOutput buffer(file);
  std::ostream out(&buffer);
  std::string expected;
  char next = 'a';
  for (const std::size_t size :
       {std::size_t{1}, CheckedOutput::kBlockSize - 2, std::size_t{3}, CheckedOutput::kBlockSize,
        std::size_t{70'000}, std::size_t{5}, std::size_t{2} * CheckedOutput::kBlockSize + 7}) {
    const std::string piece(size, next);
    next = next == 'z' ? 'a' : static_cast<char>(next + 1);
    out << piece;
    out.put('\n');
    expected += piece + '\n';
  }
  EXPECT_TRUE(out.good());
  EXPECT_TRUE(buffer.finish());
  std::ifstream in(path, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_TRUE(read.str() == expected) << read.str().size() << " bytes of " << expected.size();
  std::filesystem::remove(path);
}

// `nestcalc --rate 99 >&-` refuses on standard error; standard output was
// never written, so its being closed loses nothing and adds no second line.
TEST(CheckedOutput, AClosedStreamFailsOnlyWhenSomethingWasWritten) {
  for (const bool write : {false, true}) {
    SCOPED_TRACE(write);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    std::FILE* file = ::fdopen(pipeEnds[1], "w");
    ASSERT_NE(file, nullptr);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);  // the descriptor under the C stream is gone
    CheckedOutput buffer(file);
    std::ostream out(&buffer);
    if (write) out << "figures\n";
    EXPECT_EQ(buffer.finish(), !write);
    EXPECT_EQ(buffer.failure(), write ? "Bad file descriptor" : "");
  }
}

// A pipe the parent left non-blocking used to end the output once the pipe was full,
// after 64 KiB, with "Resource temporarily unavailable". The reader here starts only once
// the pipe is (all but a page) full, so the writer meets a full pipe.
TEST(CheckedOutput, ANonBlockingPipeIsWaitedForUntilItTakesEverything) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK), 0);
  constexpr int kFull = 65536 - 4096;  // a pipe holds 16 pages of 4 KiB
  auto reading = std::async(std::launch::async, [reader = ends[0]] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int queued = 0;
    while (::ioctl(reader, FIONREAD, &queued) == 0 && queued < kFull &&
           std::chrono::steady_clock::now() < deadline) {
      ::poll(nullptr, 0, 2);
    }
    std::string got;
    char buffer[65536];
    for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
    ::close(reader);
    return std::make_pair(queued, got);
  });
  std::FILE* file = ::fdopen(ends[1], "w");
  ASSERT_NE(file, nullptr);
  CheckedOutput buffer(file);
  std::ostream out(&buffer);
  const std::string row = std::string(99, 'x') + '\n';
  for (int k = 0; k < 10'000; ++k) out << row;
  EXPECT_TRUE(buffer.finish()) << buffer.failure();
  const auto [queued, got] = reading.get();
  EXPECT_GE(queued, kFull) << "the pipe was never full";
  EXPECT_EQ(got.size(), 1'000'000u);
  EXPECT_EQ(got.substr(got.size() - 100), row);
}

TEST(CheckedOutput, AnyOtherStreamFailsWithoutAReason) {
  std::ostringstream out;
  out.setstate(std::ios::badbit);
  EXPECT_EQ(whyWriteFailed(out), "write error");
  EXPECT_EQ(standardOutputFailure("write error"), "cannot write standard output: write error");
}

}  // namespace
}  // namespace cli
