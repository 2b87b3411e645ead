#pragma once
// Every entity and component is an Object with a slot in one table. A Ref is the slot index plus the slot's
// generation at the time the Ref was taken, so a Ref to a destroyed object simply reads as absent. The table
// is process-wide because the game's static "instance" fields outlive scenes; they are Refs too.
#include <cstdint>
#include <vector>

namespace borvak {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();
  ObjectId Id() const { return _id; }

 private:
  ObjectId _id;
};

class ObjectTable {
 public:
  static Object* Resolve(ObjectId id) {
    auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  static std::size_t LiveCount();

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static ObjectId Add(Object* o);
  static void Remove(ObjectId id);
};

// A weak reference. Reads as null once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : _id(p ? p->Id() : ObjectId{}) {}
  T* Get() const { return static_cast<T*>(ObjectTable::Resolve(_id)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  Ref& operator=(T* p) {
    _id = p ? p->Id() : ObjectId{};
    return *this;
  }
  ObjectId Id() const { return _id; }

 private:
  ObjectId _id;
};

}  // namespace borvak
