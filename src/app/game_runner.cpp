/*
 * Prepares the game from the run's options and then steps it, either as a headless loop with a
 * bounded number of frames or inside a window. Setup has to succeed first, since it seeds the
 * random sequences, registers the types and loads the first scene that both loops run on. Both
 * loops go through Frame, which gathers input from window keys, the input script and the bot,
 * pushes the key touches that are due, and only then runs the world by one fixed step. Errors
 * raised inside a frame are left in members that the loops read afterwards. Summary reports the
 * end state through fields registered beforehand.
 */
#include "app/game_runner.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/autoplay.h"
#include "app/quit_signal.h"
#include "obstacles/spawn_trace.h"
#include "app/registration.h"
#include "app/window_settings.h"
#include "core/lane_object.h"
#include "effects/reduced_motion.h"
#include "level/game_manager.h"
#include "persistence/save_password.h"
#include "platform/assets.h"
#include "platform/audio/audio_service.h"
#include "platform/data_dir.h"
#include "platform/device.h"
#include "platform/entity.h"
#include "platform/entity_template.h"
#include "platform/notice.h"
#include "platform/random.h"
#include "platform/gfx/renderer.h"
#include "platform/gfx/sprite.h"
#include "platform/registry.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/sdl/sdl_window.h"
#include "platform/settings_file.h"
#include "platform/time.h"
#include "platform/trace.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/world.h"
#include "player/player_state_label.h"
#include "scenes/scene_graph.h"

namespace borvak {

namespace {
// The list lives inside the function so that it is built on the first call, which makes it usable
// even by code that registers a field during static initialisation.
std::vector<std::function<void(nlohmann::ordered_json&)>>& SummaryFields() {
  static std::vector<std::function<void(nlohmann::ordered_json&)>> fields;
  return fields;
}
constexpr double DEFAULT_HEADLESS_SECONDS = 30;
// One bot serves the whole process: Setup seeds it and Frame drives it, so both have to reach the
// same object.
Autoplay& Bot() {
  static Autoplay bot;
  return bot;
}
// The level's state, wave and score close the summary; null outside a level.
void AddLevelSummary() {
  // The field list outlives a GameRunner, so without this flag a second Setup would register the
  // same fields again.
  static bool added = false;
  if (added) return;
  added = true;
  // The function is stored now and called by Summary, so it looks the manager up at that moment
  // instead of holding a pointer that a scene change could leave dangling.
  GameRunner::AddSummaryField([](nlohmann::ordered_json& s) {
    const GameManager* gm = GameManager::instance();
    s["state"] = gm ? nlohmann::ordered_json(GameManager::StateName(gm->State())) : nlohmann::ordered_json();
    s["wave"] = gm ? nlohmann::ordered_json(gm->GetCurrentWave()) : nlohmann::ordered_json();
    s["score"] = gm ? nlohmann::ordered_json(gm->Points()) : nlohmann::ordered_json();
    // The dodge counts do not come from the manager, so they are written even when the three
    // fields above are null.
    const DodgeCounts& d = ObstacleDodges();
    s["dodges"] = {{"borvak", d.borvak}, {"rock", d.rock}, {"splatter", d.splatter}};
  });
  // The story graph's position; null without a scene flow.
  GameRunner::AddSummaryField([](nlohmann::ordered_json& s) {
    const SceneGraph* flow = SceneGraph::instance();
    s["progression"] = flow ? nlohmann::ordered_json(flow->progression()) : nlohmann::ordered_json();
  });
}
// A broken settings file is reported and left alone; the run goes on with the defaults.
void LoadSettings(const Options& options) {
  std::string why;
  if (!SettingsFile::Load(why)) std::fprintf(stderr, "borvak: %s\n", why.c_str());
  if (!ReducedMotion::LoadSetting(why)) std::fprintf(stderr, "borvak: %s\n", why.c_str());
  // Applied after the stored setting is loaded, so that the option has the last word. It can only
  // switch reduced motion on: without the option the stored setting stands.
  if (options.reducedMotion) ReducedMotion::SetForRun(true);
}
}  // namespace

void GameRunner::AddSummaryField(std::function<void(nlohmann::ordered_json&)> add) { SummaryFields().push_back(std::move(add)); }

// Stops at the first step that fails and returns false with the reason in error. The string must
// come in empty, because any text found in it after the registry check counts as a failure.
bool GameRunner::Setup(const Options& options, std::string& error) {
  _options = options;
  RegisterEverything();
  // Gathers the registry's faults into one message, so they can be mended in one go: two faults
  // "a" and "b" give "a; b".
  for (const std::string& fault : Registry::Get().Errors()) error += (error.empty() ? "" : "; ") + fault;
  if (!error.empty()) return false;
  AddLevelSummary();
  World::Reset();
  // The seed is set before the services and the first scene are created, so that draws made while
  // they load already follow it.
  Random::Seed(options.seed);
  Bot().SetSeed(options.seed);
  Bot().SetHuman(options.humanBot);
  GameManager::SetStartWave(options.startWave);
  PlayerStateLabel::SetShown(options.debugOverlay);
  if (!options.dataDir.empty()) DataDir::Set(options.dataDir);
  SavePassword::Set(options.savePassword);
  if (!DataDir::Ensure(error)) return false;
  LoadSettings(options);
  // Headless runs keep the fixed device defaults, so a run stays a function of its inputs.
  if (!options.headless) Device::SetInfo(Device::ProbeInfo());
  else Device::SetHeadless(true);  // and its state is made now, not at the first vibration in play
  // Tracing opens before the world is filled, so the first scene's loading can appear in the
  // trace.
  if (!options.traceFile.empty() && !Trace::Open(options.traceFile, error)) return false;
  if (!options.inputFile.empty() && !_script.Load(options.inputFile, error)) return false;

  World& world = World::Get();
  // Counting is switched on before anything is instantiated; copies made earlier would be absent
  // from the report that WriteStockReport writes at the end.
  world.CountCopies(!options.stockReportFile.empty());
  // Drawing is off only when both options are given. With a window, noRender alone has no effect.
  Screen::SetDrawingEnabled(!(options.headless && options.noRender));
  RenderSystem::ClearBuilders();
  world.render = [] { RenderSystem::RenderFrame(); };
  nlohmann::json list;
  if (!ReadJsonFile((Assets::Root() / "scenes" / "scene_list.json").string(), list, error)) return false;
  // The order of the tests matters: indexing a JSON value that is not an object by a name throws,
  // so the first two tests have to fail before the index is reached.
  if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
    error = "assets/scenes/scene_list.json: expected {\"scenes\": [names...]}";
    return false;
  }
  std::vector<std::string> names;
  for (const auto& n : list["scenes"]) {
    // Checked before the conversion below, which would throw on a number or a null instead of
    // giving this message.
    if (!n.is_string()) {
      error = "assets/scenes/scene_list.json: scene names are strings";
      return false;
    }
    names.push_back(n.get<std::string>());
  }
  world.SetSceneList(names);
  // Both subscriptions are made before LoadScene below, so the first scene is covered as well.
  world.sceneLoaded.Subscribe([](const std::string& scene) { Trace::Emit("scene_loaded", {{"scene", scene}}); });
  // Keeps the reason for the run loops, which read it after each frame. The handler holds this
  // runner's address, so the runner must stay alive and in place as long as the world can raise
  // the signal.
  world.sceneLoadFailed.Subscribe([this](const std::string& why) { _loadError = why; });

