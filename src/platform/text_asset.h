#pragma once
// A text asset (a dialogue script, a credits list): assets/text/NAME.txt, read whole.
#include <string>

namespace borvak {

struct TextAsset {
  std::string name;
  std::string file;
  std::string text;
};

}  // namespace borvak
