/*
 * Tests the synth text formats from the inside out: single note names, note sequences, then whole
 * JSON descriptions of sounds and music. NoteFrequency answers a bad name with 0, while the
 * parsing calls return a result whose ok flag must be checked before its contents are used. Times
 * inside music are in beats, with a quarter note as one beat. Error cases look for a piece of the
 * message, so text around that piece may vary, but the place it names may not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/synth_parser.h"

namespace borvak {
namespace {

// Pitches follow 440 * 2^(n/12), with n the semitones from A4: C4 is nine below, giving 261.6256.
// The octave number belongs to the letter before the accidental applies, so Cb4 is one semitone
// under C4 and equals B3.
TEST(SynthParser, NoteNamesGiveEqualTemperedPitches) {
  struct Case {
    const char* name;
    double hz;
  };
  for (const Case& c : {Case{"A4", 440.0}, Case{"A5", 880.0}, Case{"C4", 261.6256}, Case{"C#4", 277.1826},
                        Case{"Db4", 277.1826}, Case{"B3", 246.9417}, Case{"Cb4", 246.9417}, Case{"A0", 27.5},
                        Case{"C10", 16744.04}}) {
    EXPECT_NEAR(SynthParser::NoteFrequency(c.name), c.hz, 0.01) << c.name;
  }
  // Zero is no pitch and so can stand for failure. Letters must be upper case and an octave is
  // required; C10 above is accepted while A11 is not.
  for (const char* bad : {"", "A", "H4", "a4", "A11", "A#", "A4x", "A-1", "C123"}) {
    EXPECT_EQ(SynthParser::NoteFrequency(bad), 0.0) << bad;
  }
}

TEST(SynthParser, NoteSequencesPlaceNotesOnTheBeat) {
  // A length n lasts 4/n beats and a dot adds half again, so "8" is 0.5 beats and "4." is 1.5. The
  // second argument is the beat on which the sequence begins. A repeated group is written out in
  // full, rests included: three passes of 0.5 beats put its notes at 4.75, 5.25 and 5.75.
  const auto r = SynthParser::ParseNotes("C4 8, - 8, E4 4., G4 16,\n [A4 16, - 16] x3, B4 1", 2.0);
  ASSERT_TRUE(r.ok) << r.error;
  struct Expected {
    double start;
    double beats;
    double hz;
  };
  const std::vector<Expected> expected = {
      {2.0, 0.5, 261.63}, {3.0, 1.5, 329.63}, {4.5, 0.25, 392.0},  // the rest left a gap of half a beat
      {4.75, 0.25, 440.0}, {5.25, 0.25, 440.0}, {5.75, 0.25, 440.0}, {6.25, 4.0, 493.88}};
  // Must hold before the loop indexes both lists.
  ASSERT_EQ(r.notes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_DOUBLE_EQ(r.notes[i].startBeats, expected[i].start) << i;
    EXPECT_DOUBLE_EQ(r.notes[i].beats, expected[i].beats) << i;
    EXPECT_NEAR(r.notes[i].frequency, expected[i].hz, 0.01) << i;
  }
  // The length leaves out the starting beat: the last note ends at 10.25, and 10.25 - 2 = 8.25.
  EXPECT_DOUBLE_EQ(r.lengthBeats, 8.25);

  const auto nested = SynthParser::ParseNotes("[[C4 8] x2, - 4] x3,");  // a trailing comma is fine
  ASSERT_TRUE(nested.ok) << nested.error;
  EXPECT_EQ(nested.notes.size(), 6u);
  // One outer pass is two eighths and a quarter rest, 2 beats, and three passes make 6. The last
  // note is the second one of the third pass, at 4 + 0.5.
  EXPECT_DOUBLE_EQ(nested.lengthBeats, 6.0);
  EXPECT_DOUBLE_EQ(nested.notes[5].startBeats, 4.5);
}

TEST(SynthParser, NoteSequenceErrorsGiveTheColumn) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Columns count from 1 and point at the offending token, or one past the end when something is
  // missing: "C4 8, C4" has 8 characters and reports column 9. An unclosed group reports its
  // opening bracket instead. The last repeat case would write out 256 * 256 * 256 notes, over 16
  // million, though each count is within its own limit, so the total needs a limit too.
  const std::vector<Case> cases = {
      {"C4 8, H4 8", "column 7: unknown note 'H4'"},
      {"C4 8, C4", "column 9: expected a length"},
      {"C4 0", "column 4: length must be 1..64"},
      {"C4 128", "column 4: length must be 1..64"},
      {"C4 8 E4 8", "column 6: unexpected 'E'"},
      {"C4 8,, E4 8", "column 6: expected a note"},
      {"[C4 8, E4 8", "missing ']' for the '[' at column 1"},
      {"[C4 8]", "column 7: expected a repeat count"},
      {"[C4 8] x0", "column 9: repeat count must be 1..256"},
      {"[] x2", "column 2: empty group"},
      {"[[[[[[[[[C4 8] x2] x2] x2] x2] x2] x2] x2] x2] x2", "nest too deep"},
      {"[[[C4 64] x256] x256] x256", "too many notes"},
      {"C4 8]", "column 5: unexpected ']'"},
  };
  for (const Case& c : cases) {
    const auto r = SynthParser::ParseNotes(c.text);
    EXPECT_FALSE(r.ok) << c.text;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " → " << r.error;
  }
}

TEST(SynthParser, ReadsSoundsAndMusicWithDefaults) {
  // The first layer sets nearly everything and the second just its wave, so one parse covers both
  // given values and defaults. A pitch may be a note name or a number in hertz.
  const auto sound = SynthParser::Parse(R"({
    "kind": "sound", "volume": 0.5, "seed": 9,
    "layers": [
      { "wave": "square", "frequency": "A4", "slideTo": 220, "length": 0.2, "delay": 0.1,
        "envelope": { "attack": 0.01, "decay": 0.02, "sustain": 0.3, "release": 0.04 } },
      { "wave": "noise" }
    ] })", "s.json");
  ASSERT_TRUE(sound.ok) << sound.error;
  const SynthDescription& s = sound.description;
  EXPECT_EQ(s.kind, SynthDescription::Kind::SOUND);
  EXPECT_EQ(s.seed, 9u);
  ASSERT_EQ(s.layers.size(), 2u);
  // There is no separate square wave in the result: "square" becomes a pulse with a duty of one
  // half.
  EXPECT_EQ(s.layers[0].instrument.wave, SynthWave::PULSE);
  EXPECT_EQ(s.layers[0].instrument.duty, 0.5);
  EXPECT_DOUBLE_EQ(s.layers[0].frequency, 440.0);
  EXPECT_DOUBLE_EQ(s.layers[0].slideTo, 220.0);
  EXPECT_DOUBLE_EQ(s.layers[0].instrument.envelope.sustain, 0.3);
  // Defaults are compared with a fresh SynthTone, so changing a default there does not break this
  // test.
  const SynthTone defaults;
  EXPECT_EQ(s.layers[1].instrument.wave, SynthWave::NOISE);
  EXPECT_EQ(s.layers[1].length, defaults.length);
  EXPECT_EQ(s.layers[1].instrument.envelope.attack, defaults.instrument.envelope.attack);

  const auto music = SynthParser::Parse(R"({
    "kind": "music", "tempo": 90, "bars": 2, "beatsPerBar": 3, "loop": false,
    "voices": [
      { "name": "lead", "wave": "pulse", "duty": 0.25, "notes": ["C4 4, D4 4", "E4 2."] },
      { "wave": "noise", "slide": -12, "notes": "- 4" }
    ] })", "m.json");
  ASSERT_TRUE(music.ok) << music.error;
  const SynthDescription& m = music.description;
  EXPECT_EQ(m.kind, SynthDescription::Kind::MUSIC);
  EXPECT_EQ(m.tempo, 90.0);
  // Two bars of three beats. The lead voice lasts 5 beats, which is allowed because a voice may be
  // shorter than the piece.
  EXPECT_EQ(m.loopBeats, 6.0);
  EXPECT_FALSE(m.loop);
  ASSERT_EQ(m.voices.size(), 2u);
  EXPECT_EQ(m.voices[0].name, "lead");
  ASSERT_EQ(m.voices[0].notes.size(), 3u);
  EXPECT_DOUBLE_EQ(m.voices[0].notes[2].startBeats, 2.0);  // the second line goes on after the first
  EXPECT_DOUBLE_EQ(m.voices[0].lengthBeats, 5.0);
  // A voice of nothing but rests is valid and yields no notes.
  EXPECT_TRUE(m.voices[1].notes.empty());
  EXPECT_EQ(m.voices[1].slide, -12.0);

  // Without bars the piece is as long as its longest voice.
  const auto unbarred = SynthParser::Parse(R"({"kind": "music", "voices": [{"notes": "C4 1, C4 2"}, {"notes": "C4 4"}]})", "u");
  ASSERT_TRUE(unbarred.ok) << unbarred.error;
  // The first voice lasts 4 + 2 beats and the second 1, so the piece takes 6.
  EXPECT_EQ(unbarred.description.loopBeats, 6.0);
}

TEST(SynthParser, ErrorsNameTheFileAndThePlace) {
  struct Case {
    const char* what;
    const char* text;
    const char* error;
  };
  // Most cases spoil one thing in an otherwise small input. List indexes in the reported path
  // count from 0, as in layers[1], while lines and columns count from 1: in the broken JSON, 3:25
  // is the closing brace found where a value was due. Limits can also depend on several fields
  // together: 500 s of delay plus 200 s of sound pass the 600 second limit, and a whole note plus
  // a quarter make 5 beats against a single bar of 4.
  const std::vector<Case> cases = {
      {"broken json", "{\n  \"kind\": \"sound\",\n  \"layers\": [ { \"wave\": } ]\n}", "x.json:3:25: not valid JSON"},
      {"not an object", "[1]", "x.json: top level: expected an object"},
      {"no kind", R"({"layers": []})", "x.json: kind: expected \"sound\" or \"music\""},
      {"bad kind", R"({"kind": "noise"})", "x.json: kind: expected"},
      {"unknown top field", R"({"kind": "sound", "tempo": 120, "layers": [{}]})", "x.json: top level: unknown field 'tempo'"},
      {"no layers", R"({"kind": "sound"})", "x.json: layers: missing"},
      {"empty layers", R"({"kind": "sound", "layers": []})", "x.json: layers: expected a non-empty list"},
      {"misspelt field", R"({"kind": "sound", "layers": [{}, {"envelope": {"atack": 0.1}}]})",
       "x.json: layers[1].envelope: unknown field 'atack'"},
      {"bad wave", R"({"kind": "sound", "layers": [{"wave": "sqare"}]})", "x.json: layers[0].wave: expected one of"},
      {"not a number", R"({"kind": "sound", "layers": [{"length": "long"}]})", "x.json: layers[0].length: expected a number"},
      {"out of range", R"({"kind": "sound", "layers": [{"duty": 1.5}]})", "x.json: layers[0].duty: must be between 0.01 and 0.99, got 1.5"},
      {"sustain range", R"({"kind": "sound", "layers": [{"envelope": {"sustain": 2}}]})", "layers[0].envelope.sustain: must be between 0 and 1"},
      {"bad note pitch", R"({"kind": "sound", "layers": [{"frequency": "Z9"}]})", "x.json: layers[0].frequency: unknown note 'Z9'"},
      {"too long", R"({"kind": "sound", "layers": [{"delay": 500, "length": 200}]})", "longer than 600 seconds"},
      {"no voices", R"({"kind": "music"})", "x.json: voices: missing"},
      {"no notes", R"({"kind": "music", "voices": [{"wave": "sine"}]})", "x.json: voices[0]: missing field 'notes'"},
      {"notes type", R"({"kind": "music", "voices": [{"notes": 4}]})", "x.json: voices[0].notes: expected a string"},
      {"bad note", R"({"kind": "music", "voices": [{"notes": "C4 4"}, {"notes": ["C4 4", "C4 4, X4 4"]}]})",
       "x.json: voices[1].notes[1]: column 7: unknown note 'X4'"},
      {"voice too long", R"({"kind": "music", "bars": 1, "voices": [{"notes": "C4 1, C4 4"}]})",
       "x.json: voices[0].notes: lasts 5 beats, longer than the piece (4 beats"},
      {"silent piece", R"({"kind": "music", "voices": [{"notes": ""}]})", "x.json: voices: the piece has no length"},
      {"tempo", R"({"kind": "music", "tempo": 0, "voices": [{"notes": "C4 4"}]})", "x.json: tempo: must be between 10 and 1000"},
      {"loop type", R"({"kind": "music", "loop": 1, "voices": [{"notes": "C4 4"}]})", "x.json: loop: expected true or false"},
      {"name type", R"({"kind": "music", "voices": [{"name": 3, "notes": "C4 4"}]})", "x.json: voices[0].name: expected a string"},
  };
  for (const Case& c : cases) {
    // The second argument is just a label for messages; the text comes from memory and no file is
    // opened.
    const auto r = SynthParser::Parse(c.text, "x.json");
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << " → " << r.error;
  }
  // LoadFile puts the path and the system's own reason into the error.
  const auto missing = SynthParser::LoadFile("/nonexistent/tune.json");
  EXPECT_EQ(missing.error, "/nonexistent/tune.json: cannot open the file (No such file or directory)");
}

}  // namespace
}  // namespace borvak
