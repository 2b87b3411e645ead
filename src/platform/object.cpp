/*
 * Hands out and takes back the slots behind object ids. Constructing an Object claims a slot, a
 * freed one if there is any, and destroying it empties the slot and raises its generation. Ids
 * taken earlier therefore stop matching before the slot is used again.
 */
#include "platform/object.h"

namespace borvak {

namespace {
std::vector<std::uint32_t>& FreeList() {
  static std::vector<std::uint32_t> freeList;
  return freeList;
}
std::size_t g_live = 0;
}  // namespace

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 stays empty so a default ObjectId never resolves
  return slots;
}

ObjectId ObjectTable::Add(Object* o) {
  auto& slots = Slots();
  auto& freeList = FreeList();
  std::uint32_t index;
  if (!freeList.empty()) {
    index = freeList.back();
    freeList.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.emplace_back();
    // Every slot may come free at once: then freeing one never allocates.
    if (freeList.capacity() < slots.capacity()) freeList.reserve(slots.capacity());
  }
  slots[index].object = o;
  ++g_live;
  return {index, slots[index].generation};
}

void ObjectTable::Remove(ObjectId id) {
  auto& slots = Slots();
  // A default or stale id is ignored, so a slot cannot enter the free list twice or lose its new
  // owner.
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].object = nullptr;
  // On wrapping round, the generation skips 0, which is reserved for "no object".
  if (++slots[id.index].generation == 0) slots[id.index].generation = 1;
  FreeList().push_back(id.index);
  --g_live;
}

std::size_t ObjectTable::LiveCount() { return g_live; }

Object::Object() : _id(ObjectTable::Add(this)) {}
Object::~Object() { ObjectTable::Remove(_id); }

}  // namespace borvak