  // The long-lived services come from one template before any scene, so every scene can be started directly.
  auto services = Assets::Load<EntityTemplate>("services", error);
  if (!services) return false;
  if (Entity* e = world.Instantiate(*services, {0, 0, 0})) e->SetSurvivesSceneLoad(true);

  // A scene given in the options wins, then the first name of the list. With neither, the name
  // stays empty and setup fails below.
  const std::string first = options.scene.empty() ? (names.empty() ? std::string() : names.front()) : options.scene;
  if (first.empty()) {
    error = "the scene list is empty and no --scene was given";
    return false;
  }
  auto result = world.LoadScene(first);
  if (!result.ok) {
    error = result.error;
    // A mistyped name: say which there are.
    std::error_code ec;
    // The list is added only when the name is neither listed nor an existing file, since a scene
    // that exists but fails to load has a different fault. With scenes a and b the message ends in
    // "; the scenes are a, b". The error code keeps the file check from throwing.
    if (std::find(names.begin(), names.end(), first) == names.end() && !std::filesystem::exists(first, ec)) {
      error += "; the scenes are";
      for (std::size_t i = 0; i < names.size(); ++i) error += (i ? ", " : " ") + names[i];
    }
    return false;
  }
  // Capture starts last, so a setup that fails earlier leaves no recording running.
  if (!options.audioOutFile.empty()) {
    auto capture = Audio::StartCapture(options.audioOutFile);
    if (!capture.ok) {
      error = capture.error;
      return false;
    }
  }
  return true;
}

