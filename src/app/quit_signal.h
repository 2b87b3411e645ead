#pragma once
// SIGINT and SIGTERM as a quit request. The first one only raises a flag that the run loop reads between
// frames, so the run ends the way a quit does (the quit save, the summary line, exit 0); the handler then
// steps aside, so a second signal ends the process at once.
namespace borvak {

class QuitSignal {
 public:
  static void Install();
  // The signal that asked the run to end (SIGINT or SIGTERM); 0 while none has.
  static int Received();
  static const char* Name(int signal);
};

}  // namespace borvak
