#pragma once
// A screen of scrolling, time-stamped system log: the lines of `lines` in a circle, one every `lineTime` plus
// up to `randLineTime` seconds of real time, each stamped with the seconds since the scroller was made. The
// label is filled first; from then on every new entry pushes the oldest off the top. Device macros in the
// lines ("#GRAPHICS", "#DEVICE", "#NAME", "#BATTERY", "#PROCESSOR", "#OS", "#FREQUENCY", "#RAM", "#VRAM",
// "#PROCCOUNT") become what the device says of itself, "unknown" where it cannot say.
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

class UiText;
struct DeviceInfo;

class TextScroller : public Component {
 public:
  static constexpr int MEASURE_LINES = 50;  // written into the label to see how many it shows

  float lineTime = 0;
  float randLineTime = 0;
  std::string lines;  // separated by '\n'

  // Every macro of `line` replaced by the device's value; a value is never read for macros itself.
  static std::string ReplaceMacros(std::string_view line, const DeviceInfo& device);
  // "[    3.142] line\n": the seconds with three decimals, right-aligned in eight characters.
  static void AppendLineToBuilder(std::string& sb, double seconds, std::string_view line);
  // Takes the oldest entry, up to and including its line break, off the front.
  static void RemoveOldestEntry(std::string& sb);

  int GetLineCircularIndex(int i) const;
  const std::vector<std::string>& Lines() const { return _lines; }
  int FitLines() const { return _fitLines; }
  const std::string& Text() const { return _sb; }

  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  Routine FillLines();
  Routine ScrollLines();
  void Show();
  float NextWait() const;

  Ref<UiText> _text;
  std::vector<std::string> _lines;
  std::string _sb;
  int _fitLines = 20;
  double _startTime = 0;
  int _lineIndex = 0;
};

}  // namespace borvak
