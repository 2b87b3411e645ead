#pragma once
// Text that came from outside as bytes (a path on the command line, a file name on disk) is carried as it
// is and escaped only where it is shown, so that a name that is not UTF-8 still opens the right file and
// still prints.
#include <string>
#include <string_view>

namespace borvak {

// The bytes as valid UTF-8: well-formed sequences stay, every other byte and every control character
// becomes "\xNN" (two lower-case hex digits).
std::string EscapeBytes(std::string_view bytes);

}  // namespace borvak
