#include "platform/ui/navigation_panel.h"

#include <algorithm>

#include "platform/entity.h"
#include "platform/ui/selectable.h"

namespace borvak {

namespace {
struct State {
  std::vector<Ref<NavigationPanel>> open;  // latest last
  Ref<NavigationPanel> opened;             // waiting for its first selection
};
State& S() {
  static State s;
  return s;
}

bool CanSelect(Entity* e) {
  if (!e || !e->ActiveInHierarchy()) return false;
  auto* s = e->GetComponent<Selectable>();
  return s && s->IsInteractable();
}

Entity* FirstSelectableBelow(Entity* e) {
  if (CanSelect(e)) return e;
  for (Entity* c : e->Children())
    if (Entity* found = FirstSelectableBelow(c)) return found;
  return nullptr;
}
}  // namespace

bool NavigationPanel::AnyActive() { return Latest() != nullptr; }

NavigationPanel* NavigationPanel::Latest() {
  auto& v = S().open;
  std::erase_if(v, [](const Ref<NavigationPanel>& r) { return !r || !r->IsActiveAndEnabled(); });
  return v.empty() ? nullptr : v.back().Get();
}

NavigationPanel* NavigationPanel::TakeOpened() {
  NavigationPanel* p = S().opened.Get();
  S().opened = nullptr;
  return p && p->IsActiveAndEnabled() ? p : nullptr;
}

Entity* NavigationPanel::FirstElement() const {
  if (Entity* e = firstSelected.Get(); CanSelect(e)) return e;
  return GetEntity()->ActiveInHierarchy() ? FirstSelectableBelow(GetEntity()) : nullptr;
}

void NavigationPanel::OnEnable() {
  auto& v = S().open;
  std::erase_if(v, [this](const Ref<NavigationPanel>& r) { return !r || r.Get() == this; });
  v.push_back(this);
  S().opened = this;
}

void NavigationPanel::OnDisable() {
  std::erase_if(S().open, [this](const Ref<NavigationPanel>& r) { return !r || r.Get() == this; });
  if (S().opened.Get() == this) S().opened = nullptr;
}

}  // namespace borvak
