/*
 * Owns the entities and drives their lives: creation, activation, frame hooks, delayed calls,
 * destruction and scene changes. New entities are first entered in the world's lists and then
 * woken by RefreshActivation, which calls the hooks through RefreshComponent. RunFrame runs
 * first-frame hooks, fixed steps, frame hooks, delayed calls, drawing and overlays in that order,
 * and frees destroyed entities and changes scene at the end. Since hooks may create, disable or
 * destroy anything, lists are walked by index or by order number, and removed entries become null
 * until Compact closes the gaps.
 */
#include "platform/world.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/entity_copy.h"
#include "platform/entity_template.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/scene_builder.h"
#include "platform/time.h"
#include "platform/trace.h"

namespace borvak {

using nlohmann::json;

namespace {
World* g_world = nullptr;
}

World::World() {
  _entities.reserve(1024);
  _components.reserve(4096);
  _calls.reserve(64);
  _destroyQueue.reserve(64);
}

World& World::Get() {
  if (!g_world) g_world = new World();
  return *g_world;
}

void World::Reset() {
  if (g_world) {
    World* old = g_world;
    old->_routines.Clear();
    old->_physics.Clear();
    old->_calls.clear();
    // Free without hooks: the old world is simply gone.
    old->_components.clear();
    old->_graveyard.clear();
    for (auto& e : old->_entities)
      if (e) e->_inWorld = false;
    old->_entities.clear();
    g_world = nullptr;
    delete old;
  }
  Time::Reset();
  Input::Reset();
  g_world = new World();
}

// ---- Entities ---------------------------------------------------------------------------------------

Entity* World::CreateEntity(std::string name, Entity* parent) {
  auto owned = std::unique_ptr<Entity>(new Entity());
  Entity* e = owned.get();
  e->name = std::move(name);
  _entities.push_back(std::move(owned));
  if (parent) {
    e->LinkParent(parent);
    parent->_children.push_back(e);
    Entity::NoteStructureChange();
  }
  e->_inWorld = true;
  // The entity joins the lists before this sets its active flag, which is true only when the
  // parent, if there is one, is active too.
  RefreshActivation(e);
  return e;
}

// Enters the components without waking them. The caller must still run RefreshActivation, once
// placement and parents are settled.
void World::AddToWorld(Entity* e) {
  e->_inWorld = true;
  for (auto& c : e->_components) OnComponentAttached(c.get());
}

void World::OnComponentAttached(Component* c) {
  Entity::NoteStructureChange();
  if (!c->_type) c->_type = Registry::Get().FindComponent(typeid(*c));
  // The number fixes the component's place in the pass lists, so it must be set before SetLive can
  // insert the component there.
  c->_order = _nextOrder++;
  _components.push_back(c);
  if (auto* col = FastCast<Collider>(c)) _physics.Add(col);
}

void World::OnComponentRemoved(Component* c) {
  Entity::NoteStructureChange();
  if (auto* col = FastCast<Collider>(c)) _physics.Remove(col);
  _routines.StopAll(c);
  CancelCalls(c, {});
  auto it = std::find(_components.begin(), _components.end(), c);
  if (it != _components.end()) {
    *it = nullptr;
    _holes = true;
  }
}

// Brings one component in line with its entity's state and can be called at any time, since the
// flags make a repeated call do nothing. OnCreate runs once, the first time the entity is active,
// even if the component itself is disabled. OnEnable and OnDisable follow changes of the combined
// state.
void World::RefreshComponent(Component* c) {
  if (c->_destroyed) return;
  Entity* e = c->_entity;
  if (e->_activeInHierarchy && !c->_created) {
    c->_created = true;
    PrepareOnce(c);
    c->OnCreate();
    if (c->_destroyed) return;
  }
  // Computed after OnCreate, so a component that disables itself or its entity in that hook does
  // not get OnEnable.
  const bool live = e->_activeInHierarchy && c->_enabled && c->_created && !e->_destroyed;
  if (live && !c->_live) {
    SetLive(c, true);
    c->OnEnable();
  } else if (!live && c->_live) {
    // The component leaves the pass lists and loses its routines and delayed calls before
    // OnDisable, so the hook sees it already stopped.
    SetLive(c, false);
    _routines.StopAll(c);
    CancelCalls(c, {});
    c->OnDisable();
  }
}

void World::RefreshActivation(Entity* e) {
  const bool parentActive = !e->_parent || e->_parent->_activeInHierarchy;
  const bool now = e->_inWorld && e->_activeSelf && parentActive;
  // Children depend on this entity only through this flag, so if it has not changed, nothing below
  // it needs a visit. Switching on a child of an inactive parent therefore stops here.
  if (now == e->_activeInHierarchy) return;
  e->_activeInHierarchy = now;
  // Indexed loops, because a hook may add components or children and make the vector reallocate.
  for (std::size_t i = 0; i < e->_components.size(); ++i) RefreshComponent(e->_components[i].get());
  for (std::size_t i = 0; i < e->_children.size(); ++i) RefreshActivation(e->_children[i]);
}

void World::PrepareOnce(Component* c) {
  if (c->_prepared) return;
  // Set before the hook, so a call that comes back here from inside OnPrepare does not run it
  // twice.
  c->_prepared = true;
  c->OnPrepare();
}

// An entity asleep at load hears its creation hook only when game code wakes it, in play; what it will
// need then is made ready now.
void World::PrepareInactive(Entity* e, bool parentActive) {
  // Worked out from the parents' own switches, because LoadScene calls this before
  // RefreshActivation has set any _activeInHierarchy.
  const bool active = parentActive && e->_activeSelf;
  if (!active)
    for (std::size_t i = 0; i < e->_components.size(); ++i)
      if (Component* c = e->_components[i].get(); !c->_created) PrepareOnce(c);
  for (std::size_t i = 0; i < e->_children.size(); ++i) PrepareInactive(e->_children[i], active);
}

// Marks the whole subtree at once but leaves the freeing to DestroyPending. Lookups and dispatch
// skip marked objects straight away, while pointers to them stay valid for the rest of the frame's
// hooks. A second call for anything in the subtree does nothing.
void World::Destroy(Entity* e) {
  if (!e || e->_destroyed) return;
  CollectSubtree(e, _subtree);
  for (Entity* x : _subtree) {
    x->_destroyed = true;
    for (auto& c : x->_components) c->_destroyed = true;
  }
  if (e->_inWorld) _destroyQueue.push_back(e);
}

void World::CollectSubtree(Entity* e, std::vector<Entity*>& out) {
  out.clear();
  out.push_back(e);
  // The list grows while it is walked, which gives the subtree level by level with parents before
  // their children. An iterator would be invalidated by push_back.
  for (std::size_t i = 0; i < out.size(); ++i)
    for (Entity* ch : out[i]->_children) out.push_back(ch);
}

void World::DestroyNow(Entity* root) {
  // The scratch of the last destruction; one reached again from inside a hook gets its own.
  std::vector<Entity*> own;
  std::vector<Entity*>& tree = _destroying ? own : _dyingTree;
  _destroying = true;
  CollectSubtree(root, tree);
  // Repeats the marking done by Destroy, so that entities attached below the root since then are
  // covered as well.
  for (Entity* x : tree) {
    x->_destroyed = true;
    for (auto& c : x->_components) c->_destroyed = true;
  }
  // Contacts end first, while both sides exist; the side going away hears nothing.
  for (Entity* x : tree)
    for (auto& c : x->_components)
      if (auto* col = FastCast<Collider>(c.get())) _physics.Remove(col);
  // OnDisable goes to the whole tree before the first OnDestroyed, so no component is still live
  // when destruction hooks run.
  for (Entity* x : tree)
    for (std::size_t i = 0; i < x->_components.size(); ++i) {
      Component* c = x->_components[i].get();
      _routines.StopAll(c);
      CancelCalls(c, {});
      if (c->_live) {
        SetLive(c, false);
        c->OnDisable();
      }
    }
  for (Entity* x : tree)
    for (std::size_t i = 0; i < x->_components.size(); ++i) {
      Component* c = x->_components[i].get();
      // A component whose entity was never active had no OnCreate and gets no OnDestroyed either.
      if (c->_created) c->OnDestroyed();
      _routines.StopAll(c);  // a destruction hook may have started one
    }
  if (root->_parent) std::erase(root->_parent->_children, root);
  root->LinkParent(nullptr);
  Entity::NoteStructureChange();
  // No hook runs from here on: the tree is sorted to be searched.
  std::sort(tree.begin(), tree.end());
  auto doomed = [&tree](const Entity* e) { return std::binary_search(tree.begin(), tree.end(), e); };
  // Runs before the entities are freed, because the test reads each component's _entity.
  for (auto& c : _components)
    if (c && doomed(c->_entity)) c = nullptr;
  for (auto& e : _entities)
    if (e && doomed(e.get())) {
      e->_inWorld = false;
      e.reset();
    }
  _holes = true;
  if (&tree == &_dyingTree) _destroying = false;
}

void World::DestroyPending() {
  // Destruction hooks may destroy more; keep going until nothing is left.
  while (!_destroyQueue.empty()) {
    // The batch is moved out first, since hooks run by DestroyNow may push onto _destroyQueue
    // while this loop runs.
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& ref : queue)
      if (Entity* e = ref.Get()) DestroyNow(e);
    // The storage goes back to the queue, so that the next destruction allocates nothing.
    if (_destroyQueue.empty()) {
      queue.clear();
      _destroyQueue.swap(queue);
    }
  }
}

