#include "platform/ui/navigation_panel.h"

#include <algorithm>
#include <cstdint>

#include "platform/entity.h"
#include "platform/time.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace borvak {

namespace {
struct State {
  State() { appeared.reserve(16); }
  std::vector<Ref<NavigationPanel>> enabled;  // the latest opened last
  std::vector<Ref<NavigationPanel>> appeared;  // LookNow's scratch, kept so that a panel appearing allocates nothing
  Ref<NavigationPanel> opened;                // waiting for its first selection
  // Looking costs a walk of every panel's subtree: done once a frame, and again after a panel came or went.
  std::uint64_t lookedFrame = ~std::uint64_t{0};
};
State& S() {
  static State s;
  return s;
}

bool CanSelect(Entity* e) {
  if (!e || !e->ActiveInHierarchy()) return false;
  auto* s = e->GetComponent<Selectable>();
  return s && s->IsInteractable() && NavigationPanel::IsDrawn(e);
}

Entity* FirstSelectableBelow(Entity* e) {
  if (CanSelect(e)) return e;
  for (Entity* c : e->Children())
    if (Entity* found = FirstSelectableBelow(c)) return found;
  return nullptr;
}
}  // namespace

bool NavigationPanel::IsDrawn(const Entity* e) {
  if (!e || !e->ActiveInHierarchy()) return false;
  for (const auto& c : e->Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (FastCast<const UiImage>(c.get())) return true;
    if (auto* t = FastCast<const UiText>(c.get()); t && !t->text.empty()) return true;
  }
  for (const Entity* ch : e->Children())
    if (IsDrawn(ch)) return true;
  return false;
}

// A panel is looked at whenever someone asks which one is open; one that has come into view since the last
// look counts as just opened.
void NavigationPanel::Refresh() {
  if (S().lookedFrame == Time::FrameCount()) return;
  LookNow();
}

void NavigationPanel::LookNow() {
  S().lookedFrame = Time::FrameCount();
  auto& v = S().enabled;
  std::erase_if(v, [](const Ref<NavigationPanel>& r) { return !r || !r->IsActiveAndEnabled(); });
  auto& appeared = S().appeared;
  appeared.clear();
  for (auto it = v.begin(); it != v.end();) {
    NavigationPanel* p = it->Get();
    const bool shown = p->FirstElement() != nullptr;
    const bool appearing = shown && !p->_shown;
    p->_shown = shown;
    if (appearing) p->_openedFrame = Time::FrameCount();
    if (appearing) {
      appeared.push_back(*it);
      it = v.erase(it);
    } else {
      ++it;
    }
  }
  for (const Ref<NavigationPanel>& r : appeared) {
    v.push_back(r);
    S().opened = r;
  }
}

bool NavigationPanel::AnyActive() { return Latest() != nullptr; }

NavigationPanel* NavigationPanel::Latest() {
  Refresh();
  const auto& v = S().enabled;
  for (auto it = v.rbegin(); it != v.rend(); ++it)
    if ((*it)->_shown) return it->Get();
  return nullptr;
}

NavigationPanel* NavigationPanel::TakeOpened() {
  Refresh();
  NavigationPanel* p = S().opened.Get();
  S().opened = nullptr;
  return p && p->IsActiveAndEnabled() && p->_shown ? p : nullptr;
}

NavigationPanel* NavigationPanel::OpenPanelOf(const Entity* e) {
  Refresh();
  for (; e; e = e->Parent())
    if (auto* p = e->GetComponent<NavigationPanel>(); p && p->IsActiveAndEnabled() && p->_shown) return p;
  return nullptr;
}

bool NavigationPanel::Holds(const Entity* e) const {
  for (; e; e = e->Parent())
    if (e == GetEntity()) return true;
  return false;
}

Entity* NavigationPanel::BackElement() const {
  Entity* e = backButton.Get();
  return CanSelect(e) ? e : nullptr;
}

Entity* NavigationPanel::FirstElement() const {
  if (Entity* e = firstSelected.Get(); CanSelect(e)) return e;
  return GetEntity()->ActiveInHierarchy() ? FirstSelectableBelow(GetEntity()) : nullptr;
}

void NavigationPanel::OnEnable() {
  auto& v = S().enabled;
  std::erase_if(v, [this](const Ref<NavigationPanel>& r) { return !r || r.Get() == this; });
  v.push_back(this);
  // Looked at on the next question: it opens then if it shows anything.
  _shown = false;
  S().lookedFrame = ~std::uint64_t{0};
}

void NavigationPanel::OnDisable() {
  std::erase_if(S().enabled, [this](const Ref<NavigationPanel>& r) { return !r || r.Get() == this; });
  if (S().opened.Get() == this) S().opened = nullptr;
  _shown = false;
  S().lookedFrame = ~std::uint64_t{0};
}

}  // namespace borvak
