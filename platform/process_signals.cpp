/*
 * Ignores SIGXFSZ process-wide, so over-limit writes fail with EFBIG and return.
 */
#include "platform/process_signals.hpp"

#include <csignal>

namespace platform {

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace platform
