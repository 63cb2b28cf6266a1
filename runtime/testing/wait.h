#pragma once
// Waiting for what another process does: a file it writes or removes. The
// condition is looked at every few milliseconds; the limit only keeps a test
// whose event never comes from hanging, and is generous, because a loaded
// machine (a build beside the tests, the sanitizers) may take seconds to start
// a program.
#include <chrono>
#include <functional>
#include <thread>

namespace qvx::testing {

inline constexpr std::chrono::seconds kWaitLimit{120};

// True once `done` holds, false when the limit passed first.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace qvx::testing
