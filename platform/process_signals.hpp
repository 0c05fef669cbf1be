#pragma once

namespace platform {

// The first thing every program does, screens and command line alike: a write past the
// file-size limit (ulimit -f) fails with EFBIG and is told like a full disk, instead of
// ending the program by SIGXFSZ with no word, a half file left and, on the screens, the
// terminal left as the program had it. Programs the calculators start (a printer
// command) get the signal back at its default.
//   int main(int argc, char** argv) {
//     platform::ignoreFileSizeSignal();
//     ...
//   }
void ignoreFileSizeSignal();

}  // namespace platform