namespace {
// A tap-on aims at what a player could see: an active element with a drawn image or label on it or below it.
bool VisibleElementCentre(const std::string& name, Vec2& centre) {
  // A fully transparent image or an empty label does not count as drawn, but one visible part is
  // enough: a button with a clear image and the label "OK" passes through its label. When nothing
  // is drawn the function returns false and leaves centre untouched.
  Entity* e = Entity::Find(name);
  if (!e || !e->ActiveInHierarchy()) return false;
  std::vector<UiImage*> imgs;
  e->GetComponentsInChildren(imgs);
  std::vector<UiText*> texts;
  e->GetComponentsInChildren(texts);
  bool drawn = false;
  for (const UiImage* i : imgs) drawn = drawn || (i->IsActiveAndEnabled() && i->color.a > 0);
  for (const UiText* t : texts) drawn = drawn || (t->IsActiveAndEnabled() && !t->text.empty());
  return drawn && EventSystem::FindElementCentre(name, centre);
}
}  // namespace

void GameRunner::OnKey(const std::string& key) {
  // Reached from HandleKey for keys that neither the interface nor a gesture has taken. The pause
  // and the resume are sent in one call, so no frame runs between them.
  if (key == "escape") {
    // The window's Escape: the application goes to the background and comes back.
    World::Get().SendAppPause(true);
    World::Get().SendAppPause(false);
  } else if (key == "up" || key == "down") {
    Input::SetVerticalAxis(key == "up" ? 1.0f : -1.0f);
  }
}

void GameRunner::Frame() {
  // The end of the time slice this frame covers. Script events and key touches up to this moment
  // belong to the frame; later ones wait for their own.
  const double end = Time::RealTime() + InputScript::FRAME;
  // Axes and buttons hold for one frame only. Without this reset a single key press would keep
  // moving the selection in the frames after it.
  Input::SetVerticalAxis(0);
  Input::SetHorizontalAxis(0);
  Input::SetSubmit(false);
  Input::SetCancel(false);
  // The window's keys wait for the frame, so that what they set is not cleared before the frame sees it.
  for (const std::string& key : std::exchange(_windowKeys, {})) HandleKey(key, Time::RealTime());
  auto onKey = [this](const std::string& key, double time) { HandleKey(key, time); };
  // On a script error the world is not stepped at all; the reason is left in _inputError for the
  // headless loop to print.
  if (!_script.Feed(end, onKey, VisibleElementCentre, _inputError)) return;
  if (_options.autoplay) Bot().Frame();
  // HandleKey keeps this list sorted by time, so looking at the front is enough. The small margin
  // lets a touch due exactly at the frame's end through despite rounding in the summed times.
  while (!_keyTouches.empty() && _keyTouches.front().time <= end + 1e-9) {
    Input::Push(_keyTouches.front().touch);
    _keyTouches.erase(_keyTouches.begin());
  }
  // The step is the same however long the frame really took, and the sound advances by the same
  // amount, so the two keep together. The notice is drawn after the world's frame so that it lies
  // on top.
  World::Get().RunFrame(static_cast<float>(InputScript::FRAME));
  if (Screen::DrawingEnabled()) Notice::Draw(Screen::GetRenderer());
  Audio::AdvanceFrame(static_cast<float>(InputScript::FRAME));
}

