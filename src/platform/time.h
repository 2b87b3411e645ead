#pragma once
// The engine's clocks. Game time comes from here only, never from the wall clock, so a headless run is a
// pure function of its inputs.
#include <cstdint>

namespace borvak {

class Time {
 public:
  static float TimeScale() { return S().timeScale; }
  static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
  // Seconds of scaled time per physics step. A length of 0 or less is refused: it would never end a frame.
  static float StepLength() { return S().stepLength; }
  static bool SetStepLength(float seconds);
  static float DefaultStepLength() { return 0.02f; }

  static double GameTime() { return S().gameTime; }           // scaled seconds since start
  static float DeltaTime() { return S().deltaTime; }          // scaled seconds of this frame
  static double RealTime() { return S().realTime; }           // unscaled seconds since start
  static float RealDeltaTime() { return S().realDeltaTime; }  // unscaled seconds of this frame
  static std::uint64_t FrameCount() { return S().frame; }
  static std::uint64_t StepCount() { return S().steps; }
  static bool InStep() { return S().inStep; }

  static int TargetFrameRate() { return S().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
  static int VSyncCount() { return S().vSyncCount; }
  static void SetVSyncCount(int n) { S().vSyncCount = n; }

  // Most physics steps one frame may run to catch up; the rest of the backlog is dropped.
  static constexpr int MAX_STEPS_PER_FRAME = 8;

 private:
  friend class World;
  struct State {
    float timeScale = 1;
    float stepLength = 0.02f;
    double gameTime = 0;
    float deltaTime = 0;
    double realTime = 0;
    float realDeltaTime = 0;
    double accumulator = 0;
    std::uint64_t frame = 0;
    std::uint64_t steps = 0;
    bool inStep = false;
    int targetFrameRate = 60;
    int vSyncCount = 1;
  };
  static State& S() {
    static State s;
    return s;
  }
  static void Reset() { S() = State{}; }
};

}  // namespace borvak
