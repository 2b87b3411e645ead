#pragma once
// The bounds a scene's numbers are held to as it loads (docs/scene-format.md, "Bounds"): far beyond anything a
// level needs, and well inside what the arithmetic that uses them can carry. A value outside fails the load
// with the file, the entity, the component and the field named.
namespace borvak {

struct ValueBounds {
  // Objects a pool, a generator or the background stock makes ahead of play.
  static constexpr int MAX_PREGEN = 100;
  // Seconds between two things a generator hands out, and the spread around it.
  static constexpr float MAX_INTERVAL = 3600;
  // World units a second of a pan or a run (the field is 20 units tall).
  static constexpr float MAX_SPEED = 1000;
  // Seconds on a level's clock.
  static constexpr int MAX_LEVEL_SECONDS = 86400;
  static constexpr int MAX_WAVES = 1000;
};

}  // namespace borvak