// Closes the gaps left by removals. It must not run while a list is being walked, so it comes at
// the end of a frame or after an unload. Erasing keeps the remaining entries in their order.
void World::Compact() {
  _graveyard.clear();
  if (!_holes) return;
  std::erase(_components, nullptr);
  std::erase_if(_entities, [](const std::unique_ptr<Entity>& e) { return !e; });
  _holes = false;
}

// An active entity wins even if an inactive one of the same name comes earlier in the list. The
// first inactive one is returned when no active one exists.
Entity* World::Find(std::string_view name) const {
  Entity* inactive = nullptr;
  for (const auto& e : _entities) {
    if (!e || e->_destroyed || e->name != name) continue;
    if (e->_activeInHierarchy) return e.get();
    if (!inactive) inactive = e.get();
  }
  return inactive;
}

Entity* World::FindWithTag(std::string_view tag) const {
  for (const auto& e : _entities)
    if (e && !e->_destroyed && e->_activeInHierarchy && e->tag == tag) return e.get();
  return nullptr;
}

// Appends to out without clearing it, so a caller that reuses the vector has to empty it first.
void World::FindAllWithTag(std::string_view tag, std::vector<Entity*>& out) const {
  for (const auto& e : _entities)
    if (e && !e->_destroyed && e->_activeInHierarchy && e->tag == tag) out.push_back(e.get());
}

