/*
 * Turns a parsed JSON entity list into entities in two passes. The first goes depth first, making
 * entities and components and queueing each component's JSON in _pending. The second,
 * ResolveFields, reads those fields once every entity path of the file is recorded in
 * _ctx.entities. A template runs both passes in a nested builder, a further builder applies any
 * overrides, and the finished entities then move into the placing builder's _owned. _pending
 * points into the JSON, which must stay alive and unchanged until the second pass ends.
 */
#include "platform/scene_builder.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/build_access.h"
#include "platform/entity.h"
#include "platform/entity_template.h"
#include "platform/registry.h"

namespace borvak {

using nlohmann::json;

namespace {

// BuildEntity refuses a key that is not listed here, so a misspelt key stops the load instead of
// being ignored. A new entity key has to be added here as well as read.
constexpr const char* ENTITY_KEYS[] = {"name",       "tag",      "active",   "position", "rotation", "scale",
                                       "components", "children", "template", "overrides", "survives"};
// Has no name, children, template or survives, so an override cannot rename an entity or change
// the shape of the template's tree.
constexpr const char* ENTITY_OVERRIDE_KEYS[] = {"tag", "active", "position", "rotation", "scale", "components"};

template <std::size_t N>
bool IsOneOf(const std::string& key, const char* const (&keys)[N]) {
  return std::find_if(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; }) != std::end(keys);
}

template <std::size_t N>
std::string ListOf(const char* const (&keys)[N]) {
  std::string s;
  for (const char* k : keys) s += (s.empty() ? "" : ", ") + std::string(k);
  return s;
}

// Splits at every slash and keeps empty steps: "Root/Arm" gives two steps, "Root/" gives "Root"
// and an empty one, and an empty path gives one empty step. The views point into the caller's text
// and must not outlive it.
std::vector<std::string_view> Steps(std::string_view path) {
  std::vector<std::string_view> steps;
  for (std::size_t from = 0;;) {
    const std::size_t slash = path.find('/', from);
    steps.push_back(path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
    if (slash == std::string_view::npos) return steps;
    from = slash + 1;
  }
}

// How many entities deep a template's tree goes (1 for a root alone), children of templates it places not
// counted: those are measured when they are placed. A walk with its own stack: the JSON reader bounds the
// depth, but a walk should not depend on that.
int NestingOf(const json& root) {
  int deepest = 0;
  std::vector<std::pair<const json*, int>> todo{{&root, 1}};
  while (!todo.empty()) {
    const auto [e, depth] = todo.back();
    todo.pop_back();
    deepest = std::max(deepest, depth);
    // Malformed nodes are only skipped here; BuildEntity and BuildList report them later with
    // their path.
    if (!e->is_object()) continue;
    const auto children = e->find("children");
    if (children == e->end() || !children->is_array()) continue;
    for (const json& c : *children) todo.push_back({&c, depth + 1});
  }
  return deepest;
}

bool PathMatches(std::string_view pattern, std::string_view path) {
  const auto want = Steps(pattern), have = Steps(path);
  if (want.size() != have.size()) return false;
  for (std::size_t i = 0; i < want.size(); ++i)
    if (want[i] != "*" && want[i] != have[i]) return false;
  return true;
}

}  // namespace

SceneBuilder::SceneBuilder(std::string file) : SceneBuilder(std::move(file), {}, 1) {}

// Used for nested builders, which carry on the template stack and depth of the builder that places
// them, so loops and nesting are judged across files.
SceneBuilder::SceneBuilder(std::string file, std::set<std::string> templateStack, int depth)
    : _templateStack(std::move(templateStack)), _rootDepth(depth) {
  _ctx.file = std::move(file);
}

// Nothing left here was ever in the world: it goes without hooks.
SceneBuilder::~SceneBuilder() {
  // Every entity still owned is detached from its parent before the vector frees the first one.
  // Entries whose pointer the caller moved out are null and skipped.
  for (auto& e : _owned)
    if (e) BuildAccess::LinkParent(e.get(), nullptr);
}

// A root has an empty prefix, so its path is just its name. If the list fails, no field is read.
bool SceneBuilder::Build(const json& list) {
  return BuildList(list, nullptr, "", &_roots, _rootDepth) && ResolveFields();
}

bool SceneBuilder::BuildList(const json& list, Entity* parent, const std::string& prefix, std::vector<Entity*>* roots,
                             int depth) {
  if (!list.is_array()) return _ctx.Fail("'entities' must be a list of entity objects");
  for (std::size_t i = 0; i < list.size(); ++i) {
    Entity* e = BuildEntity(list[i], parent, prefix, i, depth);
    if (!e) return false;
    if (roots) roots->push_back(e);
  }
  return true;
}

// The returned pointer stays valid while _owned grows, because the vector moves the unique_ptrs
// and not the entities.
Entity* SceneBuilder::NewEntity(Entity* parent) {
  _owned.push_back(std::unique_ptr<Entity>(BuildAccess::MakeEntity()));
  Entity* e = _owned.back().get();
  if (parent) BuildAccess::SetParentRaw(e, parent);
  return e;
}

// Makes one entity and, through BuildList, its children. The order matters: the entity is recorded
// under its path and gets its own keys before its components are queued, and its children come
// last, so parents precede children in _owned. Null means a fault was recorded in the context;
// what was made so far stays in _owned and is freed with the builder.
Entity* SceneBuilder::BuildEntity(const json& j, Entity* parent, const std::string& prefix, std::size_t index,
                                  int depth) {
  // Until the name is known, messages use the position in the list: the third child of "Root" is
  // "Root#2", the third root "#2".
  _ctx.entityPath = prefix + "#" + std::to_string(index);
  _ctx.component.clear();
  _ctx.fieldPath.clear();
  if (depth > MAX_NESTING) {
    _ctx.Fail("entities nest more than " + std::to_string(MAX_NESTING) + " deep (children of children, templates included)");
    return nullptr;
  }
  if (!j.is_object()) {
    _ctx.Fail("an entity must be an object, got " + DescribeJson(j));
    return nullptr;
  }
  // An explicit name wins over the template's name, which wins over "Entity".
  std::string name = "Entity";
  if (j.contains("template") && j["template"].is_string()) name = j["template"].get<std::string>();
  if (j.contains("name")) {
    if (!j["name"].is_string()) {
      _ctx.Fail("'name' must be a string");
      return nullptr;
    }
    name = j["name"].get<std::string>();
  }
  const std::string path = prefix.empty() ? name : prefix + "/" + name;
  _ctx.entityPath = path;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!IsOneOf(it.key(), ENTITY_KEYS)) {
      _ctx.Fail("unknown key '" + it.key() + "' (an entity has: " + ListOf(ENTITY_KEYS) + ")");
      return nullptr;
    }
  if (j.contains("overrides") && !j.contains("template")) {
    _ctx.Fail("'overrides' change a copy of a template; this entity names no \"template\"");
    return nullptr;
  }

