#pragma once
// What the scene loader knows while it reads one field: where it is (for error messages) and how to find the
// entities of the scene or template being read.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace borvak {

class Component;
class Entity;

class LoadContext {
 public:
  std::string file;
  std::string entityPath;
  std::string overrideKey;  // the key of the template override being read, if any
  std::string component;
  std::vector<std::string> fieldPath;
  std::string error;  // the first error wins; later ones would only be consequences
  // Entities of the scene (or template instance) by path from its roots, "Parent/Child".
  std::map<std::string, std::vector<Entity*>, std::less<>> entities;
  // Where those paths come from, for messages: empty for the file itself, "template 'x'" for an override.
  std::string scope;
  // While a scene's checks run: every entity built for it, templates' included, parents first.
  std::vector<Entity*> sceneEntities;

  bool Fail(std::string_view message);
  // Fails naming one field of the component being read (a rule over several fields blames one of them).
  bool FailField(std::string_view field, std::string_view message);
  bool Failed() const { return !error.empty(); }
  std::string Where() const;
  Entity* ResolveEntity(std::string_view path);  // fails with a message when missing or ambiguous
  // Points the messages at a component of the scene: its entity's path from the top and its type.
  void At(const Component& c);
};

// Text for an error message: what kind of JSON value was found.
std::string DescribeJson(const nlohmann::json& j);

}  // namespace borvak
