#pragma once
// Sets up a run from the command line and drives it: the long-lived services, the first scene, the input,
// the trace, the summary.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/input_script.h"
#include "app/options.h"

namespace borvak {

class GameRunner {
 public:
  static constexpr const char* WINDOW_TITLE = "Borvak";
  static constexpr const char* WINDOW_ICON = "app_icon";  // a sprite

  // Everything before the first frame. False with a one-line error when the run cannot start.
  bool Setup(const Options& options, std::string& error);
  // Runs headless to the end; returns the exit code.
  int RunHeadless();
  // Runs in a window until it is closed; returns the exit code (1 when no window can be opened).
  int RunWindow();
  bool SaveScreenshot(const std::string& path, std::string& error);
  bool WriteStockReport(const std::string& path, std::string& error);
  // The closing summary line; later subsystems add their own fields.
  nlohmann::ordered_json Summary() const;
  static void AddSummaryField(std::function<void(nlohmann::ordered_json&)> add);

  // One frame of the fixed-rate clock, with the scripted input due by its end.
  void Frame();
  bool QuitRequested() const { return _quit; }
  void RequestQuit() { _quit = true; }
  void OnKey(const std::string& key);

 private:
  // Whether the run should stop now: a quit was asked for by the game, the window or a signal.
  bool Ending();
  // A key of the window; it takes effect in the next frame.
  void PushKey(const std::string& key);
  void HandleKey(const std::string& key, double time);

  Options _options;
  InputScript _script;
  std::vector<ScriptedEvent> _keyTouches;  // keys that stand for gestures become short scripted touches
  std::vector<std::string> _windowKeys;
  std::string _loadError;
  std::string _inputError;  // a tap-on that found nothing to tap
  bool _quit = false;
};

}  // namespace borvak
