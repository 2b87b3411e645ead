/*
 * Writes spawn and dodge trace lines and keeps one shared set of dodge counts.
 */
#include "obstacles/spawn_trace.h"

#include "platform/trace.h"

namespace borvak {

void TraceSpawn(std::string_view kind, int lane) {
  if (Trace::Enabled()) Trace::Emit("spawn", {{"kind", kind}, {"lane", lane}});
}

namespace {
DodgeCounts g_dodges;
}

const DodgeCounts& ObstacleDodges() { return g_dodges; }

void TraceDodge(const char* event) {
  const std::string_view e = event;
  // Counted before the tracing test, so totals grow with tracing off too. An unlisted event is
  // traced but not counted.
  if (e == "borvak_dodged") ++g_dodges.borvak;
  else if (e == "rock_dodged") ++g_dodges.rock;
  else if (e == "splatter_dodged") ++g_dodges.splatter;
  if (Trace::Enabled()) Trace::Emit(event);
}

}  // namespace borvak
