#pragma once
// The one output format of the audio layer: every clip is stored, and every mix produced, as interleaved
// stereo float frames at this rate, so the mixer never converts while it plays.
namespace borvak {

inline constexpr int AUDIO_SAMPLE_RATE = 44100;
inline constexpr int AUDIO_CHANNELS = 2;

}  // namespace borvak
