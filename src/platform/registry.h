#pragma once
// One table maps component type names to factories, serialised fields and named operations. Records (plain
// structs inside fields) and enums are registered the same way. The scene loader sets fields from JSON by
// this table; a field left out of the JSON keeps the value the class gives it.
//
//   Registry::Get().Enum<DestroyBorder>("DestroyBorder", {{"BELOW", DestroyBorder::BELOW}, ...});
//   Registry::Get().Component<MovingObject>("MovingObject")
//       .Field("moveDown", &MovingObject::moveDown)
//       .Field("speed", &MovingObject::speed)
//       .Op("SetActive", &MovingObject::SetActive);
//   Registry::Get().Component<StationaryObject>("StationaryObject").Base<MovingObject>();
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/entity.h"
#include "platform/field_rule.h"
#include "platform/load_context.h"
#include "platform/math.h"

namespace borvak {

// A constant argument of a named operation (an animation event, a button binding, a delayed call).
struct OpArg {
  enum class Kind { NONE, INT, FLOAT, STRING, BOOL, ENTITY };
  Kind kind = Kind::NONE;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  Ref<Entity> entity;
  static OpArg Int(int v) { OpArg a; a.kind = Kind::INT; a.i = v; return a; }
  static OpArg Float(float v) { OpArg a; a.kind = Kind::FLOAT; a.f = v; return a; }
  static OpArg String(std::string v) { OpArg a; a.kind = Kind::STRING; a.s = std::move(v); return a; }
  static OpArg Bool(bool v) { OpArg a; a.kind = Kind::BOOL; a.b = v; return a; }
  static OpArg Of(Entity* e) { OpArg a; a.kind = Kind::ENTITY; a.entity = e; return a; }
};

using FieldReadFn = std::function<bool(void* object, const nlohmann::json& value, LoadContext& ctx)>;

// Where the references of a copied entity go (CopyEntity): a reference to a part of the original subtree
// points at the matching part of the copy; one to anything outside keeps its target.
class CopyRemap {
 public:
  void Add(const Object* original, Object* copy) { _map[original] = copy; }
  template <class T>
  T* Map(T* target) const {
    if (!target) return nullptr;
    auto it = _map.find(target);
    return it == _map.end() ? target : dynamic_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> _map;
};

// Copies one serialised field from a live object to another of the same type.
using FieldCopyFn = std::function<void(void* copy, const void* original, const CopyRemap& remap)>;

struct FieldDef {
  std::string name;
  FieldReadFn read;
  FieldCopyFn copy;
};

// A check of a loaded component's values against the rest of its scene (a value the game would divide by, a
// list shorter than the level's lanes). It runs once a scene is built whole, overrides applied, before any
// hook; the context already names the file, entity and component, and a fault is reported through it.
using SceneCheckFn = std::function<bool(const Component& component, LoadContext& ctx)>;

struct OpDef {
  std::string name;
  OpArg::Kind arg = OpArg::Kind::NONE;
  std::function<void(Component*, const OpArg&)> call;
};

struct RecordType {
  std::string name;
  std::vector<FieldDef> fields;
  const FieldDef* FindField(std::string_view n) const;
};

// A rule over several fields of one component, run once its fields are read; false after ctx.FailField.
using ComponentCheckFn = std::function<bool(const Component& c, LoadContext& ctx)>;

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldDef> fields;
  std::vector<OpDef> ops;
  SceneCheckFn sceneCheck;  // optional
  std::vector<ComponentCheckFn> checks;
  const ComponentType* base = nullptr;
  const FieldDef* FindField(std::string_view n) const;
  const OpDef* FindOp(std::string_view n) const;
  bool IsA(const ComponentType* other) const;
  // The checks of this type and of its bases, on a component whose fields have just been read.
  bool RunChecks(const Component& c, LoadContext& ctx) const;
};

struct EnumType {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
};

class Registry {
 public:
  static Registry& Get();

  template <class T>
  class ComponentBuilder;
  template <class R>
  class RecordBuilder;

  template <class T>
  ComponentBuilder<T> Component(std::string name);
  template <class R>
  RecordBuilder<R> Record(std::string name);
  template <class E>
  void Enum(std::string name, std::vector<std::pair<std::string, E>> values);

  // Faults of the registration itself (a base named before it is registered), in order. The program
  // refuses to start while there is one.
  const std::vector<std::string>& Errors() const { return _errors; }
  std::vector<std::string> TakeErrors() { return std::exchange(_errors, {}); }