std::size_t World::EntityCount() const {
  std::size_t n = 0;
  for (const auto& e : _entities) n += e && !e->_destroyed;
  return n;
}
std::size_t World::ComponentCount() const {
  std::size_t n = 0;
  for (const Component* c : _components) n += c && !c->_destroyed;
  return n;
}

SceneLoadResult World::BuildEntities(const json& list, const std::string& file, Entity* parent,
                                     std::vector<Entity*>& created, bool survive, bool checkValues) {
  SceneBuilder builder(file);
  // The list is built completely inside the builder before anything joins the world, so a failure
  // here adds no entities.
  if (!builder.Build(list) || (checkValues && !builder.RunSceneChecks())) return {false, builder.Error()};
  for (auto& o : builder.Built()) {
    Entity* e = o.get();
    _entities.push_back(std::move(o));
    AddToWorld(e);
  }
  // The loop above left moved-out null pointers behind. Roots holds plain pointers to entities the
  // world now owns, so it stays usable.
  builder.Built().clear();
  for (Entity* r : builder.Roots()) {
    if (survive) r->_survives = true;
    if (parent) {
      r->LinkParent(parent);
      parent->_children.push_back(r);
    }
  }
  // The entities are in the lists but asleep. The caller places them and then calls
  // RefreshActivation.
  Entity::NoteStructureChange();
  created = builder.Roots();
  return {true, {}};
}

// Builds the entities just to collect the error. They belong to the builder and go away with it,
// without joining the world.
SceneLoadResult World::CheckEntities(const json& list, const std::string& file) {
  SceneBuilder builder(file);
  const bool ok = builder.Build(list);
  return {ok, builder.Error()};
}

