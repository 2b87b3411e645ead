/*
 * Holds each thread's own table of cast answers, so lookups and additions need no lock between
 * threads.
 */
#include "platform/fast_cast.h"

namespace borvak::cast_detail {

thread_local constinit Answer table[SLOTS];

void Remember(const Answer& answer) {
  for (std::size_t i = Slot(answer.from, answer.base, answer.to), n = 0; n < PROBES; i = (i + 1) % SLOTS, ++n)
    if (!table[i].from) {
      table[i] = answer;
      return;
    }
}

}  // namespace borvak::cast_detail
