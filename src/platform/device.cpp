/*
 * Records what the game asks of the device and, outside headless mode, passes it on to the
 * desktop. The methods share one State behind S(): vibrations and web addresses are logged in both
 * modes, but hardware and browser are reached only when not headless. The haptic device is opened
 * on the first rumble that needs it, and device information is gathered on first demand. Nothing
 * here locks, so calls must not overlap between threads.
 */
#include "platform/device.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "platform/sdl/sdl_gamepads.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace borvak {

namespace {

constexpr std::size_t MAX_URL_LENGTH = 2048;
constexpr float RUMBLE_STRENGTH = 0.75f;

struct State {
  // Room for the vibrations of a long level (one a hit), so that a hit in play allocates nothing.
  State() { vibrations.reserve(1024); }
  // Headless from the start, so no rumble or browser is tried until SetHeadless(false).
  bool headless = true;
  std::vector<VibrationRecord> vibrations;
  std::vector<UrlRequest> urls;
  std::optional<DeviceInfo> info;
  bool quit = false;
  bool neverSleep = false;
  ScreenOrientation orientation = ScreenOrientation::PORTRAIT;
  std::array<bool, 5> autorotate{true, true, true, true, true};
  // Set even when the search finds nothing, so a machine without haptics is not searched again at
  // each vibration.
  bool hapticTried = false;
  SDL_Haptic* haptic = nullptr;
};

State& S() {
  static State s;
  return s;
}

void CloseHaptic() {
  State& s = S();
  // An open device goes with one start of the haptic subsystem, so both are given back together.
  // Clearing hapticTried below lets a later rumble search again.
  if (s.haptic) {
    SDL_HapticClose(s.haptic);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  }
  s.haptic = nullptr;
  s.hapticTried = false;
}

// The first haptic device that can rumble, looked for once.
SDL_Haptic* Haptic() {
  State& s = S();
  if (s.headless) return nullptr;
  if (s.hapticTried) return s.haptic;
  s.hapticTried = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  for (int i = 0; i < SDL_NumHaptics() && !s.haptic; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (!h) continue;
    // A device that is kept ends the loop through its condition; one that cannot rumble is closed
    // at once.
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) s.haptic = h;
    else SDL_HapticClose(h);
  }
  // Balances the start above when no device was kept; otherwise CloseHaptic does it.
  if (!s.haptic) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return s.haptic;
}

// A game controller is also a haptic device: it rumbles through the controller interface alone.
void Rumble(long milliseconds) {
  if (milliseconds <= 0 || S().headless) return;
  // Controllers come first; the haptic device is looked for only when this returns false.
  if (SdlGamepads::Rumble(static_cast<int>(milliseconds))) return;
  if (SDL_Haptic* h = Haptic()) SDL_HapticRumblePlay(h, RUMBLE_STRENGTH, static_cast<Uint32>(milliseconds));
}

std::string Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return Trim(line);
}

// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::string CpuInfo(std::string_view key) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // Splitting at the first colon lets the value hold further ones. The file pads its keys with
    // tabs, hence the trim before comparing.
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (Trim(std::string_view(line).substr(0, colon)) == key) return Trim(std::string_view(line).substr(colon + 1));
  }
  return "";
}

