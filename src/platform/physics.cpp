/*
 * Finds which colliders touch, tells their components when a contact begins or ends, and answers
 * ray, point and circle queries. Each step caches the boxes, sweeps them in order of their lower
 * edges, and compares the pairs found with those of the step before. The pair list stays sorted by
 * key, which both that comparison and the touching test rely on. Queries work from the colliders'
 * transforms when called, not from the boxes cached by the step.
 */
#include "platform/physics.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "platform/entity.h"
#include "platform/world.h"

namespace borvak {

namespace {
std::uint32_t g_nextSerial = 1;
constexpr float FAR = std::numeric_limits<float>::max();

// Clips the ray to the box's extent on each axis in turn: t0 is the latest entry, t1 the earliest
// exit, and an empty span is a miss. From (0,0) along (1,0), a box with x 2..4 and y -1..1 gives t
// = 2. A start inside the box or on its edge gives 0.
bool RayBox(Vec2 o, Vec2 d, const Bounds& b, float maxDistance, float& t) {
  if (o.x >= b.min.x && o.x <= b.max.x && o.y >= b.min.y && o.y <= b.max.y) {
    t = 0;
    return true;
  }
  float t0 = 0, t1 = maxDistance;
  const float oc[2] = {o.x, o.y}, dc[2] = {d.x, d.y}, lo[2] = {b.min.x, b.min.y}, hi[2] = {b.max.x, b.max.y};
  for (int i = 0; i < 2; ++i) {
    // Parallel to this pair of sides the division below would be by zero; only the start's
    // position decides.
    if (dc[i] == 0) {
      if (oc[i] < lo[i] || oc[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - oc[i]) / dc[i], c = (hi[i] - oc[i]) / dc[i];
    // A ray going the negative way meets the upper side first.
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  }
  t = t0;
  return true;
}
}  // namespace

// ---- Colliders --------------------------------------------------------------------------------------

Collider::Collider() : _serial(g_nextSerial++) {}
// Pair keys are built from the serial, so pairs recorded under the old number no longer match.
void Collider::Renumber() { _serial = g_nextSerial++; }
// Step and Overlap choose the shape by this flag and cast without a check; whatever lacks it is
// treated as a BoxCollider.
CircleCollider::CircleCollider() { _circle = true; }
Collider::~Collider() = default;

Vec2 Collider::WorldCenter() const {
  return CenterIn(GetTransform().Pose());
}

// The offset is scaled but not rotated: an x offset of 0.5 at scale -2 puts the centre 1 to the
// left.
Vec2 Collider::CenterIn(const WorldPose& pose) const {
  return {pose.position.x + offset.x * pose.scale.x, pose.position.y + offset.y * pose.scale.y};
}

// The lookup through the parents is remembered, a null result included, until the entity
// structure's version changes.
KinematicBody* Collider::AttachedBody() const {
  if (_bodyVersion != Entity::StructureVersion()) {
    _body = GetEntity() ? GetEntity()->GetComponentInParent<KinematicBody>() : nullptr;
    _bodyVersion = Entity::StructureVersion();
  }
  return _body;
}

[[gnu::always_inline]] inline Bounds BoxCollider::Box() const {
  const WorldPose pose = GetTransform().Pose();
  const Vec3 s = pose.scale;
  // Taking the absolute value keeps min below max when a negative scale mirrors the entity.
  const Vec2 half{std::abs(size.x * s.x) * 0.5f, std::abs(size.y * s.y) * 0.5f};
  const Vec2 c = CenterIn(pose);
  return {c - half, c + half};
}
Bounds BoxCollider::GetBounds() const { return Box(); }
bool BoxCollider::RayHit(Vec2 origin, Vec2 dir, float maxDistance, float& distance) const {
  return RayBox(origin, dir, GetBounds(), maxDistance, distance);
}
bool BoxCollider::ContainsPoint(Vec2 p) const {
  const Bounds b = GetBounds();
  return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y;
}
// Measures from the centre to the nearest point of the box, in squares to avoid a root. Exact
// contact counts here, unlike in Overlap.
bool BoxCollider::OverlapsCircle(Vec2 center, float r) const {
  const Bounds b = GetBounds();
  const Vec2 q{std::clamp(center.x, b.min.x, b.max.x), std::clamp(center.y, b.min.y, b.max.y)};
  return (center - q).Dot(center - q) <= r * r;
}

// The larger axis scale wins, so the shape stays a circle: radius 1 at scale (2, 3) gives 3.
float CircleCollider::WorldRadius() const {
  const Vec3 s = GetTransform().LossyScale();
  return radius * std::max(std::abs(s.x), std::abs(s.y));
}
Bounds CircleCollider::GetBounds() const {
  const float r = WorldRadius();
  const Vec2 c = WorldCenter();
  return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}
// Solves t² + 2·bq·t + cq = 0 for the nearer root, which holds only while `d` has unit length.
// From (-5,0) along (1,0) towards a circle of radius 2 at the origin: cq = 21, bq = -5, disc = 4,
// so t = 5 - 2 = 3.
bool CircleCollider::RayHit(Vec2 o, Vec2 d, float maxDistance, float& distance) const {
  const Vec2 c = WorldCenter();
  const float r = WorldRadius();
  const Vec2 m = o - c;
  const float cq = m.Dot(m) - r * r;
  if (cq <= 0) {
    distance = 0;
    return true;
  }
  const float bq = m.Dot(d);
  // The start is outside and the ray leads away from the centre.
  if (bq > 0) return false;
  const float disc = bq * bq - cq;
  if (disc < 0) return false;
  const float t = -bq - std::sqrt(disc);
  if (t > maxDistance) return false;
  distance = std::max(0.0f, t);
  return true;
}
bool CircleCollider::ContainsPoint(Vec2 p) const {
  const Vec2 c = WorldCenter();
  const float r = WorldRadius();
  return (p - c).Dot(p - c) <= r * r;
}
bool CircleCollider::OverlapsCircle(Vec2 center, float r2) const {
  const Vec2 c = WorldCenter();
  const float r = WorldRadius() + r2;
  return (center - c).Dot(center - c) <= r * r;
}

void KinematicBody::MovePosition(Vec2 position) {
  Transform& tr = GetTransform();
  tr.SetPosition({position.x, position.y, tr.Position().z});
}
Vec2 KinematicBody::Position() const { return GetTransform().Position().XY(); }

// ---- World ------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() {
  _colliders.reserve(512);
  _sorted.reserve(512);
  _proxies.reserve(512);
  _pairs.reserve(256);
  _scratch.reserve(256);
  _ended.reserve(64);
  _begun.reserve(64);
  _rayScratch.reserve(64);
}

void PhysicsWorld::Add(Collider* c) {
  _colliders.push_back(c);
  _sorted.push_back(c);
  // Until the next step works out its real box, the collider lies out of everyone's reach.
  c->_cached = {{FAR, FAR}, {FAR, FAR}};
}

void PhysicsWorld::Remove(Collider* c) {
  // Its pairs end now, while both sides still exist; the one going away hears nothing.
  for (std::size_t i = 0; i < _pairs.size();) {
    Pair p = _pairs[i];
    if (p.a == c || p.b == c) {
      // Erased before the delivery, so a handler that asks AreTouching already gets false. The
      // index stays put because the next pair moves into this place.
      _pairs.erase(_pairs.begin() + static_cast<std::ptrdiff_t>(i));
      Deliver(p.a == c ? p.b : p.a, c, false);
    } else {
      ++i;
    }
  }
  std::erase(_colliders, c);
  std::erase(_sorted, c);
}

void PhysicsWorld::Reserve(std::size_t more) {
  const std::size_t n = _colliders.size() + more;
  _colliders.reserve(n);
  _sorted.reserve(n);
  _proxies.reserve(n);
}

// Forgets the pairs without telling anyone that they ended.
void PhysicsWorld::Clear() {
  _colliders.clear();
  _sorted.clear();
  _pairs.clear();
}

// The smaller serial goes in the upper half, so 3 with 7 and 7 with 3 give the same key.
std::uint64_t PhysicsWorld::Key(const Collider* a, const Collider* b) {
  std::uint64_t x = a->_serial, y = b->_serial;
  if (x > y) std::swap(x, y);
  return x << 32 | y;
}

bool PhysicsWorld::Usable(const Collider* c) { return c->IsActiveAndEnabled(); }

// Reads the boxes cached by Step, so they must be up to date first. The comparisons are strict:
// shapes that merely share an edge do not touch.
bool PhysicsWorld::Overlap(const Collider* a, const Collider* b) {
  auto* ca = a->_circle ? static_cast<const CircleCollider*>(a) : nullptr;
  auto* cb = b->_circle ? static_cast<const CircleCollider*>(b) : nullptr;
  if (!ca && !cb) {
    const Bounds &x = a->_cached, &y = b->_cached;
    return x.min.x < y.max.x && y.min.x < x.max.x && x.min.y < y.max.y && y.min.y < x.max.y;
  }
  if (ca && cb) {
    const Vec2 d = ca->_cached.Center() - cb->_cached.Center();
    const float r = ca->WorldRadius() + cb->WorldRadius();
    return d.Dot(d) < r * r;
  }
  const CircleCollider* circle = ca ? ca : cb;
  const Bounds& box = (ca ? b : a)->_cached;
  const Vec2 c = circle->_cached.Center();
  const float r = circle->WorldRadius();
  const Vec2 q{std::clamp(c.x, box.min.x, box.max.x), std::clamp(c.y, box.min.y, box.max.y)};
  return (c - q).Dot(c - q) < r * r;
}

void PhysicsWorld::Step() {
  // The sweep reads a packed copy of the boxes; kept in last step's order, it is nearly sorted already.
  _proxies.clear();
  for (Collider* c : _sorted) {
    // Boxes worked out in place: a returned box goes through memory and stalls the loop.
    const Bounds b = !Usable(c)   ? Bounds{{FAR, FAR}, {FAR, FAR}}
                     : c->_circle ? c->GetBounds()
                                  : static_cast<const BoxCollider*>(c)->Box();
    // A collider switched off gets the far box, so its pairs drop out of the sweep and end in this
    // step.
    c->_cached = b;
    _proxies.push_back({b, c});
  }
  // Insertion sort costs little more than one pass when few boxes have changed places since the
  // last step.
  for (std::size_t i = 1; i < _proxies.size(); ++i) {
    const Proxy p = _proxies[i];
    std::size_t j = i;
    while (j > 0 && _proxies[j - 1].box.min.y > p.box.min.y) {
      _proxies[j] = _proxies[j - 1];
      --j;
    }
    _proxies[j] = p;
  }
  for (std::size_t i = 0; i < _proxies.size(); ++i) _sorted[i] = _proxies[i].collider;

  _scratch.clear();
  const std::size_t n = _proxies.size();
  for (std::size_t i = 0; i < n && _scratch.size() < MAX_CONTACTS; ++i) {
    const Bounds& ba = _proxies[i].box;
    if (ba.min.y == FAR) break;  // the unusable ones sort last
    Collider* a = _proxies[i].collider;
    KinematicBody* bodyA = nullptr;
    bool bodyKnown = false;
    for (std::size_t j = i + 1; j < n; ++j) {
      const Bounds& bb = _proxies[j].box;
      // Boxes are ordered by lower edge, so once one starts above the top of `a`, the rest do too.
      if (bb.min.y > ba.max.y) break;
      if (bb.min.x > ba.max.x || ba.min.x > bb.max.x) continue;
      Collider* b = _proxies[j].collider;
      // Two solid colliders form no pair; at least one side has to be a trigger.
      if (!a->isTrigger && !b->isTrigger) continue;
      if (!Overlap(a, b)) continue;
      // The body of `a` is looked up at its first overlap and then reused for its other partners.
      if (!bodyKnown) {
        bodyA = a->AttachedBody();
        bodyKnown = true;
      }
      // Parts of one body do not touch each other; colliders without a body are not excluded.
      if (bodyA && bodyA == b->AttachedBody()) continue;
      _scratch.push_back({Key(a, b), a, b});
      if (_scratch.size() == MAX_CONTACTS) break;
    }
  }
  // Said once per world. A pair cut off by the limit that was touching in the last step counts as
  // ended.
  if (_scratch.size() == MAX_CONTACTS && !_capReported) {
    _capReported = true;
    std::fprintf(stderr,
                 "physics: %zu trigger contacts at once, the limit; the pairs past it touch nothing until there is "
                 "room\n",
                 MAX_CONTACTS);
  }
  std::sort(_scratch.begin(), _scratch.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });

