#pragma once
// The calling thread's CPU time, for profiling: unlike wall time it does not grow while the thread waits
// for a core on a busy machine. Never for game logic.
#include <chrono>
#include <ctime>

namespace fg {

inline double ThreadCpuMilliseconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) == 0)
        return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
#endif
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace fg
