// Ends the whole process when one piece of work outlives its time limit: a
// screen that keeps the program busy without ever waiting for input gives
// control back to nobody, so the run reports it and stops instead of hanging.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // From now on `what` (named in the message) has the limit to finish.
    void start(std::string what);
    void finish();

private:
    using Clock = std::chrono::steady_clock;
    void watch();

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::string what_;
    Clock::time_point started_;
    bool running_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