  _ended.clear();
  _begun.clear();
  std::size_t i = 0, j = 0;
  // Merges two lists sorted by key. With 1, 3 before and 3, 4 now, 1 has ended, 4 has begun, and 3
  // goes on without a call.
  while (i < _pairs.size() || j < _scratch.size()) {
    if (j == _scratch.size() || (i < _pairs.size() && _pairs[i].key < _scratch[j].key)) {
      _ended.push_back(_pairs[i++]);
    } else if (i == _pairs.size() || _scratch[j].key < _pairs[i].key) {
      _begun.push_back(_scratch[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  // Swapped before the handlers run, so AreTouching gives them the new state. The ended and begun
  // lists are separate copies, which a change to the pairs does not disturb.
  _pairs.swap(_scratch);

  for (const Pair& p : _ended) {
    Deliver(p.a, p.b, false);
    Deliver(p.b, p.a, false);
  }
  for (const Pair& p : _begun) {
    Deliver(p.a, p.b, true);
    Deliver(p.b, p.a, true);
  }
}

// Tells one side only; callers deliver a second time with the sides exchanged.
void PhysicsWorld::Deliver(Collider* self, Collider* other, bool begin) {
  Entity* e = self->GetEntity();
  if (!e || !e->ActiveInHierarchy() || e->IsDestroyed()) return;
  // A collider that was switched off went away like a removed one: its own side hears nothing of the end.
  if (!self->Enabled()) return;
  auto send = [&](Entity* target) {
    // Goes by index and rereads the size, as a handler may add components and move the list's
    // storage.
    for (std::size_t k = 0; k < target->Components().size(); ++k) {
      Component* c = target->Components()[k].get();
      if (!c->IsActiveAndEnabled()) continue;
      if (begin) c->OnContactBegin(*other);
      else c->OnContactEnd(*other);
    }
  };
  send(e);
  // A body on a parent entity hears its children's contacts too; on the same entity it was already
  // told.
  if (KinematicBody* body = self->AttachedBody(); body && body->GetEntity() != e) send(body->GetEntity());
}

bool PhysicsWorld::AreTouching(const Collider* a, const Collider* b) const {
  const std::uint64_t k = Key(a, b);
  // Only the key is compared, so the probe needs no colliders.
  return std::binary_search(_pairs.begin(), _pairs.end(), Pair{k, nullptr, nullptr},
                            [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

bool PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float length, RayHit& hit) const {
  return RaycastAll(origin, direction, length, &hit, 1) > 0;
}

int PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float length, RayHit* hits, int maxHits) const {
  if (maxHits <= 0) return 0;
  const float len = direction.Length();
  if (len == 0) return 0;
  // With unit length `t` is a true distance: direction (3, 4) becomes (0.6, 0.8), and `length`
  // does not depend on how long the vector was.
  const Vec2 d = direction / len;
  // This list is shared by all ray queries of the world, so two of them must not run at the same
  // time, const or not.
  _rayScratch.clear();
  for (Collider* c : _colliders) {
    if (!Usable(c)) continue;
    float t;
    if (c->RayHit(origin, d, length, t) && t <= length) _rayScratch.push_back({c, t, origin + d * t});
  }
  // Insertion sort: stable, as ties must keep creation order, and unlike std::stable_sort it needs no buffer
  // (a ray hits a handful of colliders, and rays are cast every step).
  for (std::size_t i = 1; i < _rayScratch.size(); ++i) {
    const RayHit h = _rayScratch[i];
    std::size_t j = i;
    for (; j > 0 && h.distance < _rayScratch[j - 1].distance; --j) _rayScratch[j] = _rayScratch[j - 1];
    _rayScratch[j] = h;
  }
  // Cut only after sorting, so the hits kept are the nearest ones.
  const int n = std::min(maxHits, static_cast<int>(_rayScratch.size()));
  std::copy_n(_rayScratch.begin(), n, hits);
  return n;
}

// Where several colliders cover the point, the one added first wins.
Collider* PhysicsWorld::OverlapPoint(Vec2 p) const {
  for (Collider* c : _colliders)
    if (Usable(c) && c->ContainsPoint(p)) return c;
  return nullptr;
}

// Results come in the order the colliders were added, not by distance; once `out` is full the
// remaining ones are not looked at.
int PhysicsWorld::OverlapCircle(Vec2 center, float radius, Collider** out, int maxResults) const {
  int n = 0;
  for (Collider* c : _colliders) {
    if (n >= maxResults) break;
    if (Usable(c) && c->OverlapsCircle(center, radius)) out[n++] = c;
  }
  return n;
}

}  // namespace borvak
