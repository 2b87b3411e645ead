#include "platform/gfx/draw_list.h"

#include <algorithm>

namespace borvak {

const std::vector<const DrawList::Item*>& DrawList::Sorted() const {
  if (_sorted) return _order;
  // Sort indices, not the items: the items hold strings and are costly to move.
  static thread_local std::vector<std::pair<std::int64_t, std::uint32_t>> keys;
  keys.clear();
  keys.reserve(std::max<std::size_t>(_items.size(), 512));
  bool inOrder = true;
  for (const Entry& e : _items) {
    const std::int64_t key = (static_cast<std::int64_t>(e.order) << 32) | e.sequence;
    if (!keys.empty() && key < keys.back().first) inOrder = false;
    keys.emplace_back(key, e.sequence);
  }
  if (!inOrder) std::sort(keys.begin(), keys.end());
  _order.clear();
  for (const auto& k : keys) _order.push_back(&_items[k.second].item);
  _sorted = true;
  return _order;
}

}  // namespace borvak