  Entity* e = nullptr;
  // The template's root becomes this entity. It was built without a parent and under its own name,
  // so both are set here, after the overrides have been matched against the template's own paths.
  if (j.contains("template")) {
    e = BuildFromTemplate(j, path, depth);
    if (!e) return nullptr;
    e->name = name;
    if (parent) BuildAccess::SetParentRaw(e, parent);
    _ctx.entityPath = path;
  } else {
    e = NewEntity(parent);
    e->name = name;
  }
  // Siblings may share a name, so a path maps to a list of entities. Of a template only the root
  // is recorded here; the entities inside it stay known to the nested builder alone.
  _ctx.entities[path].push_back(e);

  // For a template instance these keys are applied after the overrides, so a "position" beside
  // "template" wins over one given in an override of the root.
  if (!ReadEntityKeys(j, e)) return nullptr;
  bool survives = false;
  _ctx.fieldPath = {"survives"};
  if (j.contains("survives") && !ReadValue(j["survives"], survives, _ctx)) return nullptr;
  _ctx.fieldPath.clear();
  BuildAccess::SetSurvivesRaw(e, survives);

  if (j.contains("components") && !AddComponents(j["components"], e, path, "")) return nullptr;
  if (j.contains("children")) {
    if (!BuildList(j["children"], e, path, nullptr, depth + 1)) return nullptr;
    _ctx.entityPath = path;
  }
  return e;
}