SceneLoadResult World::BuildDetached(const json& list, const std::string& file, std::vector<std::unique_ptr<Entity>>& built,
                                     std::vector<Entity*>& roots) {
  SceneBuilder builder(file);
  roots.clear();
  if (!builder.Build(list)) return {false, builder.Error()};
  built = std::move(builder.Built());
  roots = builder.Roots();
  return {true, {}};
}

// Tries three sources, cheapest first: a copy from the stock, a copy of the template's prepared
// entity, then a build from its JSON. Returns null if that build fails.
Entity* World::Instantiate(const EntityTemplate& tpl, Vec3 position, std::optional<float> rotation, Entity* parent) {
  if (_countCopies) CountCopy(tpl);
  for (StockEntry& s : _stock)
    if (s.tpl.get() == &tpl && !s.copies.empty()) {
      // The copy is taken out of the stock before Adopt wakes it, because a creation hook may
      // instantiate the same template and change this vector.
      StockedCopy copy = std::move(s.copies.back());
      s.copies.pop_back();
      return Adopt(copy, tpl, position, rotation, parent);
    }
  if (const Entity* prepared = tpl.Prepared()) return CopyPrepared(*prepared, tpl.name + "(Clone)", position, rotation, parent);
  std::vector<Entity*> roots;
  json list = json::array({tpl.root});
  auto result = BuildEntities(list, tpl.file, nullptr, roots, false);
  if (!result.ok || roots.empty()) return nullptr;  // templates are checked when loaded, so this is rare
  Entity* e = roots.front();
  e->name = tpl.name + "(Clone)";
  if (parent) {
    e->LinkParent(parent);
    parent->_children.push_back(e);
    Entity::NoteStructureChange();
  }
  // Placed before it is woken, so creation hooks already see the final position, rotation and
  // parent.
  e->transform.SetPosition(position);
  if (rotation) e->transform.SetRotation(*rotation);
  RefreshActivation(e);
  return e;
}

// ---- The stock --------------------------------------------------------------------------------------

// What CopyPrepared does to a fresh copy, step for step, where the stocked copy has not had it yet: its
// entities join the world in the order they would have been created, each followed by its components, which
// take their numbers (world order, draw and contact serials) now; then the root is placed and woken.
Entity* World::Adopt(StockedCopy& copy, const EntityTemplate& tpl, Vec3 position, std::optional<float> rotation,
                     Entity* parent) {
  const Entity& prepared = *tpl.Prepared();
  Entity* root = copy.front().get();
  for (std::size_t i = 0; i < copy.size(); ++i) {
    Entity* e = copy[i].get();
    _entities.push_back(std::move(copy[i]));
    e->_inWorld = true;
    if (e != root) Entity::NoteStructureChange();
    // The root is placed before its components are attached below, so its colliders enter the
    // physics at the final position and not where the copy was made.
    if (i == 0) {
      if (parent) root->SetParent(parent, false);
      root->transform.SetPosition(position);
      if (rotation) root->transform.SetRotation(*rotation);
      if (prepared.SurvivesSceneLoad()) root->SetSurvivesSceneLoad(true);
    }
    for (auto& c : e->_components) {
      c->Renumber();
      OnComponentAttached(c.get());
    }
  }
  copy.clear();
  // Hooks start here, after every entity of the copy has been attached. If the prepared entity is
  // switched off, the copy stays asleep.
  root->SetActive(prepared.ActiveSelf());
  return root;
}