  const ComponentType* FindComponent(std::string_view name) const;
  const ComponentType* FindComponent(std::type_index type) const;
  const RecordType* FindRecord(std::type_index type) const;
  const EnumType* FindEnum(std::type_index type) const;
  std::vector<std::string> ComponentNames() const;

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> _byName;
  std::map<std::type_index, ComponentType*> _byType;
  std::map<std::type_index, std::unique_ptr<RecordType>> _records;
  std::map<std::type_index, std::unique_ptr<EnumType>> _enums;
  std::vector<std::string> _errors;
};

// The C++ name of a type, without the namespace, for messages.
std::string ClassName(const std::type_info& type);

// ---- Reading one JSON value into one C++ value ------------------------------------------------------

bool ReadValue(const nlohmann::json& j, bool& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, int& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, unsigned& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, unsigned long& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, unsigned long long& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, float& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, double& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, char& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, std::string& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, Vec2& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, Vec3& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, Color& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, Ref<Entity>& v, LoadContext& ctx);
bool ReadValue(const nlohmann::json& j, OpArg& v, LoadContext& ctx);
bool ReadEnumValue(const nlohmann::json& j, int& v, const EnumType* type, LoadContext& ctx);
bool ReadRecordValue(const nlohmann::json& j, void* record, const RecordType* type, LoadContext& ctx);
Component* ResolveComponentRef(const nlohmann::json& j, LoadContext& ctx, const std::function<Component*(Entity*)>& pick,
                               std::string_view wanted);

template <class E>
  requires std::is_enum_v<E>
bool ReadValue(const nlohmann::json& j, E& v, LoadContext& ctx) {
  int raw = static_cast<int>(v);
  if (!ReadEnumValue(j, raw, Registry::Get().FindEnum(typeid(E)), ctx)) return false;
  v = static_cast<E>(raw);
  return true;
}

template <class T>
bool ReadValue(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list, got " + DescribeJson(j));
  std::vector<T> out(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    std::string index = "[";  // built up rather than with operator+, which trips a false g++ 12 warning
    index += std::to_string(i);
    index += ']';
    ctx.fieldPath.push_back(std::move(index));
    if constexpr (std::is_same_v<T, bool>) {
      bool b = false;
      if (!ReadValue(j[i], b, ctx)) return false;
      out[i] = b;
    } else {
      if (!ReadValue(j[i], out[i], ctx)) return false;
    }
    ctx.fieldPath.pop_back();
  }
  v = std::move(out);
  return true;
}

template <class T>
  requires std::is_base_of_v<Component, T>
bool ReadValue(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
  const ComponentType* wanted = Registry::Get().FindComponent(typeid(T));
  Component* c = ResolveComponentRef(
      j, ctx, [](Entity* e) -> Component* { return e->GetComponent<T>(); }, wanted ? wanted->name : "component");
  if (ctx.Failed()) return false;
  T* typed = dynamic_cast<T*>(c);
  if (c && !typed) return ctx.Fail("the component named there is not a " + std::string(wanted ? wanted->name : "match"));
  v = typed;
  return true;
}

template <class T>
bool ReadValue(const nlohmann::json& j, AssetRef<T>& v, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected an asset name, got " + DescribeJson(j));
  std::string error;
  auto asset = Assets::Load<T>(j.get<std::string>(), error);
  if (!asset) return ctx.Fail(error);
  v = AssetRef<T>(j.get<std::string>(), std::move(asset));
  return true;
}

// Any other class is a registered record.
template <class R>
  requires(std::is_class_v<R> && !std::is_base_of_v<Component, R>)
bool ReadValue(const nlohmann::json& j, R& v, LoadContext& ctx) {
  return ReadRecordValue(j, &v, Registry::Get().FindRecord(typeid(R)), ctx);
}

// ---- Copying one C++ value of a live object into its copy --------------------------------------------

void CopyRecordFields(void* copy, const void* original, const RecordType* type, const CopyRemap& remap);

template <class T>
void CopyValue(T& copy, const T& original, const CopyRemap& remap) {
  copy = original;
  // A registered record may hold references; its fields are copied one by one after the plain copy.
  if constexpr (std::is_class_v<T>) CopyRecordFields(&copy, &original, Registry::Get().FindRecord(typeid(T)), remap);
}
inline void CopyValue(Ref<Entity>& copy, const Ref<Entity>& original, const CopyRemap& remap) {
  copy = remap.Map(original.Get());
}
template <class T>
  requires std::is_base_of_v<Component, T>
void CopyValue(Ref<T>& copy, const Ref<T>& original, const CopyRemap& remap) {
  copy = remap.Map(original.Get());
}
inline void CopyValue(OpArg& copy, const OpArg& original, const CopyRemap& remap) {
  copy = original;
  copy.entity = remap.Map(original.entity.Get());
}
template <class T>
void CopyValue(std::vector<T>& copy, const std::vector<T>& original, const CopyRemap& remap) {
  if constexpr (std::is_same_v<T, bool>) {
    copy = original;
  } else {
    copy.resize(original.size());
    for (std::size_t i = 0; i < original.size(); ++i) CopyValue(copy[i], original[i], remap);
  }
}

namespace registry_detail {
template <class C, class M>
FieldReadFn MakeReader(M C::*member) {
  return [member](void* object, const nlohmann::json& value, LoadContext& ctx) {
    return ReadValue(value, static_cast<C*>(object)->*member, ctx);
  };
}
template <class C, class M>
FieldCopyFn MakeCopier(M C::*member) {
  return [member](void* copy, const void* original, const CopyRemap& remap) {
    CopyValue(static_cast<C*>(copy)->*member, static_cast<const C*>(original)->*member, remap);
  };
}
template <class A>
constexpr OpArg::Kind KindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) return OpArg::Kind::INT;
  else if constexpr (std::is_same_v<D, float>) return OpArg::Kind::FLOAT;
  else if constexpr (std::is_same_v<D, bool>) return OpArg::Kind::BOOL;
  else if constexpr (std::is_same_v<D, std::string>) return OpArg::Kind::STRING;
  else if constexpr (std::is_same_v<D, Entity*>) return OpArg::Kind::ENTITY;
  else static_assert(sizeof(A) == 0, "operations take no argument or one int, float, bool, string or Entity*");
}
template <class A>
decltype(auto) ArgOf(const OpArg& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) return a.kind == OpArg::Kind::FLOAT ? static_cast<int>(a.f) : a.i;
  else if constexpr (std::is_same_v<D, float>) return a.kind == OpArg::Kind::INT ? static_cast<float>(a.i) : a.f;
  else if constexpr (std::is_same_v<D, bool>) return a.b;
  else if constexpr (std::is_same_v<D, std::string>) return (a.s);
  else return a.entity.Get();
}
}  // namespace registry_detail

