#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//     co_await WaitSeconds{0.5f};      // scaled time: stands still while the game is paused
//     co_await WaitRealSeconds{1};     // unscaled time
//     co_await NextStep{};             // after the next physics step and its contacts
//     co_await NextFrame{};            // after the next frame's frame hooks
//     co_await EndOfFrame{};           // after this frame is drawn
//     co_await WaitUntil{[this] { return !_busy; }};  // checked once a frame; true at once: no wait
//     co_await Other();                // runs another routine to its end
//   }
//   _handle = StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait when started. It ends when it returns, when it is
// stopped through its handle, or when its owner is disabled or destroyed. Resumed routines run one after
// the other in start order, each until its next wait, so a wait-until followed by setting a flag is an
// atomic test-and-set against every other routine.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

namespace borvak {

class Component;
struct RoutineTask;

enum class WaitKind : std::uint8_t { NONE, SCALED, REAL, STEP, FRAME, END_OF_FRAME, UNTIL };

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> parent;  // set while this routine runs inside another

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    // Frames come from free lists by size, so a routine started in steady play allocates nothing.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame) noexcept;
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(std::exchange(o._h, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _h = std::exchange(o._h, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  // Awaiting a routine runs it inside the awaiting one.
  bool await_ready() const noexcept { return !_h || _h.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept;
  void await_resume() noexcept {}

  std::coroutine_handle<promise_type> Release() { return std::exchange(_h, {}); }

 private:
  void Reset() {
    if (_h) _h.destroy();
    _h = {};
  }
  std::coroutine_handle<promise_type> _h;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : _id(id) {}
  std::uint64_t Id() const { return _id; }
  explicit operator bool() const { return _id != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  std::uint64_t _id = 0;
};

struct RoutineWait {
  WaitKind kind = WaitKind::NONE;
  double until = 0;                   // SCALED, REAL: clock value to reach
  std::uint64_t stamp = 0;            // frame or step counter when the wait began
  bool (*test)(void*) = nullptr;      // UNTIL
  void* testArg = nullptr;
};

struct RoutineTask {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  std::vector<std::coroutine_handle<Routine::promise_type>> stack;  // innermost last
  RoutineWait wait;
  bool running = false;
  bool cancelled = false;
  bool done = false;
};

namespace routine_detail {
template <class P>
RoutineTask* TaskOf(std::coroutine_handle<P> h) {
  return h.promise().task;
}
void SetWait(RoutineTask* t, WaitKind kind, double until, bool (*test)(void*) = nullptr, void* arg = nullptr);
}  // namespace routine_detail

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};
struct NextStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::SetWait(h.promise().task, WaitKind::STEP, 0);
  }
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::SetWait(h.promise().task, WaitKind::FRAME, 0);
  }
  void await_resume() const noexcept {}
};
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    routine_detail::SetWait(h.promise().task, WaitKind::END_OF_FRAME, 0);
  }
  void await_resume() const noexcept {}
};
// The predicate lives in the suspended coroutine's frame, so waiting allocates nothing.
template <class F>
struct WaitUntil {
  F predicate;
  bool await_ready() { return predicate(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    routine_detail::SetWait(
        h.promise().task, WaitKind::UNTIL, 0, [](void* p) { return static_cast<bool>((*static_cast<F*>(p))()); },
        &predicate);
  }
  void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

// Runs the routines of every component. One per world.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineHandle Start(Component* owner, Routine routine);
  // Keeps room for one more routine like `sample` running at once: a frame of its size and a task, so
  // that starting one later allocates nothing. The sample is destroyed without running.
  void Reserve(Routine sample);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  void ResumeAfterStep();
  void ResumeInFrame();
  void ResumeAtEndOfFrame();
  void Clear();

 private:
  void Resume(RoutineTask* t);
  void Destroy(RoutineTask* t);
  template <class Pred>
  void Pass(Pred ready);
  void Compact();

  std::vector<RoutineTask*> _tasks;
  std::vector<RoutineTask*> _spare;  // finished tasks kept for reuse, so steady play allocates no task
  std::uint64_t _nextId = 1;
  int _passDepth = 0;
};

}  // namespace borvak