// Makes copies ahead of time so that Instantiate can hand them out during play. A template without
// a prepared entity is ignored, since CopyOutside and Adopt both work from it. Calling again for
// the same template adds to its entry.
void World::Stock(std::shared_ptr<const EntityTemplate> tpl, std::size_t count) {
  if (!tpl || !tpl->Prepared() || count == 0) return;
  StockEntry* entry = nullptr;
  for (StockEntry& s : _stock)
    if (s.tpl == tpl) entry = &s;
  if (!entry) entry = &_stock.emplace_back(StockEntry{tpl, {}});
  entry->copies.reserve(entry->copies.size() + count);
  for (std::size_t n = 0; n < count; ++n) {
    StockedCopy& copy = entry->copies.emplace_back();
    CopyOutside(*tpl->Prepared(), tpl->name + "(Clone)", copy);
    // Preparation is done now, and the flag it sets makes RefreshComponent skip it when the copy
    // is handed out.
    for (const auto& e : copy)
      for (const auto& c : e->_components) PrepareOnce(c.get());
  }
  // Room in the world's own lists for everything stocked, so that handing it out allocates nothing.
  std::size_t entities = 0, components = 0, colliders = 0;
  // Counts the stock of all templates, not just this one: 8 copies of 2 entities plus 4 copies of
  // 3 ask for room for 28 more.
  for (const StockEntry& s : _stock)
    for (const StockedCopy& copy : s.copies)
      for (const auto& e : copy) {
        ++entities;
        for (const auto& c : e->_components) {
          ++components;
          colliders += FastCast<Collider>(c.get()) != nullptr;
        }
      }
  _entities.reserve(_entities.size() + entities);
  _components.reserve(_components.size() + components);
  _physics.Reserve(colliders);
  // Scratch of destroying an entity and taking components off, a few at a time.
  _subtree.reserve(std::max<std::size_t>(_subtree.capacity(), 64));
  _dyingTree.reserve(std::max<std::size_t>(_dyingTree.capacity(), 64));
  _graveyard.reserve(std::max<std::size_t>(_graveyard.capacity(), 16));
  // Any stocked component may end up in each of the passes, so every list gets room for the full
  // number.
  for (PassList* pass : {&_toStart, &_stepPass, &_framePass, &_overlayPass}) pass->Reserve(components);
}

std::size_t World::Stocked(const EntityTemplate& tpl) const {
  for (const StockEntry& s : _stock)
    if (s.tpl.get() == &tpl) return s.copies.size();
  return 0;
}

std::size_t World::StockedCopies() const {
  std::size_t n = 0;
  for (const StockEntry& s : _stock) n += s.copies.size();
  return n;
}

// Keeps, per scene and template name, the highest number of copies made in a single load. If one
// visit makes 5 and the next makes 3, the record stays 5.
void World::CountCopy(const EntityTemplate& tpl) {
  if (_sceneName.empty()) return;  // the long-lived services, made before any scene
  std::size_t made = 0;
  for (auto& [t, n] : _madeThisLoad)
    if (t == &tpl) made = ++n;
  // A count of 0 means the loop found no entry for this template, so this is its first copy since
  // the load.
  if (made == 0) _madeThisLoad.emplace_back(&tpl, made = 1);
  for (CopyCount& c : _copiesMade)
    if (c.scene == _sceneName && c.templateName == tpl.name) {
      c.copies = std::max(c.copies, made);
      return;
    }
  _copiesMade.push_back({_sceneName, tpl.name, made});
}

// ---- Scenes -----------------------------------------------------------------------------------------

int World::SceneIndex(std::string_view name) const {
  for (std::size_t i = 0; i < _sceneList.size(); ++i)
    if (_sceneList[i] == name) return static_cast<int>(i);
  return -1;
}

void World::UnloadScene() {
  // Dropped before any hook runs, so a load requested by a destruction hook below is kept.
  _pendingLoad.reset();
  _stock.clear();
  // Finishes destructions already queued, so that the roots gathered next are the ones still
  // standing.
  DestroyPending();
  std::vector<Entity*> roots;
  // Roots are collected first and destroyed afterwards. Children go or stay with their root, so
  // only a root's survival flag is read.
  for (const auto& e : _entities)
    if (e && !e->_parent && !e->_survives) roots.push_back(e.get());
  for (Entity* r : roots) Destroy(r);
  DestroyPending();
  // Calls of destroyed components were marked dead by CancelCalls and still point at freed memory,
  // so they are removed. Calls of surviving components remain.
  _calls.erase(std::remove_if(_calls.begin(), _calls.end(), [](const DelayedCall& c) { return c.dead; }), _calls.end());
  Compact();
}

