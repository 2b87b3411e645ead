/*
 * Runs a label as an endless log: lines of text, with device values filled in, appear one by one
 * under a time stamp and start over when they run out. OnCreate splits the text, OnFirstFrame
 * measures how many entries fit, FillLines adds that many and then hands over to ScrollLines. Both
 * routines edit the one buffer _sb, which Show copies to the label. Stamps and waits use real
 * time.
 */
#include "dialogue/text_scroller.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/device.h"
#include "platform/entity.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/ui/ui_text.h"

namespace borvak {

namespace {

constexpr std::string_view UNKNOWN = "unknown";

std::string Known(const std::string& text) { return text.empty() ? std::string(UNKNOWN) : text; }

// The platform reads 0 for a number it could not find out.
std::string Known(int number) { return number > 0 ? std::to_string(number) : std::string(UNKNOWN); }

std::string Fraction(float level) {
  // Written as a negation so that NaN, which fails both comparisons, also gives "unknown".
  if (!(level >= 0 && level <= 1)) return std::string(UNKNOWN);
  std::array<char, 32> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), level);
  return std::string(buf.data(), r.ptr);
}

std::string MacroValue(std::string_view macro, const DeviceInfo& d) {
  if (macro == "#GRAPHICS") return Known(d.graphicsDeviceName);
  if (macro == "#DEVICE") return Known(d.model);
  if (macro == "#NAME") return Known(d.name);
  if (macro == "#BATTERY") return Fraction(d.batteryLevel);
  if (macro == "#PROCESSOR") return Known(d.processorType);
  if (macro == "#OS") return Known(d.operatingSystem);
  if (macro == "#FREQUENCY") return Known(d.processorFrequencyMhz);
  if (macro == "#RAM") return Known(d.systemMemoryMb);
  if (macro == "#VRAM") return Known(d.graphicsMemoryMb);
  // Reached by "#PROCCOUNT", the one macro without a test of its own; a name added to MACROS needs
  // its own test above or it gets the processor count.
  return Known(d.processorCount);
}

// The first name that matches is taken, so a name that begins with another one would have to stand
// before it.
constexpr std::string_view MACROS[] = {"#GRAPHICS", "#DEVICE",    "#NAME", "#BATTERY", "#PROCESSOR",
                                       "#OS",       "#FREQUENCY", "#RAM",  "#VRAM",    "#PROCCOUNT"};

}  // namespace

// One pass from left to right: a device value (a host name is anyone's choice) is copied, never searched.
std::string TextScroller::ReplaceMacros(std::string_view line, const DeviceInfo& device) {
  std::string out;
  out.reserve(line.size());
  std::size_t i = 0;
  while (i < line.size()) {
    bool replaced = false;
    if (line[i] == '#') {
      for (std::string_view macro : MACROS) {
        if (line.substr(i, macro.size()) != macro) continue;
        out += MacroValue(macro, device);
        i += macro.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += line[i++];
  }
  return out;
}

void TextScroller::AppendLineToBuilder(std::string& sb, double seconds, std::string_view line) {
  std::array<char, 32> buf{};
  const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), seconds, std::chars_format::fixed, 3);
  const std::string_view stamp(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
  sb += '[';
  // Pads the stamp to eight characters so the lines start in one column: 12.3456 becomes "12.346"
  // and gets two spaces in front.
  if (stamp.size() < 8) sb.append(8 - stamp.size(), ' ');
  sb += stamp;
  sb += "] ";
  sb += line;
  sb += '\n';
}

// By the line break rather than by the entry's length: past 9999.999 s the stamp no longer fits eight
// characters, and counting would start eating into the next entry.
void TextScroller::RemoveOldestEntry(std::string& sb) {
  const std::size_t end = sb.find('\n');
  sb.erase(0, end == std::string::npos ? sb.size() : end + 1);
}

int TextScroller::GetLineCircularIndex(int i) const {
  const int n = static_cast<int>(_lines.size());
  return i < n ? i : i % n;
}

void TextScroller::OnCreate() {
  _text = GetComponent<UiText>();
  _startTime = Time::RealTime();
  _lines.clear();
  std::size_t from = 0;
  while (true) {
    const std::size_t end = lines.find('\n', from);
    // On the last line end is npos, and substr cuts the oversized length at the end of the text.
    // An empty text still gives one empty line, as does a final line break.
    _lines.push_back(ReplaceMacros(std::string_view(lines).substr(from, end - from), Device::Info()));
    if (end == std::string::npos) break;
    from = end + 1;
  }
}

void TextScroller::OnFirstFrame() {
  if (UiText* label = _text.Get()) {
    std::string probe;
    for (int i = 0; i < MEASURE_LINES; ++i) probe += std::to_string(i) + "\n";
    // The label is filled with short numbered lines just to ask how many fit, then emptied before
    // the first entry.
    label->SetText(std::move(probe));
    // A label too small for one line still gets one, so every entry pushes out the one before.
    _fitLines = std::max(1, label->FittingLineCount());
    label->SetText("");
  }
  StartRoutine(FillLines());
}

void TextScroller::Show() {
  if (UiText* label = _text.Get()) label->text.assign(_sb);
}

float TextScroller::NextWait() const {
  return randLineTime > 0 ? lineTime + Random::Range(0.0f, randLineTime) : lineTime;
}

Routine TextScroller::FillLines() {
  _sb.clear();
  for (int i = 0; i < _fitLines; ++i) {
    AppendLineToBuilder(_sb, Time::RealTime() - _startTime, _lines[static_cast<std::size_t>(GetLineCircularIndex(i))]);
    Show();
    co_await WaitRealSeconds{NextWait()};
  }
  StartRoutine(ScrollLines());
}

Routine TextScroller::ScrollLines() {
  // Continues where FillLines stopped: with four lines and room for three, it used 0 to 2, so 3
  // follows and then 0 again. One entry leaves for each that comes, which keeps the count at
  // _fitLines.
  _lineIndex = _fitLines;
  while (true) {
    RemoveOldestEntry(_sb);
    AppendLineToBuilder(_sb, Time::RealTime() - _startTime,
                        _lines[static_cast<std::size_t>(GetLineCircularIndex(_lineIndex))]);
    ++_lineIndex;
    Show();
    co_await WaitRealSeconds{NextWait()};
  }
}

}  // namespace borvak
