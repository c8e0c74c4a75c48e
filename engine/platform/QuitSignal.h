#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to quit: the frame loop sees the flag and ends the run as a closed
// window does (saving on the way), instead of the process dying where it stands.
namespace fg {

// Installs the handlers (again after a reset); call before SDL is started so that its own handlers stay out.
void InstallQuitSignals();
// A signal arrived since the install.
bool QuitSignalled();
// Clears the flag (tests).
void ResetQuitSignal();

}  // namespace fg