template <class T>
class Registry::ComponentBuilder {
 public:
  explicit ComponentBuilder(ComponentType* t) : _t(t) {}
  template <class M, class C>
  ComponentBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    auto read = registry_detail::MakeReader<C, M>(member);
    PutField<M, C>(std::move(name), member, [read](C* target, const nlohmann::json& v, LoadContext& ctx) {
      return read(target, v, ctx);
    });
    return *this;
  }
  // A number field whose value must keep to `rule` (field_rule.h); a value outside fails the load.
  template <class M, class C>
    requires std::is_arithmetic_v<M>
  ComponentBuilder& Field(std::string name, M C::*member, FieldRule<M> rule) {
    static_assert(std::is_base_of_v<C, T>);
    auto read = registry_detail::MakeReader<C, M>(member);
    PutField<M, C>(std::move(name), member,
                   [read, member, rule = std::move(rule)](C* target, const nlohmann::json& v, LoadContext& ctx) {
                     if (!read(target, v, ctx)) return false;
                     if (rule.holds(target->*member)) return true;
                     return ctx.Fail(RuleValueText(target->*member) + " is out of bounds: it must be " + rule.wanted);
                   });
    return *this;
  }
  // A rule over several fields, checked once the component's fields are read (and again after overrides).
  ComponentBuilder& Check(std::function<bool(const T&, LoadContext&)> check) {
    _t->checks.push_back([check = std::move(check)](const borvak::Component& c, LoadContext& ctx) {
      return check(static_cast<const T&>(c), ctx);
    });
    return *this;
  }
  template <class C>
  ComponentBuilder& Op(std::string name, void (C::*method)()) {
    _t->ops.push_back({std::move(name), OpArg::Kind::NONE,
                       [method](borvak::Component* c, const OpArg&) { (dynamic_cast<C*>(c)->*method)(); }});
    return *this;
  }
  template <class C, class A>
  ComponentBuilder& Op(std::string name, void (C::*method)(A)) {
    _t->ops.push_back({std::move(name), registry_detail::KindOf<A>(), [method](borvak::Component* c, const OpArg& a) {
                         (dynamic_cast<C*>(c)->*method)(registry_detail::ArgOf<A>(a));
                       }});
    return *this;
  }
  // One name for an operation with and without its argument: a binding without one calls `none`, a binding
  // with one calls `with` (scene data cannot otherwise tell "no argument" from 0).
  template <class C, class A>
  ComponentBuilder& OpOptional(std::string name, void (C::*none)(), void (C::*with)(A)) {
    _t->ops.push_back({std::move(name), registry_detail::KindOf<A>(), [none, with](borvak::Component* c, const OpArg& a) {
                         C* target = dynamic_cast<C*>(c);
                         if (a.kind == OpArg::Kind::NONE) (target->*none)();
                         else (target->*with)(registry_detail::ArgOf<A>(a));
                       }});
    return *this;
  }
  // The scene check of this type (see SceneCheckFn); a base's runs for its subclasses too.
  template <class C>
  ComponentBuilder& SceneCheck(bool (C::*method)(LoadContext&) const) {
    static_assert(std::is_base_of_v<C, T>);
    _t->sceneCheck = [method](const borvak::Component& c, LoadContext& ctx) {
      return (static_cast<const C&>(static_cast<const T&>(c)).*method)(ctx);
    };
    return *this;
  }
  // The fields and operations of a registered base class apply to this one too.
  template <class B>
  ComponentBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    Registry& r = Registry::Get();
    _t->base = r.FindComponent(typeid(B));
    if (!_t->base)
      r._errors.push_back("component '" + _t->name + "' names the base " + ClassName(typeid(B)) +
                          ", which is not registered yet: register " + ClassName(typeid(B)) + " first");
    return *this;
  }

 private:
  template <class M, class C, class Read>
  void PutField(std::string name, M C::*member, Read read) {
    auto copy = registry_detail::MakeCopier<C, M>(member);
    Put({std::move(name),
         [read](void* obj, const nlohmann::json& v, LoadContext& ctx) {
           return read(static_cast<C*>(static_cast<T*>(static_cast<borvak::Component*>(obj))), v, ctx);
         },
         [copy](void* to, const void* from, const CopyRemap& remap) {
           copy(static_cast<C*>(static_cast<T*>(static_cast<borvak::Component*>(to))),
                static_cast<const C*>(static_cast<const T*>(static_cast<const borvak::Component*>(from))), remap);
         }});
  }
  void Put(FieldDef f) {
    for (auto& existing : _t->fields)
      if (existing.name == f.name) {
        existing = std::move(f);
        return;
      }
    _t->fields.push_back(std::move(f));
  }
  ComponentType* _t;
};

