#pragma once
// What a serialised number may hold, checked as a scene or template is read: a value outside fails the load
// with the file, the entity, the component and the field named, as a value of the wrong type does.
//
//   r.Component<GameManager>("GameManager")
//       .Field("numLanes", &GameManager::numLanes, OneOf({3, 5, 7}))
//       .Field("panSpeedStart", &GameManager::panSpeedStart, AboveAtMost(0.0f, 1000.0f));
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace borvak {

template <class M>
struct FieldRule {
  std::function<bool(const M&)> holds;
  std::string wanted;  // completes "must be ...": "from 1 to 1000", "3, 5 or 7"
};

template <class M>
std::string RuleValueText(const M& v) {
  if constexpr (std::is_floating_point_v<M>) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
  } else {
    return std::to_string(v);
  }
}

// lo <= v <= hi
template <class M>
FieldRule<M> Between(M lo, M hi) {
  return {[lo, hi](const M& v) { return lo <= v && v <= hi; }, "from " + RuleValueText(lo) + " to " + RuleValueText(hi)};
}

// lo < v <= hi: a length of time or a speed that must not be nothing.
template <class M>
FieldRule<M> AboveAtMost(M lo, M hi) {
  return {[lo, hi](const M& v) { return lo < v && v <= hi; },
          "above " + RuleValueText(lo) + " and at most " + RuleValueText(hi)};
}

template <class M>
FieldRule<M> OneOf(std::initializer_list<M> values) {
  std::vector<M> allowed(values);
  std::string text;
  for (std::size_t i = 0; i < allowed.size(); ++i)
    text += (i == 0 ? "" : i + 1 == allowed.size() ? " or " : ", ") + RuleValueText(allowed[i]);
  return {[allowed](const M& v) {
            for (const M& a : allowed)
              if (a == v) return true;
            return false;
          },
          text};
}

}  // namespace borvak
