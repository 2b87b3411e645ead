#pragma once
// The trace's `cutscene` event: a story cutscene of the active scene reached one of its steps.
#include <string_view>

namespace borvak {

void TraceCutsceneStep(std::string_view step);

}  // namespace borvak
