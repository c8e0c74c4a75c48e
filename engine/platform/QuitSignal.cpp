#include "engine/platform/QuitSignal.h"

#include <csignal>

namespace fg {
namespace {

volatile std::sig_atomic_t gSignalled = 0;

extern "C" void OnQuitSignal(int) {
    gSignalled = 1;
}

}  // namespace

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A closed terminal: the player is gone as surely as after SIGTERM.
    sigaction(SIGHUP, &action, nullptr);
}

bool QuitSignalled() {
    return gSignalled != 0;
}

void ResetQuitSignal() {
    gSignalled = 0;
}

}  // namespace fg
