// The level's endings, the pause and the sound, played headless through input files and heard through
// --audio-out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/options.h"
#include "run_program.h"

namespace borvak::testing {
namespace {

using Trace = std::vector<nlohmann::json>;

struct Scripted {
  ProgramRun run;
  Trace trace;
  std::string dir;
};

// Always plays g_jungle without rendering, in a scratch folder of its own. `extra` ends the
// command line, for options that only one test needs.
Scripted Play(const std::string& name, const std::string& input, double seconds, const std::string& extra = "") {
  Scripted r;
  r.dir = ScratchDir("endings_" + name);
  std::ofstream(r.dir + "/input.txt") << input;
  r.run = RunBorvak("--headless --scene g_jungle --no-render --seconds " + std::to_string(seconds) + " --data-dir " +
                        r.dir + "/data --input " + r.dir + "/input.txt --trace " + r.dir + "/trace.jsonl " + extra,
                    r.dir);
  r.trace = ReadTrace(r.dir + "/trace.jsonl");
  return r;
}

// The 16-bit stereo samples of a canonical WAV, after checking its format.
struct Wav {
  // These stay zero until a fmt chunk has been read, so a file that couldn't be read fails the
  // checks on its format. The samples are interleaved, left then right.
  int channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
  // Loudness between two times in seconds, as a fraction of full scale. Times become whole frames
  // first and are then doubled for the two channels, so 1 s at 44100 Hz is index 88200, always a
  // left sample. `to` must be later than `from`, or the division has no valid count. Samples past
  // the end of the recording count as silence.
  double Rms(double from, double to) const {
    const std::size_t a = static_cast<std::size_t>(from * rate) * 2, b = static_cast<std::size_t>(to * rate) * 2;
    double sum = 0;
    for (std::size_t i = a; i < b && i < samples.size(); ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(b - a)) / 32768.0;
  }
};

Wav ReadWav(const std::string& path) {
  const std::string bytes = ReadText(path);
  Wav w;
  // 44 bytes is the canonical header: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the
  // data chunk's own header. Anything else returns an empty Wav instead of an error.
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return w;
  // Little-endian reads. The cast to uint8_t comes first because char may be signed, and a byte
  // such as 0xAC would then spread its sign bits over the result. The bytes 44 AC give 0xAC44,
  // which is 44100.
  auto u16 = [&](std::size_t at) { return int(std::uint8_t(bytes[at])) | int(std::uint8_t(bytes[at + 1])) << 8; };
  auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16; };
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = u32(at + 4);
    if (id == "fmt ") {
      w.channels = u16(at + 10);
      w.rate = static_cast<int>(u32(at + 12));
      w.bits = u16(at + 22);
    } else if (id == "data") {
      // The size in the header is capped at the bytes really present, so a cut-off file gives
      // fewer samples and the copy stays inside the buffer.
      w.samples.resize(std::min<std::size_t>(size, bytes.size() - at - 8) / 2);
      std::memcpy(w.samples.data(), bytes.data() + at + 8, w.samples.size() * 2);
    }
    // Chunks are padded to an even length and the padding isn't counted in their size: a 5-byte
    // chunk moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return w;
}

TEST(EndingsScenario, AnIdleArcadeRunEndsOnTheStatisticsSheetAndRetryRestartsTheLevel) {
  // However the idle player is lost (knocked out or out of time), the sheet is up well before 37 s.
  const Scripted r = Play("retry", "37 tap-on ButtonRetry\n", 40);
  ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
  const Trace& tr = r.trace;
  const std::size_t over = Find(tr, "game_over");
  ASSERT_LT(over, tr.size());
  // Each search starts where the last one ended, which checks the order as well as the presence.
  // If the banner is missing, the search for the sheet starts at the end and finds nothing, so the
  // one assert below covers both.
  const std::size_t seq = Find(tr, "sequence", over, {{"name", "game_over"}});
  const std::size_t sheet = Find(tr, "sequence", seq, {{"name", "stats_sheet"}});
  ASSERT_LT(sheet, tr.size());
  EXPECT_EQ(tr[seq]["frame"], tr[over]["frame"]);
  // The banner lasts 2.5 s of game time; a slow-down at the loss only stretches it.
  EXPECT_GE(tr[sheet]["t"].get<double>() - tr[seq]["t"].get<double>(), 2.45);
  EXPECT_EQ(Find(tr, "sequence", 0, {{"name", "retry_menu"}}), tr.size());  // arcade levels show no retry menu
  EXPECT_LT(Find(tr, "sfx", over, {{"clip", "game_over"}}), sheet);

  // Searching from the sheet passes over the load at the start of the run.
  const std::size_t reload = Find(tr, "scene_loaded", sheet, {{"scene", "g_jungle"}});
  ASSERT_LT(reload, tr.size());
  // Also holds when no points come at all after the loss, since Find then returns the trace's
  // size.
  EXPECT_GE(Find(tr, "points", over), reload);  // the lost play scores no more
  EXPECT_NEAR(tr[reload]["t"].get<double>(), 37.0, 0.1);
  const std::size_t again = Find(tr, "wave_started", reload, {{"wave", 1}});
  ASSERT_LT(again, tr.size());
  EXPECT_LT(Find(tr, "music", reload), tr.size());  // the new play has its song again
  EXPECT_EQ(r.run.Summary()["state"], "GAMEPLAY");
}

TEST(EndingsScenario, TheRecordingHearsTheLevelAndThePauseSilencesItsSong) {
  const std::string dir = ScratchDir("endings_audio_out");
  // This gives one pause from 3 s, left through the resume button at 6 s, and a second from 9 s,
  // left through restart at 10 s.
  std::ofstream(dir + "/input.txt") << "3 tap-on ButtonPause\n6 tap-on ButtonResume\n9 key escape\n10 tap-on ButtonRestart\n";
  const ProgramRun run = RunBorvak("--headless --scene g_jungle --no-render --seconds 12 --data-dir " + dir +
                                       "/data --input " + dir + "/input.txt --trace " + dir + "/trace.jsonl --audio-out " +
                                       dir + "/out.wav",
                                   dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Trace tr = ReadTrace(dir + "/trace.jsonl");
  const Wav wav = ReadWav(dir + "/out.wav");
  ASSERT_EQ(wav.channels, 2);
  ASSERT_EQ(wav.rate, 44100);
  ASSERT_EQ(wav.bits, 16);
  // Two samples make a frame, so 12 s is 1,058,400 samples. The recording keeps running through
  // the pauses, which lets trace times be used directly as positions in it.
  EXPECT_NEAR(double(wav.samples.size()) / 2 / 44100, 12.0, 0.02);

  const std::size_t song = Find(tr, "music");
  const std::size_t play = Find(tr, "state", 0, {{"to", "GAMEPLAY"}});
  ASSERT_LT(play, tr.size());
  // Counted from the change to GAMEPLAY, because the first music event of the trace may come
  // before it.
  const std::size_t levelSong = Find(tr, "music", play);
  ASSERT_LT(song, tr.size());
  ASSERT_LT(levelSong, tr.size());
  const double start = tr[levelSong]["t"];
  // The first loudness window runs from 0.1 s after this to 2.95 s, so a later start would leave
  // it nearly or wholly empty.
  ASSERT_LT(start, 2.8);
  const std::size_t pause = Find(tr, "pause");
  ASSERT_LT(pause, tr.size());
  EXPECT_NEAR(tr[pause]["t"].get<double>(), 3.0, 0.05);
  EXPECT_LT(Find(tr, "music", levelSong + 1, {{"clip", "pause_music"}}), tr.size());
  // The event is traced when the countdown ends, not when the button is tapped: tapped at 6 s, it
  // comes at 7.5 s.
  const std::size_t resume = Find(tr, "resume", pause, {{"countdown", true}});
  ASSERT_LT(resume, tr.size());
  EXPECT_NEAR(tr[resume]["t"].get<double>() - 6.0, 1.5, 0.05);  // three numbers of half a second each

  // The windows keep clear of the changes at 3, 6, 7.5 and 9 s, so none of them mixes playing with
  // paused sound.
  const double gameplay = wav.Rms(start + 0.1, 2.95);
  const double paused = wav.Rms(3.1, 5.9);
  const double after = wav.Rms(7.7, 8.9);
  EXPECT_GT(gameplay, 0.03);
  EXPECT_GT(after, 0.03);
  // Measured against the play's own loudness: at 0.1 in play, the pause must stay under 0.03. The
  // fixed floor above keeps a silent recording from passing.
  EXPECT_LT(paused, gameplay * 0.3);  // only the soft pause music is left

  // Escape pauses as the application going to the background does; restart resumes at once and reloads.
  const std::size_t escape = Find(tr, "pause", resume);
  ASSERT_LT(escape, tr.size());
  EXPECT_NEAR(tr[escape]["t"].get<double>(), 9.0, 0.05);
  const std::size_t restart = Find(tr, "resume", escape, {{"countdown", false}});
  ASSERT_LT(restart, tr.size());
  EXPECT_LT(Find(tr, "scene_loaded", restart), tr.size());
}

TEST(EndingsScenario, ATapOnSomethingNotVisibleStopsTheRunWithItsLine) {
  struct Case {
    const char* input;
    const char* line;
  } cases[] = {
      {"# nothing yet\n1 tap 10 10\n2 tap-on NoSuchThing\n", ":3:"},
      {"2 tap-on ButtonResume\n", ":1:"},  // the pause menu is hidden while the game runs
  };
  for (const Case& c : cases) {
    const Scripted r = Play("tap_on_error", c.input, 4);
    EXPECT_EQ(r.run.exitCode, 1) << c.input;
    EXPECT_NE(r.run.err.find(c.line), std::string::npos) << r.run.err;
    EXPECT_NE(r.run.err.find("no visible interface element"), std::string::npos) << r.run.err;
  }
}

TEST(EndingsCommandLine, TapOnLinesAndTheAudioOutOption) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(s.Parse("1.5 tap-on ButtonRetry\n", "in.txt", error)) << error;
  // One tap-on line becomes two events, the second one frame after the first.
  ASSERT_EQ(s.Events().size(), 2u);
  EXPECT_EQ(s.Events()[0].kind, ScriptedEvent::Kind::TAP_ON);
  EXPECT_EQ(s.Events()[0].key, "ButtonRetry");
  EXPECT_NEAR(s.Events()[1].time - s.Events()[0].time, InputScript::FRAME, 1e-9);
  // A tap-on takes exactly one name, so both none and two are refused.
  for (const char* bad : {"1 tap-on\n", "1 tap-on A B\n"}) {
    EXPECT_FALSE(s.Parse(bad, "in.txt", error)) << bad;
    // rfind with position 0 can only match at the very start, so the message has to begin with the
    // file and line.
    EXPECT_EQ(error.rfind("in.txt:1:", 0), 0u) << error;
  }

  Options o;
  EXPECT_TRUE(ParseOptions({"--headless", "--audio-out", "a.wav"}, o).ok);
  EXPECT_EQ(o.audioOutFile, "a.wav");
  // Each parse gets fresh Options, so nothing set by an earlier one can carry over. Recording is
  // refused without --headless, and the message has to name the option.
  Options w;
  const ParseResult windowed = ParseOptions({"--audio-out", "a.wav"}, w);
  EXPECT_FALSE(windowed.ok);
  EXPECT_NE(windowed.error.find("--audio-out"), std::string::npos);
  Options m;
  // Here the option comes last and has no file name after it.
  EXPECT_FALSE(ParseOptions({"--headless", "--audio-out"}, m).ok);
}

}  // namespace
}  // namespace borvak::testing
