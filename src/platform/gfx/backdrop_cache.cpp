/*
 * Decides, frame by frame, whether a standing screen can start from saved pixels, by matching the
 * new draw requests against a record of the last ones. Next() returns the plan and brings the
 * record up to date, so a frame is compared with the one passed just before it. When the plan asks
 * for a save, the renderer hands the partly drawn frame to Save(), which alone makes later reuse
 * possible. Drop() breaks the chain, and matching starts over.
 */
#include "platform/gfx/backdrop_cache.h"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace borvak {
namespace {

bool SameVec(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
bool SameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.bold == b.bold && a.color == b.color && a.align == b.align &&
         a.verticalAlign == b.verticalAlign && a.wrap == b.wrap;
}
bool SameView(const OrthoView& a, const OrthoView& b) {
  return SameVec(a.position, b.position) && a.orthographicSize == b.orthographicSize && a.background == b.background &&
         a.screenWidth == b.screenWidth && a.screenHeight == b.screenHeight;
}

// A sprite can keep its address while its pixels change, so the stamp is compared along with the
// pointer. A null sprite, or a request kind without one, gives 0.
std::uint64_t StampOf(const DrawList::Item& item) {
  if (const auto* s = std::get_if<SpriteDraw>(&item)) return s->sprite ? s->sprite->Stamp() : 0;
  if (const auto* i = std::get_if<ImageDraw>(&item)) return i->sprite ? i->sprite->Stamp() : 0;
  return 0;
}

const std::vector<const DrawList::Item*> NO_ITEMS;

}  // namespace

bool BackdropCache::HasMaterial(const DrawList& list) {
  for (const DrawList::Item* item : list.Sorted()) {
    if (const auto* s = std::get_if<SpriteDraw>(item); s && s->material) return true;
  }
  return false;
}

void BackdropCache::Reserve(std::size_t requests, std::size_t textBytes) {
  for (Side* side : {&_world, &_ui}) {
    side->items.reserve(requests);
    side->texts.reserve(textBytes);
  }
}

void BackdropCache::Record(const DrawList::Item& item, Side& into) {
  // The text's place is an offset rather than a view, since append may move the buffer: after
  // "Pause", the label "Quit" gets offset 5 and length 4.
  Recorded r{item, StampOf(item), into.texts.size(), 0};
  if (auto* t = std::get_if<TextDraw>(&r.item)) {
    // The request's own text may be gone by the next frame: it is kept in the side's texts instead.
    into.texts.append(t->text);
    r.textLength = t->text.size();
    t->text = {};
  }
  into.items.push_back(r);
}

// Floats are compared exactly. The order field is left out: the lists are compared in sorted
// order, so only a request's place among the others matters.
bool BackdropCache::Same(const DrawList::Item& now, const Recorded& before, const std::string& beforeTexts) {
  // The kind is checked first, as std::get below throws on another alternative.
  if (now.index() != before.item.index() || StampOf(now) != before.stamp) return false;
  return std::visit(
      [&](const auto& a) {
        using T = std::decay_t<decltype(a)>;
        const T& b = std::get<T>(before.item);
        if constexpr (std::is_same_v<T, SpriteDraw>) {
          return a.sprite == b.sprite && SameVec(a.position, b.position) && SameVec(a.scale, b.scale) &&
                 a.rotation == b.rotation && a.tint == b.tint && a.material == b.material;
        } else if constexpr (std::is_same_v<T, ImageDraw>) {
          return a.sprite == b.sprite && SameRect(a.rect, b.rect) && a.tint == b.tint && a.flipX == b.flipX &&
                 a.flipY == b.flipY;
        } else if constexpr (std::is_same_v<T, RectDraw>) {
          return SameRect(a.rect, b.rect) && a.space == b.space && a.color == b.color && a.filled == b.filled;
        } else if constexpr (std::is_same_v<T, LineDraw>) {
          return SameVec(a.from, b.from) && SameVec(a.to, b.to) && a.space == b.space && a.color == b.color;
        } else {
          return a.text == std::string_view(beforeTexts).substr(before.text, before.textLength) && SameStyle(a.style, b.style) &&
                 SameRect(a.box, b.box) && a.space == b.space;
        }
      },
      now);
}

BackdropCache::Plan BackdropCache::Next(const OrthoView& view, const DrawList& world, const DrawList* ui, bool keepable) {
  keepable = keepable && !HasMaterial(world) && !(ui && HasMaterial(*ui));
  const auto& w = world.Sorted();
  const auto& u = ui ? ui->Sorted() : NO_ITEMS;

  bool worldSame = _haveLast && SameView(view, _view) && w.size() == _world.items.size();
  for (std::size_t i = 0; worldSame && i < w.size(); ++i) worldSame = Same(*w[i], _world.items[i], _world.texts);
  std::size_t prefix = 0;
  if (worldSame) {
    const std::size_t n = std::min(u.size(), _ui.items.size());
    while (prefix < n && Same(*u[prefix], _ui.items[prefix], _ui.texts)) ++prefix;
  }

  // A copy costs about as much as the clear or a full-screen ground it would replace: it pays only when more
  // than that is kept.
  if (w.size() + prefix < 2) keepable = false;

  Plan plan;
  if (!keepable || !worldSame) {
    _saved = false;
    _lastUiPrefix = static_cast<std::size_t>(-1);
  } else if (_saved && _savedPrefix <= prefix) {
    // The copy holds just _savedPrefix interface requests, so drawing resumes there even when more
    // match: saved at 3 with 5 matching, requests 3 and 4 are drawn again.
    plan.reuse = true;
    plan.uiFrom = _savedPrefix;
  } else {
    // Save only once the same start has held for two frames in a row, so a list that changes in a new place
    // every frame does not pay for a copy every frame.
    _saved = false;
    // On a still screen the first frame is recorded, the second notes the prefix, the third saves
    // and the fourth reuses.
    if (prefix == _lastUiPrefix) {
      plan.save = true;
      plan.saveAt = prefix;
      _savedPrefix = prefix;
    }
    _lastUiPrefix = prefix;
  }

  _view = view;
  _haveLast = true;
  // A matching world is already on record; the interface is recorded anew, as just its start was
  // compared.
  if (!worldSame) {
    _world.items.clear();
    _world.texts.clear();
    for (const DrawList::Item* item : w) Record(*item, _world);
  }
  _ui.items.clear();
  _ui.texts.clear();
  for (const DrawList::Item* item : u) Record(*item, _ui);
  return plan;
}

void BackdropCache::Save(const Image& frame) {
  _pixels = frame;
  _saved = true;
}

void BackdropCache::Drop() {
  _haveLast = false;
  _saved = false;
  // No prefix can equal this value, so the next save needs two matching frames in a row.
  _lastUiPrefix = static_cast<std::size_t>(-1);
}

}  // namespace borvak
