/*
 * Turns parsed JSON into C++ values and looks up the registered types that say how to read them. A
 * reader checks the kind of JSON it got and either fills its target and returns true, or reports
 * through LoadContext::Fail and returns false, which its caller passes up. Records lead back into
 * the readers through their field table, so they can nest; entity and component references are
 * resolved by path against the entities held in the context. The context is shared by the whole
 * read, and its location members must describe the current value at the moment of failure, because
 * the message text is fixed then.
 */
#include "platform/registry.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

namespace borvak {

using nlohmann::json;

std::string DescribeJson(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a bool";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::number_float: return "a decimal number";
    // The library keeps signed and unsigned integers as two separate kinds; both end up here.
    default: return "a whole number";
  }
}

bool LoadContext::Fail(std::string_view message) {
  // The first message wins, so a later, vaguer failure higher up cannot hide the cause. The
  // location is taken now, which is why readers leave the field path in place when they fail.
  if (error.empty()) error = Where() + std::string(message);
  return false;
}

bool LoadContext::FailField(std::string_view field, std::string_view message) {
  // Replaces the whole path, since a check over several fields runs after reading, when no field
  // is current.
  fieldPath = {std::string(field)};
  return Fail(message);
}

std::string LoadContext::Where() const {
  std::string w = file + ": ";
  if (!entityPath.empty()) w += "entity '" + entityPath + "', ";
  if (!overrideKey.empty()) w += "override '" + overrideKey + "', ";
  if (!component.empty()) w += "component '" + component + "', ";
  if (!fieldPath.empty()) {
    std::string f;
    // Indexes attach directly and names get a dot: "lanes", "[2]", "x" becomes lanes[2].x.
    for (const auto& p : fieldPath) f += (p.starts_with("[") || f.empty()) ? p : "." + p;
    w += "field '" + f + "', ";
  }
  return w;
}

// Finds the one entity at a path. Several entities may share a path; that is an error only when
// something refers to it, as there would be no telling which was meant.
Entity* LoadContext::ResolveEntity(std::string_view path) {
  auto it = entities.find(path);
  if (it == entities.end() || it->second.empty()) {
    Fail("no entity '" + std::string(path) + "' in " + (scope.empty() ? std::string("this file") : scope) +
         " (paths are names from the top, joined by '/')");
    return nullptr;
  }
  if (it->second.size() > 1) {
    Fail("more than one entity is at '" + std::string(path) + "'; give them distinct names to refer to one");
    return nullptr;
  }
  return it->second.front();
}

void LoadContext::At(const Component& c) {
  entityPath.clear();
  // Walks from the entity up to the root, putting each name in front: Player below Level gives
  // "Level/Player".
  for (const Entity* e = c.GetEntity(); e; e = e->Parent()) entityPath = e->name + (entityPath.empty() ? "" : "/") + entityPath;
  overrideKey.clear();
  component = std::string(c.TypeName());
  fieldPath.clear();
}

// ---- Registry ---------------------------------------------------------------------------------------

std::string ClassName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, so it has to be released with free, not delete.
  // If demangling fails, the raw type name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // 8 is the length of "borvak::". Only a leading prefix goes; one inside template arguments
  // stays.
  if (name.starts_with("borvak::")) name.erase(0, 8);
  return name;
}

Registry& Registry::Get() {
  // Built on the first call, so registration works even from the initialisers of other static
  // objects.
  static Registry r;
  return r;
}

const ComponentType* Registry::FindComponent(std::string_view name) const {
  // The map's std::less<> lets it compare a string_view directly, without building a string for
  // the lookup.
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second.get();
}
const ComponentType* Registry::FindComponent(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}
const RecordType* Registry::FindRecord(std::type_index type) const {
  // Null means the type was never registered. ReadRecordValue reports that as an error, while
  // CopyRecordFields takes it as nothing more to copy.
  auto it = _records.find(type);
  return it == _records.end() ? nullptr : it->second.get();
}
const EnumType* Registry::FindEnum(std::type_index type) const {
  auto it = _enums.find(type);
  return it == _enums.end() ? nullptr : it->second.get();
}
std::vector<std::string> Registry::ComponentNames() const {
  std::vector<std::string> names;
  for (const auto& [n, t] : _byName) names.push_back(n);
  return names;
}

