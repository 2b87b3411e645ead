#pragma once
// Numbers as the game shows them ("{0:n0}", "{0:n2}"): group separators of the number format in force
// ("," between thousands, "." before decimals).
#include <string>

namespace borvak {

std::string FormatNumber(double value, int decimals);

}  // namespace borvak
