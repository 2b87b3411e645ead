#include "app/quit_signal.h"

#include <csignal>

namespace borvak {

namespace {
volatile std::sig_atomic_t g_received = 0;

void Handle(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Only async-signal-safe work here: a flag, and both signals back to their default action, so whichever
// comes second is not caught.
extern "C" void OnQuitSignal(int signal) {
  g_received = signal;
  Handle(SIG_DFL);
}
}  // namespace

void QuitSignal::Install() { Handle(OnQuitSignal); }

int QuitSignal::Received() { return g_received; }

const char* QuitSignal::Name(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "unknown";
  }
}

}  // namespace borvak