namespace {
// A scene's "stock": template names with the number of copies to make ahead, checked before anything of the
// old scene goes.
bool ReadStock(const json& j, const std::string& file,
               std::vector<std::pair<std::shared_ptr<const EntityTemplate>, std::size_t>>& out, std::string& error) {
  constexpr std::int64_t MOST = 10000;
  if (!j.is_object()) {
    error = file + ": \"stock\" is an object of template names and numbers of copies, e.g. {\"rock\": 8}";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const json& n = it.value();
    // 8 passes, while 8.0 is a floating-point number to the JSON library and is refused. 0 is
    // accepted and makes Stock do nothing.
    if (!n.is_number_integer() || n.get<std::int64_t>() < 0 || n.get<std::int64_t>() > MOST) {
      error = file + ": stock '" + it.key() + "': expected a whole number of copies from 0 to " +
              std::to_string(MOST) + ", got " + n.dump();
      return false;
    }
    std::string why;
    auto tpl = Assets::Load<EntityTemplate>(it.key(), why);
    if (!tpl) {
      error = file + ": stock '" + it.key() + "': " + why;
      return false;
    }
    out.emplace_back(std::move(tpl), n.get<std::size_t>());
  }
  return true;
}
}  // namespace

// Replaces the current scene. The file, its keys and its stock are checked before UnloadScene, so
// errors found there leave the old scene running. An error from building the entities comes after
// the unload, when the old scene is already gone.
SceneLoadResult World::LoadScene(std::string_view nameOrPath) {
  std::string file, name;
  // A slash or a .json ending makes it a path: "levels/cave.json" is read as it stands and named
  // "cave". Plain "cave" becomes scenes/cave.json under the asset root.
  const bool isPath = nameOrPath.find('/') != std::string_view::npos || nameOrPath.ends_with(".json");
  if (isPath) {
    file = std::string(nameOrPath);
    name = std::filesystem::path(file).stem().string();
  } else {
    name = std::string(nameOrPath);
    file = (Assets::Root() / "scenes" / (name + ".json")).string();
  }
  json doc;
  std::string error;
  if (!isPath && !std::filesystem::exists(file))
    return {false, "unknown scene '" + name + "': there is no " + file};
  if (!ReadJsonFile(file, doc, error)) return {false, error};
  if (!doc.is_object() || !doc.contains("entities"))
    return {false, file + ": a scene file is an object with an \"entities\" list"};
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "entities" && it.key() != "stock")
      return {false, file + ": unknown key '" + it.key() + "' (a scene has: entities, stock)"};
  std::vector<std::pair<std::shared_ptr<const EntityTemplate>, std::size_t>> stock;
  if (auto it = doc.find("stock"); it != doc.end() && !ReadStock(*it, file, stock, error)) return {false, error};

  UnloadScene();
  _madeThisLoad.clear();
  std::vector<Entity*> roots;
  ++_building;
  auto result = BuildEntities(doc["entities"], file, nullptr, roots, false, true);
  // Lowered before the result is examined, so a failed build does not leave the counter raised.
  --_building;
  if (!result.ok) return result;
  _sceneName = name;
  // Stocked before the entities are woken, so creation hooks that instantiate these templates can
  // already draw on the copies.
  for (auto& [tpl, count] : stock) Stock(std::move(tpl), count);
  for (Entity* r : roots) PrepareInactive(r, true);
  // Every object's creation hook, then its enable hook, before the first frame of any of them.
  for (Entity* r : roots) RefreshActivation(r);
  sceneLoaded.Raise(_sceneName);
  return {true, {}};
}

namespace {
const char* LoadHowName(LoadHow how) {
  switch (how) {
    case LoadHow::NAME: return "name";
    case LoadHow::INDEX: return "index";
    case LoadHow::BACKGROUND: return "background";
  }
  return "?";
}
}  // namespace

// The first request holds until RunFrame carries it out at the end of the frame. Later ones are
// refused with false and do not replace it.
bool World::RequestLoad(std::string_view name, LoadHow how) {
  const bool taken = !_pendingLoad;
  if (Trace::Enabled()) Trace::Emit("scene_request", {{"scene", name}, {"how", LoadHowName(how)}, {"taken", taken}});
  if (!taken) return false;
  _pendingLoad = PendingLoad{std::string(name), how};
  return true;
}

