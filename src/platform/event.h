#pragma once
// A multicast event. Handlers may subscribe or unsubscribe while the event is being raised: a handler
// removed during a raise is not called afterwards, a handler added during a raise is first called by the
// next raise.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <functional>
#include <vector>

namespace borvak {

template <class... Args>
class Event {
 public:
  using Token = std::uint64_t;

  Token Subscribe(std::function<void(Args...)> fn) { return Add(Key{}, std::move(fn)); }

  // Member handlers are keyed by object and method, so they can be removed the way they were added.
  template <class C>
  void Subscribe(C* obj, void (C::*method)(Args...)) {
    Key k = MakeKey(obj, method);
    for (const auto* list : {&_handlers, &_added})
      for (const auto& h : *list)
        if (h.alive && h.key == k) return;  // one subscription per object and method
    Add(k, [obj, method](Args... a) { (obj->*method)(a...); });
  }
  template <class C>
  void Unsubscribe(C* obj, void (C::*method)(Args...)) {
    Key k = MakeKey(obj, method);
    for (auto* list : {&_handlers, &_added})
      for (auto& h : *list)
        if (h.alive && h.key == k) Kill(h);
    Compact();
  }
  void Unsubscribe(Token t) {
    for (auto* list : {&_handlers, &_added})
      for (auto& h : *list)
        if (h.alive && h.token == t) Kill(h);
    Compact();
  }
  void Clear() {
    for (auto* list : {&_handlers, &_added})
      for (auto& h : *list) Kill(h);
    Compact();
  }

  void Raise(Args... args) {
    ++_raising;
    const std::size_t n = _handlers.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!_handlers[i].alive) continue;
      _handlers[i].fn(args...);
    }
    --_raising;
    Compact();
  }
  void operator()(Args... args) { Raise(args...); }
  // Room for `more` handlers than are subscribed now, so that subscribing them (during a raise or not)
  // allocates nothing, std::function's own storage apart.
  void Reserve(std::size_t more) {
    _handlers.reserve(_handlers.size() + _added.size() + more);
    _added.reserve(_added.size() + more);
  }
  bool Empty() const {
    for (const auto& h : _handlers)
      if (h.alive) return false;
    return true;
  }

 private:
  struct Key {
    const void* obj = nullptr;
    unsigned char method[sizeof(void (Key::*)()) * 2] = {};
    bool operator==(const Key& o) const { return obj == o.obj && std::memcmp(method, o.method, sizeof(method)) == 0; }
  };
  struct Handler {
    Token token;
    Key key;
    std::function<void(Args...)> fn;
    bool alive = true;
  };
  template <class C, class M>
  static Key MakeKey(C* obj, M method) {
    static_assert(sizeof(M) <= sizeof(Key::method));
    Key k;
    k.obj = obj;
    std::memcpy(k.method, &method, sizeof(M));
    return k;
  }
  Token Add(Key k, std::function<void(Args...)> fn) {
    Token t = ++_next;
    // Handlers added during a raise wait outside the list so that it never moves under a running handler.
    (_raising ? _added : _handlers).push_back(Handler{t, k, std::move(fn), true});
    return t;
  }
  void Kill(Handler& h) { h.alive = false; }
  void Compact() {
    if (_raising) return;
    std::erase_if(_handlers, [](const Handler& h) { return !h.alive; });
    if (!_added.empty()) {
      for (auto& h : _added)
        if (h.alive) _handlers.push_back(std::move(h));
      _added.clear();
    }
  }

  std::vector<Handler> _handlers;
  std::vector<Handler> _added;
  Token _next = 0;
  int _raising = 0;
};

}  // namespace borvak
