/*
 * Raises an Event whose handlers subscribe and unsubscribe while it is running, and checks which
 * handlers run and in what order. Listener's methods append to a log, so the log holds the call
 * order.
 */
#include "platform/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace borvak {
namespace {

struct Listener {
  std::vector<std::string>* log;
  Event<>* ev;
  void OnA() { log->push_back("a"); }
  void OnB() { log->push_back("b"); }
  void RemoveB() {
    log->push_back("remove");
    ev->Unsubscribe(this, &Listener::OnB);
  }
  void AddA() {
    log->push_back("add");
    ev->Subscribe(this, &Listener::OnA);
  }
};

TEST(Event, ChangesDuringARaiseTakeEffectSafely) {
  std::vector<std::string> log;
  Event<> ev;
  Listener l{&log, &ev};
  // The order matters: the remover must run while B is still waiting for its turn.
  ev.Subscribe(&l, &Listener::RemoveB);
  ev.Subscribe(&l, &Listener::OnB);
  ev.Subscribe(&l, &Listener::AddA);
  ev.Raise();
  // B was removed before its turn; A, added during the raise, waits for the next one.
  EXPECT_EQ(log, (std::vector<std::string>{"remove", "add"}));
  log.clear();
  ev.Raise();
  // AddA subscribes A again in this raise, yet A appears once because the pair is already known.
  EXPECT_EQ(log, (std::vector<std::string>{"remove", "add", "a"}));
}

TEST(Event, MemberHandlersAreKeyedByObjectAndMethod) {
  std::vector<std::string> log;
  Event<> ev;
  Listener x{&log, &ev}, y{&log, &ev};
  ev.Subscribe(&x, &Listener::OnA);
  ev.Subscribe(&x, &Listener::OnA);  // once per object and method
  ev.Subscribe(&y, &Listener::OnA);
  ev.Subscribe(&x, &Listener::OnB);
  ev.Unsubscribe(&y, &Listener::OnA);
  ev.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  auto token = ev.Subscribe([&] { log.push_back("fn"); });
  ev.Unsubscribe(token);
  ev.Clear();
  ev.Raise();
  // Still the two entries from the first raise: neither the removed function nor the cleared
  // handlers ran.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(ev.Empty());
}

}  // namespace
}  // namespace borvak
