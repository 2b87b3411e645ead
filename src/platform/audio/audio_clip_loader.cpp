/*
 * Turns a sound file, a name in a folder or a description in memory into a clip. WAV files go
 * straight to the reader, while descriptions pass through the synth parser and then Describe,
 * which wraps them in a clip that renders on demand. Failures come back as a result with an error
 * text and no clip.
 */
#include "platform/audio/audio_clip_loader.h"

#include "platform/audio/synth_parser.h"
#include "platform/audio/synth_renderer.h"
#include "platform/audio/wav_reader.h"

namespace borvak {
namespace {

// The clip is rendered when it is first mixed, not here.
AudioClipResult Describe(const SynthParseResult& parsed, std::string_view sourceName) {
  if (!parsed.ok) return {false, parsed.error, nullptr};
  std::string name = std::filesystem::path(std::string(sourceName)).stem().string();
  // The render function shares ownership of the description, because it may run long after the
  // parse result is gone.
  auto description = std::make_shared<const SynthDescription>(parsed.description);
  const std::int64_t frames = SynthRenderer::Frames(*description);
  return {true, "", std::make_shared<const AudioClip>(std::move(name), frames, [description] {
            return SynthRenderer::RenderSamples(*description);
          })};
}

}  // namespace

AudioClipResult AudioClipLoader::LoadFile(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".wav" || ext == ".WAV") return WavReader::LoadFile(path);
  if (ext == ".json") return Describe(SynthParser::LoadFile(path), path);
  return {false, path + ": not a sound file (expected .json or .wav)", nullptr};
}

AudioClipResult AudioClipLoader::ParseSynth(std::string_view text, std::string_view sourceName) {
  return Describe(SynthParser::Parse(text, sourceName), sourceName);
}

AudioClipResult AudioClipLoader::LoadNamed(const std::filesystem::path& folder, std::string_view name) {
  // With an error code, exists reports a failed lookup as false instead of throwing.
  std::error_code ec;
  for (const char* ext : {".json", ".wav"}) {
    // Appending keeps a dot inside the name: "step.1" gives "step.1.json".
    const std::filesystem::path file = folder / (std::string(name) + ext);
    if (std::filesystem::exists(file, ec)) return LoadFile(file.string());
  }
  return {false, (folder / std::string(name)).string() + ": no sound of that name (.json or .wav)", nullptr};
}

}  // namespace borvak