bool World::RequestLoadIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_sceneList.size())) {
    if (Trace::Enabled())
      Trace::Emit("scene_request", {{"scene", nullptr}, {"how", "index"}, {"index", index}, {"taken", false}});
    return false;
  }
  return RequestLoad(_sceneList[static_cast<std::size_t>(index)], LoadHow::INDEX);
}

// ---- The frame --------------------------------------------------------------------------------------

void World::PassList::Insert(Component* c) {
  // Items stay sorted by order number, which lets Erase and Run find their place by binary search.
  // Inserting a component already present changes nothing and leaves the version alone.
  auto it = std::lower_bound(_items.begin(), _items.end(), c->_order,
                             [](const Item& item, std::uint64_t order) { return item.order < order; });
  if (it != _items.end() && it->component == c) return;
  _items.insert(it, {c->_order, c});
  ++_version;
}

void World::PassList::Erase(const Component* c) {
  auto it = std::lower_bound(_items.begin(), _items.end(), c->_order,
                             [](const Item& item, std::uint64_t order) { return item.order < order; });
  if (it == _items.end() || it->component != c) return;
  _items.erase(it);
  ++_version;
}

template <class Visit>
void World::PassList::Run(std::uint64_t bound, Visit&& visit) {
  std::size_t i = 0;
  std::uint64_t last = 0;  // orders start at 1
  std::uint64_t seen = _version;
  for (;;) {
    if (seen != _version) {
      seen = _version;
      i = static_cast<std::size_t>(
          std::upper_bound(_items.begin(), _items.end(), last,
                           [](std::uint64_t order, const Item& item) { return order < item.order; }) -
          _items.begin());
    }
    if (i >= _items.size() || _items[i].order >= bound) return;
    last = _items[i].order;
    Component* c = _items[i].component;
    ++i;
    visit(c);
  }
}

// Puts a component in the list that fits its state. One that has not had its first frame waits in
// _toStart, while one that has goes straight to the passes, so re-enabling does not repeat
// OnFirstFrame.
void World::SetLive(Component* c, bool live) {
  c->_live = live;
  if (!live) {
    _toStart.Erase(c);
    LeavePasses(c);
  } else if (c->_started) {
    JoinPasses(c);
  } else {
    _toStart.Insert(c);
  }
}

void World::JoinPasses(Component* c) {
  // A set idle bit keeps the component out of that pass, so it costs nothing per frame there.
  if (!(c->_idleHooks & Component::IDLE_STEP)) _stepPass.Insert(c);
  if (!(c->_idleHooks & Component::IDLE_FRAME)) _framePass.Insert(c);
  if (!(c->_idleHooks & Component::IDLE_OVERLAY)) _overlayPass.Insert(c);
}

void World::LeavePasses(const Component* c) {
  _stepPass.Erase(c);
  _framePass.Erase(c);
  _overlayPass.Erase(c);
}

// Components created during a pass start next frame; the bound keeps them out.
void World::Dispatch(PassList& list, void (Component::*hook)(), unsigned char idleBit) {
  list.Run(_nextOrder, [&](Component* c) {
    // A component destroyed earlier in the same pass is still listed until DestroyNow runs, so it
    // is skipped here.
    if (!c->_live || c->_destroyed) return;
    (c->*hook)();
    // The bit may have been set during the hook just called, in which case the component drops out
    // of later passes.
    if (c->_idleHooks & idleBit) list.Erase(c);
  });
}

void World::RunFirstFrameHooks() {
  _toStart.Run(_nextOrder, [&](Component* c) {
    if (!c->_live || c->_destroyed || c->_started) return;
    // State and lists are settled before the hook, so if OnFirstFrame disables the component, it
    // leaves the passes it has just joined.
    c->_started = true;
    _toStart.Erase(c);
    JoinPasses(c);
    c->OnFirstFrame();
  });
}

