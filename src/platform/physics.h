#pragma once
// 2D trigger physics: nothing is simulated by forces; colliders report when they begin and stop touching,
// and answer ray and overlap queries.
//
// Contacts are gathered after every physics step and delivered after the gathering, ends first, then begins,
// each in a fixed order (by the pair's creation order), so nothing is destroyed or moved while the step
// iterates. A contact is delivered to the components of each collider's entity and, where the collider sits
// below the entity that owns its kinematic body, to that owner's components as well. Colliders of one body
// never touch each other. When a collider is disabled, or its entity is deactivated or destroyed, its contacts
// end and only the side that is still active hears of it.
//
// Broad phase: colliders are kept sorted by the bottom edge of their box (insertion sort: the order changes
// little between steps) and swept once up the field. Lanes line objects up in x, so sweeping along y is what
// keeps the cost near linear in the number of colliders.
//
// At most MAX_CONTACTS contacts hold at once (a level has a few dozen): past that, the sweep stops and the
// rest of the pairs, the highest on the field, touch nothing until there is room again, so a pile of
// overlapping colliders costs a bounded step instead of a square of their number. The first time it happens
// it is said on stderr.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/transform.h"

namespace borvak {

class KinematicBody;
class Entity;

struct Bounds {
  Vec2 min, max;
  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  // True also when the boxes only share an edge.
  bool OverlapsOrTouches(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;
  Vec2 offset;
  bool isTrigger = true;

  virtual Bounds GetBounds() const = 0;
  // Ray against this shape: distance along the unit direction where it enters, 0 when the origin is inside.
  virtual bool RayHit(Vec2 origin, Vec2 dir, float maxDistance, float& distance) const = 0;
  virtual bool ContainsPoint(Vec2 p) const = 0;
  virtual bool OverlapsCircle(Vec2 center, float radius) const = 0;
  // The body this collider moves with: one on its own entity or the nearest above it.
  KinematicBody* AttachedBody() const;
  std::uint32_t Serial() const { return _serial; }

 protected:
  Vec2 WorldCenter() const;
  Vec2 CenterIn(const WorldPose& pose) const;

 private:
  friend class PhysicsWorld;
  void Renumber() override;
  std::uint32_t _serial;
  Bounds _cached;
  mutable KinematicBody* _body = nullptr;
  mutable std::uint64_t _bodyVersion = 0;
 protected:
  bool _circle = false;
 private:
};

class BoxCollider final : public Collider {
 public:
  Vec2 size{1, 1};
  Bounds GetBounds() const override;
  bool RayHit(Vec2 origin, Vec2 dir, float maxDistance, float& distance) const override;
  bool ContainsPoint(Vec2 p) const override;
  bool OverlapsCircle(Vec2 center, float radius) const override;

 private:
  friend class PhysicsWorld;
  Bounds Box() const;  // GetBounds, inlined where the physics step needs it
};

class CircleCollider final : public Collider {
 public:
  CircleCollider();
  float radius = 0.5f;
  float WorldRadius() const;
  Bounds GetBounds() const override;
  bool RayHit(Vec2 origin, Vec2 dir, float maxDistance, float& distance) const override;
  bool ContainsPoint(Vec2 p) const override;
  bool OverlapsCircle(Vec2 center, float radius) const override;
};

// A body moved by position. Moving it moves its entity at once; contacts follow at the next physics step.
class KinematicBody : public Component {
 public:
  void MovePosition(Vec2 position);
  Vec2 Position() const;
};

struct RayHit {
  Collider* collider = nullptr;
  float distance = 0;
  Vec2 point;
};

class PhysicsWorld {
 public:
  static constexpr std::size_t MAX_CONTACTS = 4096;

  PhysicsWorld();
  void Add(Collider* c);
  void Remove(Collider* c);  // the collider is going away: its contacts end now, heard by the other side
  void Step();               // gathers and delivers contacts
  void Clear();
  // Room for this many more colliders, so that adding them allocates nothing.
  void Reserve(std::size_t more);

  // Queries see every enabled collider of an active entity, triggers included, in a fixed order.
  bool Raycast(Vec2 origin, Vec2 direction, float length, RayHit& hit) const;
  // Up to maxHits hits sorted by distance; a collider the origin starts inside counts at distance 0.
  int RaycastAll(Vec2 origin, Vec2 direction, float length, RayHit* hits, int maxHits) const;
  Collider* OverlapPoint(Vec2 p) const;
  int OverlapCircle(Vec2 center, float radius, Collider** out, int maxResults) const;
  bool AreTouching(const Collider* a, const Collider* b) const;
  std::size_t ContactCount() const { return _pairs.size(); }

 private:
  struct Pair {
    std::uint64_t key;
    Collider* a;  // valid while the pair exists: Remove() ends it before a collider dies
    Collider* b;
  };
  static std::uint64_t Key(const Collider* a, const Collider* b);
  static bool Overlap(const Collider* a, const Collider* b);
  static bool Usable(const Collider* c);
  void Deliver(Collider* self, Collider* other, bool begin);

  std::vector<Collider*> _colliders;  // creation order, for queries
  struct Proxy {
    Bounds box;
    Collider* collider;
  };
  std::vector<Collider*> _sorted;     // by bottom edge as of the last step
  std::vector<Proxy> _proxies;
  std::vector<Pair> _pairs;           // current contacts, sorted by key
  std::vector<Pair> _scratch;
  std::vector<Pair> _ended;
  std::vector<Pair> _begun;
  mutable std::vector<RayHit> _rayScratch;
  bool _capReported = false;
};

}  // namespace borvak
