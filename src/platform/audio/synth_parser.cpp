/*
 * Turns the JSON text of a synthesis description into a SynthDescription, or into one error
 * message that names the place. Parse checks the top level and the kind, then lets ReadSound or
 * ReadMusic fill the description field by field through a Reader. A voice's note strings go on to
 * a NoteScanner, which walks the text once and keeps the current beat. Reader and scanner both
 * store their first failure and return false, so chains of && stop at the first bad value. Parse
 * judges success by whether the Reader holds an error, not by what the read functions return.
 */
#include "platform/audio/synth_parser.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/file_reader.h"
#include "platform/json_file.h"

namespace borvak {
namespace {

using nlohmann::json;

// Generous limits; past them a description is a mistake, and rendering it would eat memory.
constexpr double MAX_SECONDS = 600.0;
constexpr double MAX_FREQUENCY = 22050.0;
constexpr int MAX_LENGTH_DIVISOR = 64;
// This limits one group, but nested counts multiply: three levels of x256 around one note would
// make over 16 million, which MAX_NOTES stops.
constexpr long MAX_REPEAT = 256;
constexpr std::size_t MAX_NOTES = 100000;
// Sequence, Item and Group call each other once per level, so this also bounds the recursion on
// hostile or broken text.
constexpr int MAX_GROUP_DEPTH = 8;

// A stream prints 600 where std::to_string would print 600.000000, which keeps the limits in
// messages readable.
std::string Format(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// ---- note sequences -------------------------------------------------------------------------------

class NoteScanner {
 public:
  // The text is held as a view, so it must outlive the scanner.
  NoteScanner(std::string_view text, double startBeats) : _text(text), _beat(startBeats) {}

  // Notes carry absolute beats, counted from startBeats, while lengthBeats is only what this text
  // adds. Empty text is valid and gives no notes and length 0.
  NoteParseResult Run() {
    NoteParseResult r;
    const double start = _beat;
    if (Sequence(0) && !_failed) {
      SkipSpace();
      // Sequence stops without error at anything that is not a comma, so leftovers are caught
      // here: in "C4 8 E4 8" the missing comma is reported as unexpected 'E' at column 6.
      if (_at < _text.size()) Fail(_at, "unexpected '" + std::string(1, _text[_at]) + "'");
    }
    if (_failed) {
      r.error = _error;
      return r;
    }
    r.ok = true;
    r.notes = std::move(_notes);
    r.lengthBeats = _beat - start;
    return r;
  }

 private:
  // Takes a zero-based offset and reports it counted from 1. Line breaks in the text do not
  // restart the count. Later failures leave the first message alone.
  bool Fail(std::size_t at, const std::string& why) {
    if (!_failed) _error = "column " + std::to_string(at + 1) + ": " + why;
    _failed = true;
    return false;
  }
  void SkipSpace() {
    while (_at < _text.size() && (_text[_at] == ' ' || _text[_at] == '\t' || _text[_at] == '\n' || _text[_at] == '\r')) {
      ++_at;
    }
  }
  // Moves past white space even when the answer is false, so afterwards _at stands on the next
  // meaningful character or at the end.
  bool Peek(char c) {
    SkipSpace();
    return _at < _text.size() && _text[_at] == c;
  }
  // Reads all the digits but stops adding them once value reaches 1000000, so a long number cannot
  // overflow. What is left is still far above both callers' limits and gets refused there. False
  // means there was no digit.
  bool Digits(long& value) {
    const std::size_t from = _at;
    value = 0;
    while (_at < _text.size() && _text[_at] >= '0' && _text[_at] <= '9') {
      if (value < 1000000) value = value * 10 + (_text[_at] - '0');
      ++_at;
    }
    return _at > from;
  }

  // Reads items up to a closing bracket or the end of the text and leaves the bracket for Group to
  // consume. Only the outermost sequence may be empty.
  bool Sequence(int depth) {
    SkipSpace();
    if (_at >= _text.size() || _text[_at] == ']') {
      return depth == 0 ? true : Fail(_at, "empty group");
    }
    for (;;) {
      if (!Item(depth)) return false;
      if (!Peek(',')) return true;
      ++_at;
      // A trailing comma is allowed, as in a list that was split over lines.
      SkipSpace();
      if (_at >= _text.size() || _text[_at] == ']') return true;
    }
  }

  bool Item(int depth) {
    SkipSpace();
    if (_at < _text.size() && _text[_at] == '[') return Group(depth);
    return Note();
  }

  // Reads the group's body once, as its first pass, then appends the other passes as shifted
  // copies. With "[G4 16, - 16] x2" at beat 1 the body lasts 0.5 beats, so G4 starts at 1 and 1.5
  // and the next item at 2.
  bool Group(int depth) {
    const std::size_t open = _at++;
    if (depth + 1 > MAX_GROUP_DEPTH) return Fail(open, "groups nest too deep");
    const std::size_t firstNote = _notes.size();
    const double startBeat = _beat;
    if (!Sequence(depth + 1)) return false;
    if (!Peek(']')) return Fail(_at, _at < _text.size() ? "expected ',' or ']'" : "missing ']' for the '[' at column " + std::to_string(open + 1));
    ++_at;
    SkipSpace();
    // The count is required, so a group played once is written x1. White space may stand before
    // the x but not between it and the number.
    if (_at >= _text.size() || _text[_at] != 'x') return Fail(_at, "expected a repeat count such as 'x4' after ']'");
    ++_at;
    const std::size_t countAt = _at;
    long count = 0;
    if (!Digits(count) || count < 1 || count > MAX_REPEAT) {
      return Fail(countAt, "repeat count must be 1.." + std::to_string(MAX_REPEAT));
    }
    // Inner groups are already expanded by now, so their copies count as notes of this group:
    // "[[C4 8] x3] x4" gives 12.
    const std::size_t groupNotes = _notes.size() - firstNote;
    const double groupBeats = _beat - startBeat;
    // Tested before anything is copied, so an oversized group never takes the memory. The first
    // pass is already in _notes, hence count - 1.
    if (_notes.size() + groupNotes * static_cast<std::size_t>(count - 1) > MAX_NOTES) {
      return Fail(open, "too many notes (more than " + std::to_string(MAX_NOTES) + ")");
    }
    for (long k = 1; k < count; ++k) {
      for (std::size_t n = 0; n < groupNotes; ++n) {
        // A copy, not a reference: the original must keep its start for the next passes, and
        // push_back may move the vector's storage.
        SynthNote copy = _notes[firstNote + n];
        copy.startBeats += groupBeats * static_cast<double>(k);
        _notes.push_back(copy);
      }
    }
    // Uses the body's length in beats, not its last note, so rests at the end of a group count in
    // every pass.
    _beat = startBeat + groupBeats * static_cast<double>(count);
    return true;
  }

  bool Note() {
    SkipSpace();
    const std::size_t from = _at;
    if (_at >= _text.size()) return Fail(_at, "expected a note such as 'C4 8' or a rest '- 8'");
    double frequency = 0.0;
    if (_text[_at] == '-') {
      ++_at;
    } else {
      // The name runs to white space, a comma or a bracket, so a space must part it from the
      // length: "C48" reads as octave 48 and is refused. A rest needs none, and "-8" works.
      while (_at < _text.size() && _text[_at] != ' ' && _text[_at] != '\t' && _text[_at] != ',' && _text[_at] != ']' &&
             _text[_at] != '\n' && _text[_at] != '\r') {
        ++_at;
      }
      const std::string_view name = _text.substr(from, _at - from);
      if (name.empty()) return Fail(from, "expected a note such as 'C4 8' or a rest '- 8'");
      frequency = SynthParser::NoteFrequency(name);
      // An unknown name has to fail here, because a frequency of 0 further down means a rest.
      if (frequency <= 0.0) {
        return Fail(from, "unknown note '" + std::string(name) + "' (a letter A-G, optional # or b, an octave 0-10)");
      }
    }
    SkipSpace();
    const std::size_t lengthAt = _at;
    long divisor = 0;
    if (!Digits(divisor)) return Fail(lengthAt, "expected a length after the note (4: a quarter, 8: an eighth)");
    if (divisor < 1 || divisor > MAX_LENGTH_DIVISOR) {
      return Fail(lengthAt, "length must be 1.." + std::to_string(MAX_LENGTH_DIVISOR));
    }
    // The number divides a whole note of 4 beats: 4 gives 1 beat, 8 gives 0.5. A dot adds half
    // again, so "8." lasts 0.75.
    double beats = 4.0 / static_cast<double>(divisor);
    if (_at < _text.size() && _text[_at] == '.') {
      beats *= 1.5;
      ++_at;
    }
    // A rest stores nothing and only moves the beat on, which leaves the gap.
    if (frequency > 0.0) {
      if (_notes.size() >= MAX_NOTES) return Fail(from, "too many notes (more than " + std::to_string(MAX_NOTES) + ")");
      _notes.push_back({_beat, beats, frequency});
    }
    _beat += beats;
    return true;
  }

  std::string_view _text;
  std::size_t _at = 0;
  double _beat;
  std::vector<SynthNote> _notes;
  bool _failed = false;
  std::string _error;
};

// ---- JSON ----------------------------------------------------------------------------------------------

class Reader {
 public:
  explicit Reader(std::string_view source) : _source(source) {}

  bool Fail(const std::string& path, const std::string& why) {
    if (_error.empty()) _error = std::string(_source) + ": " + path + ": " + why;
    return false;
  }
  const std::string& Error() const { return _error; }

  // Must come before the field reads: find on a JSON value that is not an object returns end(), so
  // a wrong type would pass as an object with every field absent.
  bool Object(const json& j, const std::string& path, std::initializer_list<const char*> known) {
    if (!j.is_object()) return Fail(path, "expected an object");
    for (const auto& [key, value] : j.items()) {
      bool found = false;
      for (const char* k : known) found = found || key == k;
      if (!found) return Fail(path, "unknown field '" + key + "'");
    }
    return true;
  }

  bool Number(const json& obj, const char* key, const std::string& path, double lo, double hi, double& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    const std::string at = Join(path, key);
    if (!it->is_number()) return Fail(at, "expected a number");
    const double v = it->get<double>();
    // Written as a negated range test so that a NaN, for which every comparison is false, would be
    // refused as well.
    if (!(v >= lo && v <= hi)) return Fail(at, "must be between " + Format(lo) + " and " + Format(hi) + ", got " + Format(v));
    out = v;
    return true;
  }

  // A pitch in Hz or a note name.
  bool Pitch(const json& obj, const char* key, const std::string& path, double& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    const std::string at = Join(path, key);
    if (it->is_string()) {
      const double f = SynthParser::NoteFrequency(it->get<std::string>());
      if (f <= 0.0) return Fail(at, "unknown note '" + it->get<std::string>() + "'");
      out = f;
      return true;
    }
    // The lower bound is 1 Hz, so an explicit 0 is an error. A tone without a slide leaves slideTo
    // out.
    return Number(obj, key, path, 1.0, MAX_FREQUENCY, out);
  }

  bool Bool(const json& obj, const char* key, const std::string& path, bool& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return Fail(Join(path, key), "expected true or false");
    out = it->get<bool>();
    return true;
  }

  bool Wave(const json& obj, const std::string& path, SynthInstrument& inst) {
    const auto it = obj.find("wave");
    if (it == obj.end()) return true;
    // "square" is another name for pulse and does not fix the duty: 0.5 is just the default, and a
    // duty field still changes it.
    static const std::pair<const char*, SynthWave> WAVES[] = {
        {"pulse", SynthWave::PULSE}, {"square", SynthWave::PULSE}, {"triangle", SynthWave::TRIANGLE},
        {"saw", SynthWave::SAW},     {"sine", SynthWave::SINE},    {"noise", SynthWave::NOISE}};
    if (it->is_string()) {
      for (const auto& [name, wave] : WAVES) {
        if (*it == name) {
          inst.wave = wave;
          return true;
        }
      }
    }
    return Fail(Join(path, "wave"), "expected one of pulse, square, triangle, saw, sine, noise");
  }

  // Fields may be given singly: {"release": 0.2} keeps the default attack, decay and sustain.
  bool Envelope(const json& obj, const std::string& path, SynthEnvelope& env) {
    const auto it = obj.find("envelope");
    if (it == obj.end()) return true;
    const std::string at = Join(path, "envelope");
    return Object(*it, at, {"attack", "decay", "sustain", "release"}) &&
           Number(*it, "attack", at, 0.0, 10.0, env.attack) && Number(*it, "decay", at, 0.0, 10.0, env.decay) &&
           Number(*it, "sustain", at, 0.0, 1.0, env.sustain) && Number(*it, "release", at, 0.0, 10.0, env.release);
  }

  // Does not check for unknown names itself. The caller's Object call has to list these fields
  // beside its own.
  bool Instrument(const json& obj, const std::string& path, SynthInstrument& inst) {
    return Wave(obj, path, inst) && Number(obj, "duty", path, 0.01, 0.99, inst.duty) &&
           Number(obj, "volume", path, 0.0, 1.0, inst.volume) && Number(obj, "pan", path, -1.0, 1.0, inst.pan) &&
           Number(obj, "lowpass", path, 0.0, MAX_FREQUENCY, inst.lowpass) && Envelope(obj, path, inst.envelope);
  }

  // A list of strings is one sequence split up, each string starting at the beat where the one
  // before ended: in ["C4 4, E4 4", "G4 2"] G4 starts at beat 2 and the voice lasts 4. Each string
  // is parsed by itself, so a group cannot span two.
  bool Notes(const json& voice, const std::string& path, SynthVoice& out) {
    const auto it = voice.find("notes");
    const std::string at = Join(path, "notes");
    if (it == voice.end()) return Fail(path, "missing field 'notes'");
    std::vector<std::string> lines;
    if (it->is_string()) {
      lines.push_back(it->get<std::string>());
    } else if (it->is_array()) {
      for (const json& line : *it) {
        if (!line.is_string()) return Fail(at, "expected a string or a list of strings");
        lines.push_back(line.get<std::string>());
      }
    } else {
      return Fail(at, "expected a string or a list of strings");
    }
    double beat = 0.0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      NoteParseResult r = SynthParser::ParseNotes(lines[i], beat);
      if (!r.ok) return Fail(it->is_array() ? at + "[" + std::to_string(i) + "]" : at, r.error);
      out.notes.insert(out.notes.end(), r.notes.begin(), r.notes.end());
      // ParseNotes limits each string separately; this limits their sum.
      if (out.notes.size() > MAX_NOTES) return Fail(at, "too many notes");
      beat += r.lengthBeats;
    }
    out.lengthBeats = beat;
    return true;
  }

  // Top-level fields come with an empty path, which gives "tempo" and not ".tempo".
  static std::string Join(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
  }

 private:
  std::string_view _source;
  std::string _error;
};

// Appends a tone only once all its fields have passed. Delay and length are each limited here, but
// their sum with the release is checked in Parse.
bool ReadSound(Reader& rd, const json& root, SynthDescription& d) {
  const auto layers = root.find("layers");
  if (layers == root.end()) return rd.Fail("layers", "missing: a sound needs at least one layer");
  if (!layers->is_array() || layers->empty()) return rd.Fail("layers", "expected a non-empty list of tones");
  for (std::size_t i = 0; i < layers->size(); ++i) {
    const json& j = (*layers)[i];
    const std::string path = "layers[" + std::to_string(i) + "]";
    SynthTone tone;
    if (!rd.Object(j, path,
                   {"wave", "duty", "volume", "pan", "lowpass", "envelope", "frequency", "slideTo", "delay", "length"}) ||
        !rd.Instrument(j, path, tone.instrument) || !rd.Pitch(j, "frequency", path, tone.frequency) ||
        !rd.Pitch(j, "slideTo", path, tone.slideTo) || !rd.Number(j, "delay", path, 0.0, MAX_SECONDS, tone.delay) ||
        !rd.Number(j, "length", path, 0.0, MAX_SECONDS, tone.length)) {
      return false;
    }
    d.layers.push_back(tone);
  }
  return true;
}

bool ReadMusic(Reader& rd, const json& root, SynthDescription& d) {
  if (!rd.Number(root, "tempo", "", 10.0, 1000.0, d.tempo)) return false;
  double bars = 0.0;
  double beatsPerBar = 4.0;
  if (!rd.Number(root, "bars", "", 0.0, 1000.0, bars) || !rd.Number(root, "beatsPerBar", "", 1.0, 32.0, beatsPerBar) ||
      !rd.Bool(root, "loop", "", d.loop)) {
    return false;
  }
  // 8 bars of 4 beats make 32. Without bars this is 0, which stands for "as long as the longest
  // voice" until the voices are read.
  d.loopBeats = bars * beatsPerBar;
  const auto voices = root.find("voices");
  if (voices == root.end()) return rd.Fail("voices", "missing: music needs at least one voice");
  if (!voices->is_array() || voices->empty()) return rd.Fail("voices", "expected a non-empty list of voices");
  double longest = 0.0;
  for (std::size_t i = 0; i < voices->size(); ++i) {
    const json& j = (*voices)[i];
    const std::string path = "voices[" + std::to_string(i) + "]";
    SynthVoice voice;
    if (!rd.Object(j, path, {"name", "wave", "duty", "volume", "pan", "lowpass", "envelope", "slide", "notes"}) ||
        !rd.Instrument(j, path, voice.instrument) || !rd.Number(j, "slide", path, -96.0, 96.0, voice.slide)) {
      return false;
    }
    if (const auto name = j.find("name"); name != j.end()) {
      if (!name->is_string()) return rd.Fail(path + ".name", "expected a string");
      voice.name = name->get<std::string>();
    }
    if (!rd.Notes(j, path, voice)) return false;
    // Beats are sums of doubles, and lengths such as 4/3 are not exact, so the small margin keeps
    // a voice that just fills the piece from being refused. Release tails are not counted.
    if (d.loopBeats > 0.0 && voice.lengthBeats > d.loopBeats + 1e-9) {
      return rd.Fail(path + ".notes", "lasts " + Format(voice.lengthBeats) + " beats, longer than the piece (" +
                                          Format(d.loopBeats) + " beats: bars × beatsPerBar)");
    }
    longest = std::max(longest, voice.lengthBeats);
    d.voices.push_back(std::move(voice));
  }
  if (d.loopBeats <= 0.0) d.loopBeats = longest;
  // Reached when no bars are given and every voice is empty. Rests have length, so a piece of
  // rests alone passes.
  if (d.loopBeats <= 0.0) return rd.Fail("voices", "the piece has no length");
  // At tempo 120 the limit of 600 seconds falls at 1200 beats, which is still accepted.
  if (d.loopBeats * 60.0 / d.tempo > MAX_SECONDS) {
    return rd.Fail("voices", "the piece lasts longer than " + Format(MAX_SECONDS) + " seconds");
  }
  return true;
}

}  // namespace

// Every valid name gives a positive frequency, which leaves 0 free to mean failure.
double SynthParser::NoteFrequency(std::string_view name) {
  static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0;
  int semitone = SEMITONES[name[0] - 'A'];
  std::size_t at = 1;
  // One accidental at most: a second one lands where a digit is expected and fails. The semitone
  // may leave 0..11, which the sum below absorbs: Cb4 is the same pitch as B3, and B#3 the same as
  // C4.
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  if (at >= name.size() || name.size() - at > 2) return 0.0;
  int octave = 0;
  for (; at < name.size(); ++at) {
    if (name[at] < '0' || name[at] > '9') return 0.0;
    octave = octave * 10 + (name[at] - '0');
  }
  if (octave > 10) return 0.0;
  // MIDI numbering, where A4 is (4 + 1) * 12 + 9 = 69 and gives 440 Hz. C4 is 60, nine semitones
  // lower, about 261.63 Hz.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

NoteParseResult SynthParser::ParseNotes(std::string_view text, double startBeats) {
  return NoteScanner(text, startBeats).Run();
}

SynthParseResult SynthParser::LoadFile(const std::string& path) {
  TextFileResult file = ReadTextFile(path);
  if (!file.ok) return {false, file.error, {}};
  return Parse(file.text, ShownPath(path));
}

// On failure the description may be partly filled, so callers must look at ok before using it.
SynthParseResult SynthParser::Parse(std::string_view text, std::string_view sourceName) {
  SynthParseResult result;
  json root;
  if (!ParseJson(text, sourceName, root, result.error)) return result;
  Reader rd(sourceName);
  SynthDescription& d = result.description;
  if (!root.is_object()) {
    rd.Fail("top level", "expected an object");
  } else if (const auto kind = root.find("kind"); kind == root.end() || !kind->is_string() ||
                                                 (*kind != "sound" && *kind != "music")) {
    rd.Fail("kind", "expected \"sound\" or \"music\"");
  } else {
    d.kind = *kind == "sound" ? SynthDescription::Kind::SOUND : SynthDescription::Kind::MUSIC;
    // A double holds every whole number in the accepted range exactly. A fraction is cut off by
    // the cast: 2.7 becomes 2. A refused seed is never stored, so the cast sees a value in range
    // even when ok is false.
    double seed = 1.0;
    const bool ok =
        (d.kind == SynthDescription::Kind::SOUND
             ? rd.Object(root, "top level", {"kind", "volume", "seed", "layers"})
             : rd.Object(root, "top level",
                         {"kind", "volume", "seed", "tempo", "bars", "beatsPerBar", "loop", "voices"})) &&
        rd.Number(root, "volume", "", 0.0, 1.0, d.volume) && rd.Number(root, "seed", "", 0.0, 4294967295.0, seed);
    d.seed = static_cast<std::uint64_t>(seed);
    if (ok) {
      if (d.kind == SynthDescription::Kind::SOUND) {
        ReadSound(rd, root, d);
      } else {
        ReadMusic(rd, root, d);
      }
    }
  }
  if (!rd.Error().empty()) {
    result.error = rd.Error();
    return result;
  }
  if (d.kind == SynthDescription::Kind::SOUND) {
    for (const SynthTone& t : d.layers) {
      // Each part can pass its own limit while the sum does not: delay 599, length 1 and the
      // default release of 0.01 make 600.01 seconds. Music was already measured in ReadMusic.
      if (t.delay + t.length + t.instrument.envelope.release > MAX_SECONDS) {
        result.error = std::string(sourceName) + ": layers: the sound lasts longer than " + Format(MAX_SECONDS) + " seconds";
        return result;
      }
    }
  }
  result.ok = true;
  return result;
}

}  // namespace borvak
