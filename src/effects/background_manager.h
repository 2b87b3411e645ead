#pragma once
// Keeps a small stock of inactive copies of every background tile kind, so tiles are reused instead of
// created. Tiles find their stock by name: a copy is named after its source tile with a suffix, so the source
// tiles' names must not occur inside one another.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace borvak {

class Entity;

class BackgroundManager : public Component {
 public:
  std::vector<Ref<Entity>> backgrounds;  // the source tiles placed in the scene
  int pregenNum = 1;                     // copies made of each source tile on creation

  static BackgroundManager* instance() { return _instance.Get(); }

  // Places a tile of the kind `name` belongs to at location: the first inactive one of its stock, or a new
  // copy of its source tile when all are in use. A name of no stored kind places nothing.
  void NewBackground(const std::string& name, Vec2 location);
  void RecycleBackground(const std::string& name, Entity* background);
  // The first stored source tile's name that occurs inside rawName, in the order the sources are listed;
  // "None" when there is none.
  std::string SanitizeName(std::string_view rawName) const;
  // The stock of one kind (its source tile first), or null when the kind is not stored.
  const std::vector<Ref<Entity>>* Stored(std::string_view name) const;

  void OnCreate() override;

 private:
  static Ref<BackgroundManager> _instance;
  // By source tile name, in the order of `backgrounds`.
  std::vector<std::pair<std::string, std::vector<Ref<Entity>>>> _stored;
};

}  // namespace borvak
