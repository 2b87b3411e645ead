#pragma once
// dynamic_cast for the questions asked every frame ("is this component a Selectable?"). For one dynamic
// type and one target the answer never changes, an offset or a failure, so it is worked out once and then
// read from a table. The source type must be a polymorphic base that occurs once in every class derived
// from it, as Component does.
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace borvak {

namespace cast_detail {
struct Answer {
  const std::type_info* from = nullptr;
  const std::type_info* to = nullptr;
  std::ptrdiff_t offset = 0;
  bool ok = false;
};
// The answer known for the pair, or null.
const Answer* Find(const std::type_info* from, const std::type_info* to);
void Remember(const Answer& answer);
}  // namespace cast_detail

template <class T, class B>
T* FastCast(B* p) {
  static_assert(std::is_polymorphic_v<std::remove_cv_t<B>>);
  if (!p) return nullptr;
  const std::type_info* from = &typeid(*p);
  const std::type_info* to = &typeid(std::remove_cv_t<T>);
  using Byte = std::conditional_t<std::is_const_v<B>, const char, char>;
  if (const cast_detail::Answer* a = cast_detail::Find(from, to))
    return a->ok ? reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + a->offset) : nullptr;
  T* t = dynamic_cast<T*>(p);
  cast_detail::Remember({from, to, t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(p) : 0,
                         t != nullptr});
  return t;
}

}  // namespace borvak
