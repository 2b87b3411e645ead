#include "bosses/goo_glob_pool.h"

#include <algorithm>

#include "bosses/goo_glob.h"
#include "platform/entity.h"
#include "platform/world.h"

namespace borvak {

void GooGlobPool::OnPrepare() {
  ObjectPool::OnPrepare();
  ReserveRoutine(Pregenerate(0));
  const std::size_t stocked = glob ? World::Get().Stocked(*glob) : 0;
  GooGlob::ReserveSweeps(std::max(stocked, static_cast<std::size_t>(std::max(numPregen, 0))));
}

// Routines start once a component is live, so the stock is begun on the first enable rather than at creation.
void GooGlobPool::OnEnable() {
  if (_pregenStarted) return;
  _pregenStarted = true;
  StartRoutine(Pregenerate(numPregen));
}

Routine GooGlobPool::Pregenerate(int num) {
  for (int i = 0; i < num; ++i) {
    GenerateObject(glob);
    co_await EndOfFrame{};
  }
}

void GooGlobPool::SendOutGlob(Vec2 pos, float xScale) {
  Entity* e = AcquireObject(glob);
  if (!e) return;
  if (GooGlob* g = e->GetComponent<GooGlob>()) g->ConfigureGlob(pos, xScale);
}

}  // namespace borvak
