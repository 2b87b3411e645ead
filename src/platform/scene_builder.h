#pragma once
// Builds entities from the "entities" list of a scene or template file, outside the world: nothing built
// is in the world and no hook runs until the caller takes it. A fault stops the build with one message
// naming the file, the entity, the component and the field.
//
// An entity built from a template may carry "overrides", which change the copy without copying the file.
// Keys are the template's own entity paths, written as its references write them (from its root):
// "Root/Child#Type" sets fields of that entity's first component of the type, "Root/Child" sets entity keys
// (tag, active, position, rotation, scale) and adds "components" after the template's own. A "*" step stands
// for every entity at that level. Overrides apply after the template's own fields, and references in them
// resolve inside the template, so an instance says only what differs.
//
// Entities nest at most MAX_NESTING deep, counted from the top of the file with the entities of the templates
// it places included; deeper is a load error. So the build, which goes down one level a call, and every later
// walk of the hierarchy stay shallow whatever a file holds.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/load_context.h"

namespace borvak {

class Component;
class Entity;

class SceneBuilder {
 public:
  static constexpr int MAX_NESTING = 64;

  explicit SceneBuilder(std::string file);
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;
  ~SceneBuilder();

  // Builds every entity of the list, with its children, and sets their fields; false at the first fault.
  bool Build(const nlohmann::json& list);
  const std::string& Error() const { return _ctx.error; }
  // Runs the scene check of every built component (Registry's SceneCheckFn), in build order; false at the
  // first fault. For a whole scene: a template on its own may leave values to the scenes that use it.
  bool RunSceneChecks();
  // What was built, parents before children in file order. Whatever the caller leaves here is freed with the
  // builder.
  std::vector<std::unique_ptr<Entity>>& Built() { return _owned; }
  const std::vector<Entity*>& Roots() const { return _roots; }

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    std::string entityPath;
    std::string typeName;  // for messages; empty for a field override, whose key names the type
    std::string overrideKey;
  };

  // depth: how deep the entities this builder makes as roots sit (1 for a file of its own).
  SceneBuilder(std::string file, std::set<std::string> templateStack, int depth);
  bool BuildList(const nlohmann::json& list, Entity* parent, const std::string& prefix, std::vector<Entity*>* roots,
                 int depth);
  Entity* BuildEntity(const nlohmann::json& j, Entity* parent, const std::string& prefix, std::size_t index, int depth);
  Entity* BuildFromTemplate(const nlohmann::json& j, const std::string& path, int depth);
  bool ReadEntityKeys(const nlohmann::json& j, Entity* e);
  bool AddComponents(const nlohmann::json& list, Entity* e, const std::string& path, const std::string& overrideKey);
  bool ApplyOverrides(const nlohmann::json& overrides, const std::string& templateName, const Entity& root,
                      SceneBuilder& inner);
  bool ResolveFields();
  Entity* NewEntity(Entity* parent);

  LoadContext _ctx;
  std::vector<std::unique_ptr<Entity>> _owned;
  std::vector<Entity*> _roots;
  std::vector<PendingFields> _pending;
  std::set<std::string> _templateStack;  // the templates being built around this one, to refuse a loop
  int _rootDepth = 1;
};

}  // namespace borvak