int GameRunner::RunHeadless() {
  std::uint64_t frames;
  // An exact frame count takes precedence over a duration. Seconds are turned into frames at 60 a
  // second and rounded: 2.5 gives 150, and the default of 30 gives 1800.
  if (_options.frames) frames = *_options.frames;
  else frames = static_cast<std::uint64_t>(std::llround(_options.seconds.value_or(DEFAULT_HEADLESS_SECONDS) * 60.0));
  bool shot = false;
  std::string error;
  for (std::uint64_t i = 0; i < frames && !Ending(); ++i) {
    Frame();
    if (!_inputError.empty() || !_loadError.empty()) {
      std::fprintf(stderr, "borvak: %s\n", (_inputError.empty() ? _loadError : _inputError).c_str());
      Audio::StopCapture();
      return 1;
    }
    // Taken once, after the first frame that reaches the requested time; the margin keeps rounding
    // from delaying it by a frame.
    if (!shot && _options.screenshotAt && Time::RealTime() + 1e-9 >= *_options.screenshotAt) {
      if (!SaveScreenshot(_options.screenshotFile, error)) {
        std::fprintf(stderr, "borvak: %s\n", error.c_str());
        return 1;
      }
      shot = true;
    }
  }
  World::Get().SendQuit();
  if (Audio::IsCapturing()) {
    auto r = Audio::StopCapture();
    if (!r.ok) {
      std::fprintf(stderr, "borvak: %s\n", r.error.c_str());
      return 1;
    }
  }
  // Covers a run without a requested time, and one that ended before that time came: the picture
  // then shows the final state.
  if (!shot && !_options.screenshotFile.empty() && !SaveScreenshot(_options.screenshotFile, error)) {
    std::fprintf(stderr, "borvak: %s\n", error.c_str());
    return 1;
  }
  if (!_options.stockReportFile.empty() && !WriteStockReport(_options.stockReportFile, error)) {
    std::fprintf(stderr, "borvak: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

// One line a scene and template: "SCENE TEMPLATE COPIES", the most copies any one load of the scene made of
// the template (scripts/measure-stock.sh reads it). Names in this game hold no spaces.
bool GameRunner::WriteStockReport(const std::string& path, std::string& error) {
  // An empty list still writes an empty file and succeeds, because zero bytes written equals the
  // zero bytes asked for.
  std::string text;
  for (const World::CopyCount& c : World::Get().CopiesMade())
    text += c.scene + " " + c.templateName + " " + std::to_string(c.copies) + "\n";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  const bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Closing is checked too, because buffered data may reach the disk only then and a full disk
  // would show up here.
  if (f && std::fclose(f) != 0) error = "--stock-report: cannot write '" + path + "'";
  if (!ok) error = "--stock-report: cannot write '" + path + "': " + std::strerror(errno);
  return ok && error.empty();
}

bool GameRunner::Ending() {
  // Setting _quit makes the end permanent and also limits the trace to one entry, however often
  // the loops ask. A signal that arrives after the window was closed is not traced, as _quit is
  // already set.
  if (const int signal = QuitSignal::Received(); signal != 0 && !_quit) {
    _quit = true;
    Trace::Emit("signal", {{"name", QuitSignal::Name(signal)}});
  }
  return _quit || Device::QuitRequested();
}

bool GameRunner::SaveScreenshot(const std::string& path, std::string& error) {
  auto r = Screen::GetRenderer().SavePng(path);
  if (!r.ok) error = r.error;
  else Trace::Emit("screenshot", {{"file", path}});
  return r.ok;
}

void GameRunner::PushKey(const std::string& key) { _windowKeys.push_back(key); }

namespace {
// Keys as the interface reads them: arrows move the selection, space and Enter press it, Escape and
// Backspace press the panel's back button where it has one.
bool NavigationKey(const std::string& key) {
  if (key == "up" || key == "down") Input::SetVerticalAxis(key == "up" ? 1.0f : -1.0f);
  else if (key == "left" || key == "right") Input::SetHorizontalAxis(key == "right" ? 1.0f : -1.0f);
  else if (key == "space" || key == "return") Input::SetSubmit(true);
  else if ((key == "escape" || key == "backspace") && EventSystem::CanCancel()) Input::SetCancel(true);
  else return false;
  return true;
}
}  // namespace

// While a navigable panel is open the keys belong to the interface; otherwise they stand for gestures
// (arrows swipe, space and up tap), so a level's controls never change with the menus. Backspace means
// something in menus only.
void GameRunner::HandleKey(const std::string& key, double time) {
  // NavigationKey returns false for a key the open panel has no use for, and such a key carries on
  // as a gesture. Escape on a panel that cannot be cancelled therefore goes on to the code below.
  if (EventSystem::NavigationActive() && NavigationKey(key)) return;
  if (key == "backspace") return;
  std::vector<ScriptedEvent> events;
  // A gesture is a series of touches with times, some of which may fall in later frames, so they
  // are queued here and pushed by Frame when due.
  if (InputScript::KeyGesture(key, time, events)) {
    Input::SetTouchScreen(false);
    _keyTouches.insert(_keyTouches.end(), events.begin(), events.end());
    // Gestures of two keys can overlap in time, so the queue is sorted again. The sort is stable
    // so that touches with equal times keep their order and a finger's end cannot slip ahead of
    // its beginning.
    std::stable_sort(_keyTouches.begin(), _keyTouches.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
  } else {
    OnKey(key);
  }
}

int GameRunner::RunWindow() {
  std::string error;
  // Neither an unreadable placement nor a missing icon stops the game; both are only reported.
  // Failing to open the window ends the run.
  const WindowPlacement remembered = WindowSettings::Load(error);
  if (!error.empty()) std::fprintf(stderr, "borvak: %s\n", error.c_str());
  error.clear();
  auto window = SdlWindow::Open(Screen::Width(), Screen::Height(), WINDOW_TITLE, remembered, error);
  if (!window) {
    std::fprintf(stderr, "borvak: %s\n", error.c_str());
    return 1;
  }
  if (auto icon = Assets::Load<Sprite>(WINDOW_ICON, error)) window->SetIcon(icon->Pixels());
  else std::fprintf(stderr, "borvak: the window's icon: %s\n", error.c_str());
  World& world = World::Get();
  Device::SetHeadless(false);
  // The name is filled in here because it can be asked of the window only once that is open. A
  // name that is already known is kept.
  if (DeviceInfo info = Device::Info(); info.graphicsDeviceName == "unknown") {
    info.graphicsDeviceName = window->GraphicsName();
    Device::SetInfo(std::move(info));
  }
  Audio::OpenDevice();  // without a sound card the game runs silent
  while (!Ending()) {
    WindowEvent ev;
    // The waiting events are drained before the frame, so it sees all the input that came in since
    // the last one.
    while (window->Poll(ev)) {
      switch (ev.kind) {
        case WindowEvent::Kind::QUIT: _quit = true; break;
        case WindowEvent::Kind::KEY:
          // Handled here and not passed on, so the game never sees this key. The picture is of the
          // last frame drawn, and the file is named by the frame count, so two presses before the
          // next frame name the same file.
          if (ev.key == "f12") {
            const std::string file = DataDir::Path() + "/screenshot-" + std::to_string(Time::FrameCount()) + ".png";
            if (SaveScreenshot(file, error)) std::fprintf(stderr, "borvak: screenshot %s\n", file.c_str());
            else std::fprintf(stderr, "borvak: %s\n", error.c_str());
          } else {
            // Keys wait for Frame, which clears the axes first; pointer events go straight to the
            // input layer, which that reset does not touch.
            PushKey(ev.key);
          }
          break;
        case WindowEvent::Kind::POINTER_DOWN:
          // Only a real finger turns the touch screen flag on. A mouse click leaves it as it was,
          // and a key that makes a gesture turns it off in HandleKey.
          if (ev.finger >= 1) Input::SetTouchScreen(true);  // finger 0 is the mouse
          Input::Push({ev.finger, TouchPhase::BEGAN, ev.position});
          break;
        case WindowEvent::Kind::POINTER_MOVE: Input::Push({ev.finger, TouchPhase::MOVED, ev.position}); break;
        case WindowEvent::Kind::POINTER_UP: Input::Push({ev.finger, TouchPhase::ENDED, ev.position}); break;
        case WindowEvent::Kind::FOCUS_GAINED: world.SendAppFocus(true); break;
        case WindowEvent::Kind::FOCUS_LOST: world.SendAppFocus(false); break;
        case WindowEvent::Kind::HIDDEN: world.SendAppPause(true); break;
        case WindowEvent::Kind::SHOWN: world.SendAppPause(false); break;
        case WindowEvent::Kind::NONE: break;
      }
    }
    // Leaves before another frame is run or shown once the window has been closed.
    if (_quit) break;
    Frame();
    if (!_loadError.empty()) {
      std::fprintf(stderr, "borvak: %s\n", _loadError.c_str());
      return 1;
    }
    window->Present(Screen::GetRenderer().Frame());
    // The target rate is capped at 60, and zero or a negative value means 60: a target of 30 gives
    // 30, while 120 gives 60.
    window->Pace(Time::TargetFrameRate() > 0 ? std::min(Time::TargetFrameRate(), 60) : 60);
  }
  world.SendQuit();
  Audio::CloseDevice();
  // Where the player left the window is where it opens next time.
  if (const WindowPlacement now = window->Placement(); !(now == remembered) && !WindowSettings::Store(now, error))
    std::fprintf(stderr, "borvak: %s\n", error.c_str());
  return 0;
}

nlohmann::ordered_json GameRunner::Summary() const {
  nlohmann::ordered_json s = nlohmann::ordered_json::object();
  s["scene"] = World::Get().ActiveSceneName();
  s["frames"] = Time::FrameCount();
  // Rounded to milliseconds, which hides the noise of summed frame times: 1.23456 becomes 1.235.
  s["seconds"] = std::round(Time::RealTime() * 1000.0) / 1000.0;
  s["lanes"] = LaneObject::laneCount();
  // The added fields follow the common ones in the order they were registered, since this JSON
  // type keeps insertion order.
  for (const auto& add : SummaryFields()) add(s);
  return s;
}

}  // namespace borvak
