#include "platform/routine.h"

#include <algorithm>

#include "platform/time.h"

namespace borvak {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  RoutineTask* t = p.task;
  if (p.parent) {
    if (t && !t->stack.empty()) t->stack.pop_back();
    return p.parent;
  }
  if (t) t->done = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
  RoutineTask* t = awaiting.promise().task;
  _h.promise().task = t;
  _h.promise().parent = awaiting;
  if (t) t->stack.push_back(_h);
  return _h;
}

namespace routine_detail {
void SetWait(RoutineTask* t, WaitKind kind, double until, bool (*test)(void*), void* arg) {
  if (!t) return;
  t->wait.kind = kind;
  t->wait.until = until;
  t->wait.test = test;
  t->wait.testArg = arg;
  t->wait.stamp = kind == WaitKind::STEP ? Time::StepCount() : Time::FrameCount();
}
}  // namespace routine_detail

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  routine_detail::SetWait(h.promise().task, WaitKind::SCALED, Time::GameTime() + seconds);
}
void WaitRealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  routine_detail::SetWait(h.promise().task, WaitKind::REAL, Time::RealTime() + seconds);
}

RoutineScheduler::RoutineScheduler() { _tasks.reserve(256); }
RoutineScheduler::~RoutineScheduler() {
  Clear();
  for (RoutineTask* t : _spare) delete t;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  auto h = routine.Release();
  if (!h) return {};
  RoutineTask* t;
  if (!_spare.empty()) {
    t = _spare.back();
    _spare.pop_back();
    *t = RoutineTask{};
  } else {
    t = new RoutineTask;
  }
  t->id = _nextId++;
  t->owner = owner;
  t->stack.clear();
  t->stack.push_back(h);
  h.promise().task = t;
  _tasks.push_back(t);
  const RoutineHandle handle(t->id);
  Resume(t);
  return t->done ? RoutineHandle{} : handle;
}

void RoutineScheduler::Resume(RoutineTask* t) {
  t->running = true;
  t->wait = RoutineWait{};
  t->stack.back().resume();
  t->running = false;
  if (t->cancelled || t->done) Destroy(t);
}

// Destroying the outermost frame destroys the routines it awaits with it: each is owned by its caller.
void RoutineScheduler::Destroy(RoutineTask* t) {
  if (t->running) {
    t->cancelled = true;
    return;
  }
  if (!t->stack.empty()) {
    auto root = t->stack.front();
    t->stack.clear();
    root.destroy();
  }
  t->done = true;
  t->owner = nullptr;
  if (_passDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
  // By hand rather than std::stable_partition, which takes a buffer from the heap every time.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _tasks.size(); ++i) {
    RoutineTask* t = _tasks[i];
    if (t->done) {
      _spare.push_back(t);
    } else {
      _tasks[kept++] = t;
    }
  }
  _tasks.resize(kept);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (RoutineTask* t : _tasks)
    if (t->id == handle.Id() && !t->done) {
      Destroy(t);
      return;
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
  ++_passDepth;
  for (std::size_t i = 0; i < _tasks.size(); ++i) {
    RoutineTask* t = _tasks[i];
    if (t->owner == owner && !t->done) Destroy(t);
  }
  --_passDepth;
  if (_passDepth == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (const RoutineTask* t : _tasks)
    if (t->id == handle.Id()) return !t->done && !t->cancelled;
  return false;
}

std::size_t RoutineScheduler::Count() const {
  std::size_t n = 0;
  for (const RoutineTask* t : _tasks) n += !t->done && !t->cancelled;
  return n;
}

template <class Pred>
void RoutineScheduler::Pass(Pred ready) {
  ++_passDepth;
  const std::size_t n = _tasks.size();  // routines started during the pass wait for the next one
  for (std::size_t i = 0; i < n; ++i) {
    RoutineTask* t = _tasks[i];
    if (t->done || t->cancelled || t->running) continue;
    if (ready(*t)) Resume(t);
  }
  --_passDepth;
  if (_passDepth == 0) Compact();
}

// A pass visits each routine once, and routines started during it not at all, so a routine that waits again
// inside the pass is resumed by the next pass of that kind.
void RoutineScheduler::ResumeAfterStep() {
  Pass([](RoutineTask& t) { return t.wait.kind == WaitKind::STEP; });
}

void RoutineScheduler::ResumeInFrame() {
  const std::uint64_t frame = Time::FrameCount();
  const double game = Time::GameTime();
  const double real = Time::RealTime();
  Pass([&](RoutineTask& t) {
    if (t.wait.stamp >= frame) return false;  // never twice in the frame it began waiting
    switch (t.wait.kind) {
      case WaitKind::FRAME: return true;
      case WaitKind::SCALED: return game >= t.wait.until;
      case WaitKind::REAL: return real >= t.wait.until;
      case WaitKind::UNTIL: return t.wait.test(t.wait.testArg);
      default: return false;
    }
  });
}

void RoutineScheduler::ResumeAtEndOfFrame() {
  Pass([](RoutineTask& t) { return t.wait.kind == WaitKind::END_OF_FRAME; });
}

void RoutineScheduler::Clear() {
  for (RoutineTask* t : _tasks) {
    if (!t->done && !t->stack.empty()) {
      auto root = t->stack.front();
      t->stack.clear();
      root.destroy();
    }
    t->done = true;
    _spare.push_back(t);
  }
  _tasks.clear();
}

}  // namespace borvak