// The template is built in a builder of its own, so its references resolve inside it; its entities then
// become this file's.
Entity* SceneBuilder::BuildFromTemplate(const json& j, const std::string& path, int depth) {
  if (!j["template"].is_string()) {
    _ctx.Fail("'template' must name a template");
    return nullptr;
  }
  const std::string tplName = j["template"].get<std::string>();
  // The stack holds the templates being built around this point, so A placing B placing A is
  // refused here rather than recursing without end.
  if (_templateStack.count(tplName)) {
    _ctx.Fail("template '" + tplName + "' contains itself");
    return nullptr;
  }
  std::string error;
  auto tpl = Assets::Load<EntityTemplate>(tplName, error);
  if (!tpl) {
    _ctx.Fail(error);
    return nullptr;
  }
  // Checked before anything is built. The template's root sits at depth itself, hence the minus
  // one: at depth 60 a template 5 deep reaches 64 and passes, one 6 deep reaches 65 and is
  // refused.
  if (const int height = NestingOf(tpl->root); depth - 1 + height > MAX_NESTING) {
    _ctx.Fail("the template '" + tplName + "' is " + std::to_string(height) + " entities deep; placed at depth " +
              std::to_string(depth) + " it would nest more than " + std::to_string(MAX_NESTING) + " deep");
    return nullptr;
  }
  // A copy, so the name counts only inside this template; two siblings may place the same one.
  std::set<std::string> stack = _templateStack;
  stack.insert(tplName);
  SceneBuilder inner(tpl->file, std::move(stack), depth);
  Entity* built = inner.BuildEntity(tpl->root, nullptr, "", 0, depth);
  // The template's fields are resolved while tpl still holds the JSON they point into. On failure
  // the inner message is taken as it is, since it already names the template's file.
  if (!built || !inner.ResolveFields()) {
    _ctx.error = inner._ctx.error;
    return nullptr;
  }
  if (j.contains("overrides")) {
    _ctx.entityPath = path;
    if (!ApplyOverrides(j["overrides"], tplName, *built, inner)) return nullptr;
  }
  // Ownership moves only after everything has succeeded; on an earlier return the inner builder
  // frees its entities.
  for (auto& o : inner._owned) _owned.push_back(std::move(o));
  inner._owned.clear();
  return built;
}

bool SceneBuilder::ReadEntityKeys(const json& j, Entity* e) {
  if (j.contains("tag")) {
    if (!j["tag"].is_string()) return _ctx.Fail("'tag' must be a string");
    e->tag = j["tag"].get<std::string>();
  }
  // Starts from the entity's present values, so a key that is absent leaves what the template or
  // an earlier override set. The new values are written back only after all four have been read.
  bool active = e->ActiveSelf();
  Vec3 pos = e->transform.LocalPosition(), scale = e->transform.LocalScale();
  float rot = e->transform.LocalRotation();
  _ctx.fieldPath = {"active"};
  if (j.contains("active") && !ReadValue(j["active"], active, _ctx)) return false;
  _ctx.fieldPath = {"position"};
  if (j.contains("position") && !ReadValue(j["position"], pos, _ctx)) return false;
  _ctx.fieldPath = {"rotation"};
  if (j.contains("rotation") && !ReadValue(j["rotation"], rot, _ctx)) return false;
  _ctx.fieldPath = {"scale"};
  if (j.contains("scale")) {
    if (!ReadValue(j["scale"], scale, _ctx)) return false;
    // A scale of two numbers, such as [2, 3], leaves depth unscaled: z is 1.
    if (j["scale"].size() == 2) scale.z = 1;
  }
  _ctx.fieldPath.clear();
  BuildAccess::SetActiveRaw(e, active);
  e->transform.SetLocalPosition(pos);
  e->transform.SetLocalRotation(rot);
  e->transform.SetLocalScale(scale);
  return true;
}

