#include "platform/fast_cast.h"

#include <array>
#include <cstdint>

namespace borvak::cast_detail {

namespace {
// A game asks a few hundred (type, target) pairs; one that finds no free slot near its own is simply not
// remembered.
constexpr std::size_t SLOTS = 1024;
constexpr std::size_t PROBES = 16;
thread_local std::array<Answer, SLOTS> t_table;

std::size_t Slot(const std::type_info* from, const std::type_info* to) {
  const auto a = reinterpret_cast<std::uintptr_t>(from), b = reinterpret_cast<std::uintptr_t>(to);
  return ((a >> 4) * 31 + (b >> 4)) % SLOTS;
}
}  // namespace

const Answer* Find(const std::type_info* from, const std::type_info* to) {
  for (std::size_t i = Slot(from, to), n = 0; n < PROBES; i = (i + 1) % SLOTS, ++n) {
    const Answer& a = t_table[i];
    if (!a.from) return nullptr;
    if (a.from == from && a.to == to) return &a;
  }
  return nullptr;
}

void Remember(const Answer& answer) {
  for (std::size_t i = Slot(answer.from, answer.to), n = 0; n < PROBES; i = (i + 1) % SLOTS, ++n)
    if (!t_table[i].from) {
      t_table[i] = answer;
      return;
    }
}

}  // namespace borvak::cast_detail
