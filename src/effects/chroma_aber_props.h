#pragma once
// The six offsets of a chromatic aberration, fractions of the sprite's size (-0.2 .. 0.2 in the editor).
namespace borvak {

struct ChromaAberProps {
  float resampleRedX = 0;
  float resampleRedY = 0;
  float resampleGreenX = 0;
  float resampleGreenY = 0;
  float resampleBlueX = 0;
  float resampleBlueY = 0;

  ChromaAberProps Scaled(float k) const {
    return {resampleRedX * k, resampleRedY * k, resampleGreenX * k, resampleGreenY * k, resampleBlueX * k, resampleBlueY * k};
  }
  bool operator==(const ChromaAberProps&) const = default;
};

}  // namespace borvak