// Makes the listed components on `e`; their fields are read once every entity exists.
bool SceneBuilder::AddComponents(const json& comps, Entity* e, const std::string& path, const std::string& overrideKey) {
  if (!comps.is_array()) return _ctx.Fail("'components' must be a list");
  for (const json& cj : comps) {
    _ctx.component.clear();
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      return _ctx.Fail("each component must be an object with a \"type\" naming its class");
    const std::string typeName = cj["type"].get<std::string>();
    _ctx.component = typeName;
    const ComponentType* type = Registry::Get().FindComponent(typeName);
    if (!type) return _ctx.Fail("unknown component type '" + typeName + "'");
    if (!type->make) return _ctx.Fail("'" + typeName + "' is abstract; name one of its concrete types");
    // The component is attached now, but its fields wait in _pending because they may refer to
    // entities further down the file. "enabled" refers to nothing and is read at once.
    Component* raw = BuildAccess::AttachRaw(e, type->make());
    BuildAccess::SetTypeRaw(raw, type);
    if (cj.contains("enabled")) {
      _ctx.fieldPath = {"enabled"};
      bool en = true;
      if (!ReadValue(cj["enabled"], en, _ctx)) return false;
      BuildAccess::SetEnabledRaw(raw, en);
      _ctx.fieldPath.clear();
    }
    _pending.push_back({raw, &cj, path, typeName, overrideKey});
  }
  _ctx.component.clear();
  return true;
}

// Runs in the builder of the file that names the template, with the template's entities: messages name this
// file and the override, references resolve inside the template.
bool SceneBuilder::ApplyOverrides(const json& overrides, const std::string& templateName, const Entity& root,
                                  SceneBuilder& inner) {
  if (!overrides.is_object())
    return _ctx.Fail("'overrides' must be an object of \"path\" and \"path#Type\" keys, got " + DescribeJson(overrides));
  // This builder owns no entities. It carries this file's name for messages and the template's
  // path map for references, and works on entities that inner still owns.
  SceneBuilder over(_ctx.file, _templateStack, _rootDepth);
  over._ctx.entities = inner._ctx.entities;
  over._ctx.scope = "template '" + templateName + "'";
  const std::string instancePath = _ctx.entityPath;
  // Position in build order, used to sort the targets so that a "*" reaches entities in that
  // order, not in the order of the path map.
  std::map<const Entity*, std::size_t> order;
  for (std::size_t i = 0; i < inner._owned.size(); ++i) order[inner._owned[i].get()] = i;

  for (auto it = overrides.begin(); it != overrides.end(); ++it) {
    const std::string& key = it.key();
    const json& value = it.value();
    over._ctx.entityPath = instancePath;
    over._ctx.overrideKey = key;
    over._ctx.component.clear();
    over._ctx.fieldPath.clear();
    const std::size_t hash = key.find('#');
    const std::string pattern = key.substr(0, hash);
    std::vector<Entity*> targets;
    for (const auto& [path, entities] : over._ctx.entities)
      if (PathMatches(pattern, path)) targets.insert(targets.end(), entities.begin(), entities.end());
    std::sort(targets.begin(), targets.end(), [&](const Entity* a, const Entity* b) { return order[a] < order[b]; });
    if (targets.empty()) {
      over._ctx.Fail("the template '" + templateName + "' has no entity '" + pattern +
                     "' (override paths are the template's own, from its root '" + root.name + "')");
      break;
    }
    // Only a "*" may hit several entities; a plain path that does is ambiguous.
    if (targets.size() > 1 && pattern.find('*') == std::string::npos) {
      over._ctx.Fail("more than one entity of the template is at '" + pattern + "'; give them distinct names");
      break;
    }
    if (!value.is_object()) {
      over._ctx.Fail("an override is an object, got " + DescribeJson(value));
      break;
    }

    if (hash != std::string::npos) {
      const std::string typeName = key.substr(hash + 1);
      const ComponentType* type = Registry::Get().FindComponent(typeName);
      if (!type) {
        over._ctx.Fail("there is no component type '" + typeName + "'");
        break;
      }
      if (value.contains("type")) {
        over._ctx.Fail("the key names the component; an override of its fields has no \"type\"");
        break;
      }
      for (Entity* e : targets) {
        Component* target = nullptr;
        // IsA lets the key name a base type; the first component that fits is taken.
        for (const auto& c : e->Components())
          if (c->Type() && c->Type()->IsA(type)) {
            target = c.get();
            break;
          }
        if (!target) {
          over._ctx.Fail("the template's entity '" + e->name + "' has no " + typeName);
          break;
        }
        if (value.contains("enabled")) {
          over._ctx.fieldPath = {"enabled"};
          bool en = true;
          if (!ReadValue(value["enabled"], en, over._ctx)) break;
          BuildAccess::SetEnabledRaw(target, en);
          over._ctx.fieldPath.clear();
        }
        over._pending.push_back({target, &value, instancePath, "", key});
      }
      // The breaks above leave only the loop over targets; this check turns a recorded fault into
      // the end of the whole pass.
      if (over._ctx.Failed()) break;
      continue;
    }

    for (auto k = value.begin(); k != value.end(); ++k)
      if (!IsOneOf(k.key(), ENTITY_OVERRIDE_KEYS)) {
        over._ctx.Fail("unknown key '" + k.key() + "' (an override of an entity has: " + ListOf(ENTITY_OVERRIDE_KEYS) +
                       "; a component's fields go under \"" + pattern + "#Type\")");
        break;
      }
    if (over._ctx.Failed()) break;
    for (Entity* e : targets) {
      if (!over.ReadEntityKeys(value, e)) break;
      if (value.contains("components") && !over.AddComponents(value["components"], e, instancePath, key)) break;
    }
    if (over._ctx.Failed()) break;
  }
  // Fields are read after all keys are handled, so components added by any override already exist.
  // This must happen before returning, while the overrides JSON is certain to be there.
  if (!over._ctx.Failed()) over.ResolveFields();
  if (over._ctx.Failed()) {
    _ctx.error = over._ctx.error;
    return false;
  }
  return true;
}

