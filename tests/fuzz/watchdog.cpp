// The watchdog thread: a poll of the running piece of work five times a
// second.
#include "fuzz/watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A background thread wakes once per interval and ends the process when the work begun with
// start() overruns the limit; the mutex guards the name, start time and running flag that both
// threads use.
constexpr auto pollInterval = std::chrono::milliseconds(200);

}  // namespace

// thread_ is the last member declared, so the flags and mutex that watch() uses exist before the
// thread runs.
Watchdog::Watchdog(std::chrono::seconds limit) : limit_(limit), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    stop_ = true;
    thread_.join();
}

void Watchdog::start(std::string what) {
    const std::lock_guard lock(mutex_);
    what_ = std::move(what);
    started_ = Clock::now();
    running_ = true;
}

void Watchdog::finish() {
    const std::lock_guard lock(mutex_);
    running_ = false;
}

void Watchdog::watch() {
    while (!stop_) {
        std::this_thread::sleep_for(pollInterval);
        const std::lock_guard lock(mutex_);
        if (running_ && Clock::now() - started_ > limit_) {
            std::fprintf(stderr, "%s did not end within %lld s\n", what_.c_str(),
                         static_cast<long long>(limit_.count()));
            std::_Exit(1);
        }
    }
}
