#pragma once
// The one registered implementation of a seam (core/level_link.h, core/flow_link.h), tied to the life of the
// component that registered it: once that component is destroyed the seam reads as absent, as a Ref does.
#include "platform/component.h"
#include "platform/object.h"

namespace borvak {

template <class Link>
class CurrentLink {
 public:
  static Link* Get() { return _owner ? _link : nullptr; }
  static Component* Owner() { return _owner.Get(); }
  static void Set(Component* owner, Link* link) {
    _owner = owner;
    _link = link;
  }
  // Only the owner that registered the link can take it back, so a stale one cannot clear a newer link.
  static void Clear(const Component* owner) {
    if (_owner.Get() != owner) return;
    _owner = nullptr;
    _link = nullptr;
  }

 private:
  static inline Ref<Component> _owner;
  static inline Link* _link = nullptr;
};

}  // namespace borvak
