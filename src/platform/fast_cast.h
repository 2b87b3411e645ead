#pragma once
// dynamic_cast for the questions asked every frame ("is this component a Selectable?"). For one dynamic
// type and one target the answer never changes, an offset or a failure, so it is worked out once and then
// read from a table, per source type too, since the offset is counted from the source subobject. The source
// type must be a polymorphic base that occurs once in every class derived from it, as Component does.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace borvak {

namespace cast_detail {
struct Answer {
  const std::type_info* from = nullptr;  // the object's dynamic type
  const std::type_info* base = nullptr;  // the type of the pointer it is reached through
  const std::type_info* to = nullptr;
  std::ptrdiff_t offset = 0;
  bool ok = false;
};
// A game asks a few hundred (type, target) pairs; one that finds no free slot near its own is simply not
// remembered.
inline constexpr std::size_t SLOTS = 1024;
inline constexpr std::size_t PROBES = 16;
extern thread_local constinit Answer table[SLOTS];

inline std::size_t Slot(const std::type_info* from, const std::type_info* base, const std::type_info* to) {
  const auto a = reinterpret_cast<std::uintptr_t>(from), b = reinterpret_cast<std::uintptr_t>(base),
             c = reinterpret_cast<std::uintptr_t>(to);
  return (((a >> 4) * 31 + (b >> 4)) * 31 + (c >> 4)) % SLOTS;
}

// The answer known for the pair, or null.
inline const Answer* Find(const std::type_info* from, const std::type_info* base, const std::type_info* to) {
  for (std::size_t i = Slot(from, base, to), n = 0; n < PROBES; i = (i + 1) % SLOTS, ++n) {
    const Answer& a = table[i];
    if (!a.from) return nullptr;
    if (a.from == from && a.base == base && a.to == to) return &a;
  }
  return nullptr;
}
void Remember(const Answer& answer);
}  // namespace cast_detail

template <class T, class B>
T* FastCast(B* p) {
  static_assert(std::is_polymorphic_v<std::remove_cv_t<B>>);
  if (!p) return nullptr;
  const std::type_info* from = &typeid(*p);
  const std::type_info* base = &typeid(std::remove_cv_t<B>);
  const std::type_info* to = &typeid(std::remove_cv_t<T>);
  using Byte = std::conditional_t<std::is_const_v<B>, const char, char>;
  if (const cast_detail::Answer* a = cast_detail::Find(from, base, to))
    return a->ok ? reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + a->offset) : nullptr;
  T* t = dynamic_cast<T*>(p);
  cast_detail::Remember(
      {from, base, to, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p) : 0, t != nullptr});
  return t;
}

}  // namespace borvak