// Only s is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Hands the address to the desktop's opener as one argument, never through a shell. The child forks
// again and exits at once, so the opener is not left as a zombie of the game.
bool LaunchBrowser(const std::string& url) {
  // Local copies, because execvp takes pointers to writable characters.
  std::string program = "xdg-open";
  std::string arg = url;
  char* const argv[] = {program.data(), arg.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const pid_t opener = fork();
    if (opener == 0) {
      execvp(argv[0], argv);
      // Reached only when the opener could not be started. _exit skips the game's exit handlers
      // and does not flush the output buffers copied by fork.
      _exit(127);
    }
    _exit(opener < 0 ? 1 : 0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  // True means that the second fork worked, not that the opener ran: its own exit code reaches
  // nobody here.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void Device::SetHeadless(bool headless) {
  if (headless) CloseHaptic();
  S().headless = headless;
}

bool Device::Headless() { return S().headless; }

void Device::Reset() {
  // Must come before the state is replaced, or the pointer to the open device would be lost.
  CloseHaptic();
  const bool headless = S().headless;
  S() = State{};
  S().headless = headless;
}

// ---- vibration --------------------------------------------------------------------------------------

void Device::Vibrate(int milliseconds) {
  // All negative lengths are logged as -1 and rumble for the default time. Zero is logged too but
  // does not rumble.
  if (milliseconds < 0) milliseconds = -1;
  S().vibrations.push_back({static_cast<std::int64_t>(Time::FrameCount()), milliseconds, {}, -1});
  Rumble(milliseconds < 0 ? DEFAULT_VIBRATION_MS : milliseconds);
}

void Device::VibratePattern(std::vector<long> pattern, int repeat) {
  // A rumble has one length: the pattern's on-times played as one pass, repeats left out.
  long on = 0;
  // On-times sit at the odd places, pauses at the even ones: {0, 100, 50, 200} rumbles for 300 ms.
  // The sum has to be taken before the pattern is moved into the log.
  for (std::size_t i = 1; i < pattern.size(); i += 2)
    if (pattern[i] > 0) on += pattern[i];
  S().vibrations.push_back({static_cast<std::int64_t>(Time::FrameCount()), 0, std::move(pattern), repeat});
  Rumble(on);
}

bool Device::HasVibrator() { return true; }

const std::vector<VibrationRecord>& Device::VibrationLog() { return S().vibrations; }

// ---- information ------------------------------------------------------------------------------------

const DeviceInfo& Device::Info() {
  State& s = S();
  // Kept after the first call, so a later SetHeadless does not change it; Reset clears it and
  // SetInfo replaces it.
  if (!s.info) s.info = s.headless ? DeviceInfo{} : ProbeInfo();
  return *s.info;
}

void Device::SetInfo(DeviceInfo info) { S().info = std::move(info); }

DeviceInfo Device::ProbeInfo() {
  // A text or battery probe that yields nothing leaves the default of DeviceInfo in place.
  DeviceInfo d;
  if (std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name"); !model.empty()) d.model = model;
  std::array<char, 256> host{};
  // The last byte is held back and stays zero, so a name cut short is still terminated.
  if (gethostname(host.data(), host.size() - 1) == 0 && host[0] != '\0') d.name = host.data();
  int percent = -1;
  SDL_GetPowerInfo(nullptr, &percent);
  // SDL leaves a negative percentage when the charge is unknown; 85 becomes 0.85.
  if (percent >= 0) d.batteryLevel = static_cast<float>(percent) / 100.0f;
  if (std::string cpu = CpuInfo("model name"); !cpu.empty()) d.processorType = cpu;
  if (std::string mhz = CpuInfo("cpu MHz"); !mhz.empty()) {
    d.processorFrequencyMhz = static_cast<int>(std::lround(std::strtod(mhz.c_str(), nullptr)));
  } else if (std::string khz = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"); !khz.empty()) {
    // This file counts in kHz: 3600000 becomes 3600 MHz. It is read only when cpuinfo gives no
    // clock.
    d.processorFrequencyMhz = static_cast<int>(std::strtol(khz.c_str(), nullptr, 10) / 1000);
  }
  d.processorCount = SDL_GetCPUCount();
  utsname u{};
  if (uname(&u) == 0) d.operatingSystem = std::string(u.sysname) + " " + u.release;
  d.systemMemoryMb = SDL_GetSystemRAM();
  // The kernel's driver of the first graphics card, and its memory where the driver tells it.
  std::error_code ec;
  const std::filesystem::path card = "/sys/class/drm/card0/device";
  if (const auto driver = std::filesystem::read_symlink(card / "driver", ec); !ec && !driver.filename().empty())
    d.graphicsDeviceName = driver.filename().string();
  // The driver tells bytes: 8589934592 becomes 8192 MB.
  if (std::string vram = FirstLine((card / "mem_info_vram_total").c_str()); !vram.empty())
    d.graphicsMemoryMb = static_cast<int>(std::strtoll(vram.c_str(), nullptr, 10) / (1024 * 1024));
  return d;
}

// ---- web addresses ----------------------------------------------------------------------------------

bool Device::IsOpenableUrl(const std::string& url) {
  if (url.size() > MAX_URL_LENGTH) return false;
  std::size_t rest;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else return false;
  // A host must follow; spaces and control characters would let the opener read the address differently.
  if (rest >= url.size() || url[rest] == '/') return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) == 0x7F) return false;
  return true;
}

bool Device::OpenUrl(std::string url) {
  UrlRequest r;
  // A refused address is still traced and logged, but never reaches the opener.
  r.accepted = IsOpenableUrl(url);
  if (r.accepted && !S().headless) r.opened = LaunchBrowser(url);
  if (Trace::Enabled()) {
    if (r.accepted) Trace::Emit("url_open", {{"url", url}, {"browser", r.opened}});
    else Trace::Emit("url_refused", {{"url", url}});
  }
  r.url = std::move(url);
  // In headless mode an accepted address counts as success although nothing is launched. Worked
  // out before r is moved into the log.
  const bool result = r.accepted && (S().headless || r.opened);
  S().urls.push_back(std::move(r));
  return result;
}

const std::vector<UrlRequest>& Device::UrlLog() { return S().urls; }

// ---- application ------------------------------------------------------------------------------------

void Device::Quit() { S().quit = true; }
bool Device::QuitRequested() { return S().quit; }

void Device::SetNeverSleep(bool neverSleep) {
  // The wish is stored in both modes; SDL is told only while its video subsystem is running.
  S().neverSleep = neverSleep;
  if (S().headless || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (neverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

bool Device::NeverSleep() { return S().neverSleep; }
void Device::SetOrientation(ScreenOrientation orientation) { S().orientation = orientation; }
ScreenOrientation Device::Orientation() { return S().orientation; }

void Device::SetAutorotate(ScreenOrientation orientation, bool allowed) {
  // The enum's numeric value is the index, so it must be below 5.
  S().autorotate[static_cast<std::size_t>(orientation)] = allowed;
}

bool Device::AutorotateAllowed(ScreenOrientation orientation) {
  return S().autorotate[static_cast<std::size_t>(orientation)];
}

}  // namespace borvak