// Needs every entry of _owned in place, so it has to run after Build and before the caller takes
// entities out. For each component the checks run from its own type up through its bases. A check
// that refuses without a message gets a general one.
bool SceneBuilder::RunSceneChecks() {
  _ctx.sceneEntities.clear();
  for (const auto& e : _owned) _ctx.sceneEntities.push_back(e.get());
  _ctx.scope.clear();
  for (Entity* e : _ctx.sceneEntities)
    for (const auto& c : e->Components())
      for (const ComponentType* t = c->Type(); t; t = t->base)
        if (t->sceneCheck) {
          _ctx.At(*c);
          if (!t->sceneCheck(*c, _ctx)) {
            if (!_ctx.Failed()) _ctx.Fail("refused by its scene check");
            return false;
          }
        }
  _ctx.sceneEntities.clear();
  _ctx.entityPath.clear();
  _ctx.component.clear();
  _ctx.fieldPath.clear();
  return true;
}

// Goes through _pending in the order it was queued, so a later entry overwrites fields set by an
// earlier one. Each component's checks run once its listed fields are read. An unknown field is a
// fault.
bool SceneBuilder::ResolveFields() {
  for (const auto& p : _pending) {
    _ctx.entityPath = p.entityPath;
    _ctx.overrideKey = p.overrideKey;
    _ctx.component = p.typeName;
    const ComponentType* type = p.component->Type();
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
      // Both were dealt with when the component was made or found, and are not fields of its type.
      if (it.key() == "type" || it.key() == "enabled") continue;
      _ctx.fieldPath = {it.key()};
      const FieldDef* f = type->FindField(it.key());
      if (!f) return _ctx.Fail("'" + type->name + "' has no field '" + it.key() + "'");
      if (!f->read(static_cast<Component*>(p.component), it.value(), _ctx)) return false;
    }
    _ctx.fieldPath.clear();
    if (!type->RunChecks(*p.component, _ctx)) return false;
  }
  _ctx.fieldPath.clear();
  _ctx.overrideKey.clear();
  _pending.clear();
  return true;
}

}  // namespace borvak