void World::RunFrame(float realDelta) {
  Time::State& t = Time::S();
  ++t.frame;
  t.realDeltaTime = realDelta;
  t.realTime += realDelta;
  // With a time scale of 0 no game time passes and no time is added for steps, but frame hooks,
  // drawing and real time go on.
  t.deltaTime = realDelta * t.timeScale;
  t.gameTime += t.deltaTime;
  Input::BeginFrame(t.frame, t.timeScale > 0);

  RunFirstFrameHooks();

  t.accumulator += t.deltaTime;
  int steps = 0;
  // Runs whole steps and carries the rest over. With a step of 0.02 and 0.05 accumulated, two
  // steps run and 0.01 waits for the next frame.
  while (t.accumulator >= t.stepLength) {
    if (steps == Time::MAX_STEPS_PER_FRAME) {
      t.accumulator = 0;  // too far behind: drop the backlog rather than spiral
      break;
    }
    t.accumulator -= t.stepLength;
    ++steps;
    ++t.steps;
    t.inStep = true;
    Dispatch(_stepPass, &Component::OnStep, Component::IDLE_STEP);
    _physics.Step();
    _routines.ResumeAfterStep();
    t.inStep = false;
  }

  Dispatch(_framePass, &Component::OnFrame, Component::IDLE_FRAME);
  _routines.ResumeInFrame();
  RunDelayedCalls();
  if (render) render();
  Dispatch(_overlayPass, &Component::OnOverlay, Component::IDLE_OVERLAY);
  _routines.ResumeAtEndOfFrame();
  // Freeing waits until the hooks, drawing and end-of-frame routines are over, so entities
  // destroyed during the frame stay in memory until then.
  DestroyPending();
  Compact();

  if (_pendingLoad) {
    PendingLoad load = std::move(*_pendingLoad);
    // Cleared before the load, so that hooks of the incoming scene can make a request of their
    // own, which is carried out next frame.
    _pendingLoad.reset();
    auto result = LoadScene(load.name);
    if (!result.ok) sceneLoadFailed.Raise(result.error);
  }
}

void World::SendAppPause(bool paused) {
  // The size is read again on each turn, so components attached by a hook are reached too, and
  // slots nulled by a removal are skipped.
  for (std::size_t i = 0; i < _components.size(); ++i)
    if (Component* c = _components[i]; c && c->IsActiveAndEnabled()) c->OnAppPause(paused);
}
void World::SendAppFocus(bool focused) {
  for (std::size_t i = 0; i < _components.size(); ++i)
    if (Component* c = _components[i]; c && c->IsActiveAndEnabled()) c->OnAppFocus(focused);
}
void World::SendQuit() {
  for (std::size_t i = 0; i < _components.size(); ++i)
    if (Component* c = _components[i]; c && c->IsActiveAndEnabled()) c->OnQuit();
}

// ---- Delayed calls ----------------------------------------------------------------------------------

void World::ScheduleCall(Component* c, std::string_view op, float delay) {
  if (!c->IsActiveAndEnabled()) return;
  // The frame number is stored so that RunDelayedCalls can hold the call back until a later frame.
  _calls.push_back({c, std::string(op), Time::GameTime() + delay, Time::FrameCount(), false});
}

// Only marks the calls, because this may run from an operation that RunDelayedCalls has just
// started. An empty op matches all calls of the component.
void World::CancelCalls(const Component* c, std::string_view op) {
  for (auto& call : _calls)
    if (call.target == c && (op.empty() || call.op == op)) call.dead = true;
}

bool World::HasPendingCall(const Component* c, std::string_view op) const {
  for (const auto& call : _calls)
    if (!call.dead && call.target == c && (op.empty() || call.op == op)) return true;
  return false;
}

void World::RunDelayedCalls() {
  const double now = Time::GameTime();
  const std::uint64_t frame = Time::FrameCount();
  // The count is fixed here, so calls scheduled by the operations below are not looked at in this
  // pass.
  const std::size_t n = _calls.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Even a delay of 0 waits for the next frame, since a call made in this frame has the same
    // frame number.
    if (_calls[i].dead || _calls[i].frame >= frame || now < _calls[i].due) continue;
    // Marked before it runs, so the operation can schedule itself again and HasPendingCall no
    // longer counts this call.
    _calls[i].dead = true;
    // Target and name are copied out because the operation may schedule a call, and the vector may
    // then move its elements.
    Component* target = _calls[i].target;
    const std::string op = _calls[i].op;
    target->CallOperation(op);
  }
  std::erase_if(_calls, [](const DelayedCall& c) { return c.dead; });
}

}  // namespace borvak
