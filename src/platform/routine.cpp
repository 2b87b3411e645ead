#include "platform/routine.h"

#include <algorithm>
#include <cstddef>

#include "platform/time.h"

#if defined(__SANITIZE_ADDRESS__)
#define BORVAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BORVAK_ASAN 1
#endif
#endif
#ifdef BORVAK_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace borvak {

namespace {

// Routine frames by size class. A freed frame waits on its class's list for the next routine of that size;
// the memory is never given back, which bounds it by the most frames of each size alive at once. Routines
// run on the main thread only, so the lists need no lock. Each block starts with a header naming its class,
// so handing it back does not depend on the size the compiler passes on deletion. Frames bigger than the
// largest class use the heap directly (class BIG).
constexpr std::size_t FRAME_GRAIN = 64;
constexpr std::size_t FRAME_CLASSES = 32;
constexpr std::size_t BIG = FRAME_CLASSES;
constexpr std::size_t HEADER = alignof(std::max_align_t) > sizeof(std::size_t) ? alignof(std::max_align_t)
                                                                              : sizeof(std::size_t);

struct FreeFrame {
  FreeFrame* next;
};

// Trivially destructible on purpose: routines destroyed during static destruction still find it intact.
FreeFrame* g_freeFrames[FRAME_CLASSES] = {};

std::size_t BlockSize(std::size_t c) { return HEADER + (c + 1) * FRAME_GRAIN; }

// Under the address sanitizer a listed block stays poisoned past its link, so a use after the routine ended
// is reported. The link stays readable, for the leak checker to follow the list.
void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t n) {
#ifdef BORVAK_ASAN
  ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeFrame), n - sizeof(FreeFrame));
#endif
}
void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t n) {
#ifdef BORVAK_ASAN
  ASAN_UNPOISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeFrame), n - sizeof(FreeFrame));
#endif
}

std::size_t ClassOf(void* frame) { return *reinterpret_cast<std::size_t*>(static_cast<char*>(frame) - HEADER); }

void Push(void* block, std::size_t c) {
  auto* f = static_cast<FreeFrame*>(block);
  f->next = g_freeFrames[c];
  g_freeFrames[c] = f;
  Poison(f, BlockSize(c));
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = size == 0 || size > FRAME_GRAIN * FRAME_CLASSES ? BIG : (size - 1) / FRAME_GRAIN;
  void* block = nullptr;
  if (c == BIG) {
    block = ::operator new(HEADER + size);
  } else if (FreeFrame* f = g_freeFrames[c]) {
    Unpoison(f, BlockSize(c));
    g_freeFrames[c] = f->next;
    block = f;
  } else {
    block = ::operator new(BlockSize(c));
  }
  *static_cast<std::size_t*>(block) = c;
  return static_cast<char*>(block) + HEADER;
}

void Routine::promise_type::operator delete(void* frame) noexcept {
  if (!frame) return;
  void* block = static_cast<char*>(frame) - HEADER;
  const std::size_t c = *static_cast<std::size_t*>(block);
  if (c >= BIG) {
    ::operator delete(block);
    return;
  }
  Push(block, c);
}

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
    std::vector<std::coroutine_handle<Routine::promise_type>> stack = std::move(t->stack);
    *t = RoutineTask{};
    t->stack = std::move(stack);  // its capacity too, so starting and nesting allocate nothing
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

void RoutineScheduler::Reserve(Routine sample) {
  auto h = sample.Release();
  if (!h) return;
  // The frame is where operator new put it, just past the header that names its class. The biggest
  // frames always come from the heap, so there is nothing to keep for them.
  if (const std::size_t c = ClassOf(h.address()); c < BIG) Push(::operator new(BlockSize(c)), c);
  h.destroy();
  auto* t = new RoutineTask;
  t->stack.reserve(4);
  t->done = true;
  _spare.push_back(t);
  const std::size_t all = _tasks.size() + _spare.size();
  _tasks.reserve(all);
  _spare.reserve(all);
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
