#pragma once
// The services of the device the game runs on: vibration, device information, opening web pages, quitting,
// screen-sleep and orientation settings. Everything is recorded so headless runs and tests can see what
// the game asked for. While headless (the default, until the program says it runs in a window) nothing
// leaves the process: no rumble, no browser, and device information keeps its fixed defaults so a run
// stays a pure function of its inputs.
#include <cstdint>
#include <string>
#include <vector>

namespace borvak {

enum class ScreenOrientation { PORTRAIT, PORTRAIT_UPSIDE_DOWN, LANDSCAPE_LEFT, LANDSCAPE_RIGHT, AUTO_ROTATION };

struct VibrationRecord {
  std::int64_t frame = 0;  // Time::FrameCount() when asked
  int milliseconds = 0;    // -1: the platform default
  std::vector<long> pattern;  // alternating off and on milliseconds; empty for a plain vibration
  int repeat = -1;            // pattern index to repeat from, -1: once
};

struct UrlRequest {
  std::string url;
  bool accepted = false;  // an http or https address
  bool opened = false;    // handed to the system browser
};

// Unknown text reads "unknown"; unknown numbers read 0, and the battery level -1.
struct DeviceInfo {
  std::string graphicsDeviceName = "unknown";
  std::string model = "unknown";
  std::string name = "unknown";
  float batteryLevel = -1;  // 0..1
  std::string processorType = "unknown";
  int processorFrequencyMhz = 0;
  int processorCount = 0;
  std::string operatingSystem = "unknown";
  int systemMemoryMb = 0;
  int graphicsMemoryMb = 0;
};

class Device {
 public:
  static constexpr int DEFAULT_VIBRATION_MS = 400;

  static void SetHeadless(bool headless);
  static bool Headless();
  // Forgets every record and setting; for tests.
  static void Reset();

  static void Vibrate(int milliseconds = -1);
  static void VibratePattern(std::vector<long> pattern, int repeat);
  // Always: headless the log stands in for one; in a window a vibration rumbles the connected game
  // controllers (or another haptic device), and does nothing without one.
  static bool HasVibrator();
  static const std::vector<VibrationRecord>& VibrationLog();

  // The defaults while headless (unless set); otherwise probed once. SetInfo overrides, e.g. with the
  // renderer's name once a window is open.
  static const DeviceInfo& Info();
  static void SetInfo(DeviceInfo info);
  // What /proc, /sys, uname and SDL tell about this machine.
  static DeviceInfo ProbeInfo();

  // Only http:// and https:// addresses are accepted; false for anything else. Accepted ones go to the
  // system browser unless headless. Every request is recorded.
  static bool OpenUrl(std::string url);
  static bool IsOpenableUrl(const std::string& url);
  static const std::vector<UrlRequest>& UrlLog();

  // The program polls this and ends the run.
  static void Quit();
  static bool QuitRequested();

  static void SetNeverSleep(bool neverSleep);
  static bool NeverSleep();
  static void SetOrientation(ScreenOrientation orientation);
  static ScreenOrientation Orientation();
  // Which orientations automatic rotation may turn to.
  static void SetAutorotate(ScreenOrientation orientation, bool allowed);
  static bool AutorotateAllowed(ScreenOrientation orientation);

  static bool IsMobilePlatform() { return false; }
  static bool IsWebPlatform() { return false; }
};

}  // namespace borvak
