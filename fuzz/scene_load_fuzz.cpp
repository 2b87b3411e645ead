// The scene loader on any file: the whole start-up of a headless run with the input as its scene (the
// long-lived services, the scene with the templates it places, every creation and enable hook), then ten
// frames. A file either loads and runs, or is refused with a message that starts with its own path; nothing
// crashes, hangs or reads outside memory. Each input starts from an empty data folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_runner.h"
#include "app/options.h"
#include "core/dynamic_register.h"
#include "core/level_link.h"
#include "persistence/stat_manager.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Dir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("borvak_scene_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// A run's world is dropped without its hooks when the next one starts, so nothing may still listen from it.
void ForgetTheLastRun() {
  borvak::StatManager::loadingCompleted.Clear();
  borvak::StatManager::savingCompleted.Clear();
  borvak::LevelLink::destroyObjects.Clear();
  borvak::DynamicRegister::Forget();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path scene = Dir() / "fuzz_scene.json";
  const fs::path saves = Dir() / "data";
  std::error_code ec;
  fs::remove_all(saves, ec);
  fs::create_directories(saves);
  std::ofstream(scene, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));

  ForgetTheLastRun();
  borvak::Options options;
  options.headless = true;
  options.noRender = true;
  options.scene = scene.string();
  options.dataDir = saves.string();
  borvak::GameRunner runner;
  std::string error;
  if (!runner.Setup(options, error)) {
    if (error.rfind(scene.string(), 0) != 0) std::abort();  // every refusal names the file first
    return 0;
  }
  for (int frame = 0; frame < 10 && !runner.QuitRequested(); ++frame) runner.Frame();
  return 0;
}