template <class R>
class Registry::RecordBuilder {
 public:
  explicit RecordBuilder(RecordType* t) : _t(t) {}
  template <class M>
  RecordBuilder& Field(std::string name, M R::*member) {
    _t->fields.push_back({std::move(name), registry_detail::MakeReader<R, M>(member), registry_detail::MakeCopier<R, M>(member)});
    return *this;
  }

 private:
  RecordType* _t;
};

template <class T>
Registry::ComponentBuilder<T> Registry::Component(std::string name) {
  auto it = _byName.find(name);
  ComponentType* t;
  if (it == _byName.end()) {
    auto owned = std::make_unique<ComponentType>();
    t = owned.get();
    _byName.emplace(name, std::move(owned));
  } else {
    t = it->second.get();
  }
  t->name = std::move(name);
  t->type = typeid(T);
  if constexpr (std::is_default_constructible_v<T>) t->make = [] { return std::make_unique<T>(); };
  _byType[typeid(T)] = t;
  return ComponentBuilder<T>(t);
}

template <class R>
Registry::RecordBuilder<R> Registry::Record(std::string name) {
  auto& slot = _records[typeid(R)];
  if (!slot) slot = std::make_unique<RecordType>();
  slot->name = std::move(name);
  return RecordBuilder<R>(slot.get());
}

template <class E>
void Registry::Enum(std::string name, std::vector<std::pair<std::string, E>> values) {
  auto& slot = _enums[typeid(E)];
  slot = std::make_unique<EnumType>();
  slot->name = std::move(name);
  for (auto& [n, v] : values) slot->values.emplace_back(n, static_cast<int>(v));
}

}  // namespace borvak