const FieldDef* RecordType::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const FieldDef* ComponentType::FindField(std::string_view n) const {
  // Goes from the type itself up its bases, so a field of the same name in the derived type hides
  // the base's. The pointer returned points into the type's vector, and registering another field
  // there may invalidate it.
  for (const ComponentType* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}
const OpDef* ComponentType::FindOp(std::string_view n) const {
  for (const ComponentType* t = this; t; t = t->base)
    for (const auto& o : t->ops)
      if (o.name == n) return &o;
  return nullptr;
}
bool ComponentType::RunChecks(const Component& c, LoadContext& ctx) const {
  // The type's own checks run before those of its bases, and the first failure ends the run.
  for (const ComponentType* t = this; t; t = t->base)
    for (const auto& check : t->checks)
      if (!check(c, ctx)) return false;
  return true;
}
bool ComponentType::IsA(const ComponentType* other) const {
  // Compares addresses, not names; a type counts as being itself.
  for (const ComponentType* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

// ---- Value readers ----------------------------------------------------------------------------------

bool ReadValue(const json& j, bool& v, LoadContext& ctx) {
  if (!j.is_boolean()) return ctx.Fail("expected true or false, got " + DescribeJson(j));
  v = j.get<bool>();
  return true;
}

namespace {
template <class I>
bool ReadInteger(const json& j, I& v, LoadContext& ctx) {
  // Goes by how the number is stored, not by its value: 2.0 is a decimal number to the parser and
  // is refused.
  if (!j.is_number_integer()) return ctx.Fail("expected a whole number, got " + DescribeJson(j));
  if constexpr (std::is_unsigned_v<I>) {
    // The parser stores whole numbers of 0 or more as unsigned and only negative ones as signed,
    // so this test catches the minus sign. A json made in code from a signed int would be refused
    // too, even if positive.
    if (!j.is_number_unsigned()) return ctx.Fail("expected a number of 0 or more");
    const auto raw = j.get<std::uint64_t>();
    // Compared at 64 bits before narrowing: 5000000000 for a 32-bit unsigned is refused instead of
    // being cut down to 705032704.
    if (raw > std::numeric_limits<I>::max()) return ctx.Fail("number too large");
    v = static_cast<I>(raw);
  } else {
    const auto raw = j.get<std::int64_t>();
    if (raw < std::numeric_limits<I>::min() || raw > std::numeric_limits<I>::max())
      return ctx.Fail("number out of range");
    v = static_cast<I>(raw);
  }
  return true;
}
// A number too large for a float would turn into infinity (or worse) on the way in.
bool FloatOf(const json& j, float& out, LoadContext& ctx) {
  const double d = j.get<double>();
  if (std::abs(d) > std::numeric_limits<float>::max())
    return ctx.Fail(j.dump() + " is beyond the range of a float (about 3.4e38)");
  out = static_cast<float>(d);
  return true;
}
// Fills only as many entries of out as the list has, so the caller's starting values stand for the
// optional ones. out must have room for maxCount. A failure midway leaves it partly written, so
// callers pass a local array and assign their target afterwards.
bool ReadFloats(const json& j, float* out, std::size_t minCount, std::size_t maxCount, const char* shape,
                LoadContext& ctx) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    return ctx.Fail(std::string("expected ") + shape + ", got " + DescribeJson(j));
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.Fail(std::string("expected ") + shape + " of numbers");
    if (!FloatOf(j[i], out[i], ctx)) return false;
  }
  return true;
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ReadValue(const json& j, int& v, LoadContext& ctx) { return ReadInteger(j, v, ctx); }
bool ReadValue(const json& j, unsigned& v, LoadContext& ctx) { return ReadInteger(j, v, ctx); }
bool ReadValue(const json& j, unsigned long& v, LoadContext& ctx) { return ReadInteger(j, v, ctx); }
bool ReadValue(const json& j, unsigned long long& v, LoadContext& ctx) { return ReadInteger(j, v, ctx); }

bool ReadValue(const json& j, float& v, LoadContext& ctx) {
  if (!j.is_number()) return ctx.Fail("expected a number, got " + DescribeJson(j));
  return FloatOf(j, v, ctx);
}
bool ReadValue(const json& j, double& v, LoadContext& ctx) {
  if (!j.is_number()) return ctx.Fail("expected a number, got " + DescribeJson(j));
  v = j.get<double>();
  return true;
}
bool ReadValue(const json& j, char& v, LoadContext& ctx) {
  // The size is in bytes, so a single character outside ASCII, which takes several in UTF-8, is
  // refused.
  if (!j.is_string() || j.get_ref<const std::string&>().size() != 1)
    return ctx.Fail("expected a one-character string, got " + DescribeJson(j));
  v = j.get_ref<const std::string&>()[0];
  return true;
}
bool ReadValue(const json& j, std::string& v, LoadContext& ctx) {
  if (!j.is_string()) return ctx.Fail("expected a string, got " + DescribeJson(j));
  v = j.get<std::string>();
  return true;
}
bool ReadValue(const json& j, Vec2& v, LoadContext& ctx) {
  float f[2] = {0, 0};
  if (!ReadFloats(j, f, 2, 2, "[x, y]", ctx)) return false;
  v = {f[0], f[1]};
  return true;
}
bool ReadValue(const json& j, Vec3& v, LoadContext& ctx) {
  // With two numbers z becomes 0, whatever the target held before.
  float f[3] = {0, 0, 0};
  if (!ReadFloats(j, f, 2, 3, "[x, y] or [x, y, z]", ctx)) return false;
  v = {f[0], f[1], f[2]};
  return true;
}
bool ReadValue(const json& j, Color& v, LoadContext& ctx) {
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    float ch[4] = {1, 1, 1, 1};
    // Each round reads the two digits after position i. "#FF8000" has size 7: i = 0, 2, 4 give
    // 255, 128 and 0, so 1, about 0.502 and 0, and i = 6 stops with alpha still 1. With nine
    // characters, i = 6 reads the alpha.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) return ctx.Fail("expected hexadecimal digits in the colour '" + s + "'");
      ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    v = {ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  if (!ReadFloats(j, f, 3, 4, "a colour \"#RRGGBB(AA)\" or [r, g, b(, a)] in 0..1", ctx)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}
bool ReadValue(const json& j, Ref<Entity>& v, LoadContext& ctx) {
  // An explicit null clears the reference, unlike leaving the field out, which keeps the class's
  // value.
  if (j.is_null()) {
    v = nullptr;
    return true;
  }
  if (!j.is_string()) return ctx.Fail("expected an entity path, got " + DescribeJson(j));
  Entity* e = ctx.ResolveEntity(j.get_ref<const std::string&>());
  if (!e) return false;
  v = e;
  return true;
}
bool ReadValue(const json& j, OpArg& v, LoadContext& ctx) {
  // A null gives kind NONE, which OpOptional uses to call the version without an argument.
  if (j.is_null()) v = OpArg{};
  else if (j.is_boolean()) v = OpArg::Bool(j.get<bool>());
  else if (j.is_number_integer()) {
    // Integers have to be tested before is_number, which is true for them as well. So 1 becomes
    // INT and 1.0 becomes FLOAT; ArgOf converts between the two when the operation is called.
    int i = 0;
    if (!ReadValue(j, i, ctx)) return false;
    v = OpArg::Int(i);
  } else if (j.is_number()) {
    float f = 0;
    if (!FloatOf(j, f, ctx)) return false;
    v = OpArg::Float(f);
  }
  else if (j.is_string()) v = OpArg::String(j.get<std::string>());
  else if (j.is_object() && j.contains("entity")) {
    Ref<Entity> e;
    // The contains test above is needed: indexing a const json by a missing key is not allowed.
    if (!ReadValue(j["entity"], e, ctx)) return false;
    v = OpArg::Of(e.Get());
  } else {
    return ctx.Fail("expected an argument (a number, bool, string or {\"entity\": path}), got " + DescribeJson(j));
  }
  return true;
}

bool ReadEnumValue(const json& j, int& v, const EnumType* type, LoadContext& ctx) {
  if (!type) return ctx.Fail("this enum type is not registered");
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    for (const auto& [n, value] : type->values)
      if (n == s) {
        v = value;
        return true;
      }
    // The list of valid names is put together only once the lookup has failed, for the message.
    std::string known;
    for (const auto& [n, value] : type->values) known += (known.empty() ? "" : ", ") + n;
    return ctx.Fail("'" + s + "' is not a " + type->name + " (one of: " + known + ")");
  }
  if (j.is_number_integer()) {
    const int raw = j.get<int>();
    for (const auto& [n, value] : type->values)
      if (value == raw) {
        v = raw;
        return true;
      }
    return ctx.Fail(std::to_string(raw) + " is not a " + type->name + " value");
  }
  return ctx.Fail("expected a " + type->name + " name, got " + DescribeJson(j));
}

bool ReadRecordValue(const json& j, void* record, const RecordType* type, LoadContext& ctx) {
  if (!type) return ctx.Fail("this record type is not registered");
  if (!j.is_object()) return ctx.Fail("expected a " + type->name + " object, got " + DescribeJson(j));
  // Only keys present in the JSON are visited, so other fields keep their values. The library's
  // default object is sorted by key, so fields are read in that order and not as written.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldDef* f = type->FindField(it.key());
    // Pushed before the lookup so that an unknown key appears in the error's path as well. It is
    // popped only on success.
    ctx.fieldPath.push_back(it.key());
    if (!f) return ctx.Fail(type->name + " has no field '" + it.key() + "'");
    if (!f->read(record, it.value(), ctx)) return false;
    ctx.fieldPath.pop_back();
  }
  return true;
}

void CopyRecordFields(void* copy, const void* original, const RecordType* type, const CopyRemap& remap) {
  // CopyValue calls this for class types in general, including unregistered ones such as
  // std::string, whose plain copy has already done the work.
  if (!type) return;
  for (const FieldDef& f : type->fields)
    if (f.copy) f.copy(copy, original, remap);
}

// Null comes back both for a JSON null and for a failure; the caller tells them apart by
// ctx.Failed().
Component* ResolveComponentRef(const json& j, LoadContext& ctx, const std::function<Component*(Entity*)>& pick,
                               std::string_view wanted) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) {
    ctx.Fail("expected \"entity path\" or \"entity path#Component\", got " + DescribeJson(j));
    return nullptr;
  }
  const std::string& s = j.get_ref<const std::string&>();
  const auto hash = s.find('#');
  // "Level/Player#Mover" splits at 12 into the path and the type name. Without a '#', hash is npos
  // and substr yields the whole string.
  Entity* e = ctx.ResolveEntity(std::string_view(s).substr(0, hash));
  if (!e) return nullptr;
  if (hash == std::string::npos) {
    Component* c = pick(e);
    if (!c) ctx.Fail("entity '" + s + "' has no " + std::string(wanted));
    return c;
  }
  const std::string typeName = s.substr(hash + 1);
  const ComponentType* t = Registry::Get().FindComponent(typeName);
  if (!t) {
    ctx.Fail("there is no component type '" + typeName + "'");
    return nullptr;
  }
  // The first component of the named type, or of one registered as derived from it, is taken. The
  // caller still has to check that it fits the C++ type of the reference.
  for (const auto& c : e->Components())
    if (c->Type() && c->Type()->IsA(t)) return c.get();
  ctx.Fail("entity '" + s.substr(0, hash) + "' has no " + typeName);
  return nullptr;
}

}  // namespace borvak
