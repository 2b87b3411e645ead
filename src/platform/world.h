#pragma once
// The world: every entity and component, the clocks, the physics, the routines, and the scene in force.
//
// One frame (RunFrame) does, in this order:
//   1. the clocks advance (real delta, scaled delta = real delta x time scale); the input backend's touches
//      for the frame become current;
//   2. first-frame hooks of components that are enabled and have not had theirs;
//   3. the physics steps due (scaled time accumulated in steps of the step length, at most
//      Time::MAX_STEPS_PER_FRAME), each: every step hook, then the contact pass and its contact callbacks,
//      then the routines waiting for the next step;
//   4. frame hooks;
//   5. routines waiting for the next frame, for scaled or real seconds, or for a condition;
//   6. delayed calls that are due;
//   7. drawing (the renderer, when one is attached), then the overlay hooks;
//   8. routines waiting for the end of the frame;
//   9. destruction of what was destroyed during the frame (disable, then destruction hooks);
//  10. the scene load requested during the frame, if any (the first request of a frame wins).
// Within each step, objects are visited in creation order, which for a loaded scene is file order.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/entity.h"
#include "platform/event.h"
#include "platform/physics.h"
#include "platform/routine.h"

namespace borvak {

struct EntityTemplate;

struct SceneLoadResult {
  bool ok = false;
  std::string error;
};

enum class LoadHow { NAME, INDEX, BACKGROUND };

class World {
 public:
  static World& Get();
  // Drops everything (entities, routines, contacts, clocks, input) and starts empty; for tests and start-up.
  static void Reset();

  Entity* CreateEntity(std::string name, Entity* parent = nullptr);
  // Copies a template; the copy is named "<template name>(Clone)". Without a rotation the template's own is kept.
  // A copy waiting in the stock is handed out first.
  Entity* Instantiate(const EntityTemplate& tpl, Vec3 position, std::optional<float> rotation = std::nullopt,
                      Entity* parent = nullptr);

  // The stock: copies of templates made ahead of play, outside the world (a scene file's "stock",
  // docs/scene-format.md). Instantiate takes one while any is left and finishes it as it would a fresh copy,
  // so the order of everything (creation, hooks, draw and contact ties) and what play does are the same
  // with or without it; only the memory was there already. Made when the scene loads, before its creation
  // hooks; whatever is left goes with the scene.
  void Stock(std::shared_ptr<const EntityTemplate> tpl, std::size_t count);
  std::size_t Stocked(const EntityTemplate& tpl) const;  // copies of the template waiting
  std::size_t StockedCopies() const;                     // copies waiting, of every template
  template <class Visit>  // visit(const EntityTemplate&, std::size_t copiesWaiting)
  void ForEachStocked(Visit&& visit) const {
    for (const StockEntry& s : _stock) visit(*s.tpl, s.copies.size());
  }
  // Counts, while on, the copies made of each template during each load of a scene: per scene and template,
  // the most that any one load made (what its stock should hold; --stock-report).
  void CountCopies(bool on) { _countCopies = on; }
  struct CopyCount {
    std::string scene;
    std::string templateName;
    std::size_t copies = 0;
  };
  const std::vector<CopyCount>& CopiesMade() const { return _copiesMade; }
  void Destroy(Entity* e);

  Entity* Find(std::string_view name) const;
  Entity* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<Entity*>& out) const;
  template <class T>
  T* FindComponent() const {
    for (const auto& e : _entities)
      if (e && e->ActiveInHierarchy() && !e->IsDestroyed())
        if (T* t = e->GetComponent<T>()) return t;
    return nullptr;
  }

  // Scenes. The list gives the names their indices; a name that is not in it may still be a file path.
  void SetSceneList(std::vector<std::string> names) { _sceneList = std::move(names); }
  const std::vector<std::string>& SceneList() const { return _sceneList; }
  int SceneIndex(std::string_view name) const;
  const std::string& ActiveSceneName() const { return _sceneName; }
  int ActiveSceneIndex() const { return SceneIndex(_sceneName); }
  // Loads now: unloads every entity that does not survive, then builds the scene and runs its creation and
  // enable hooks. On failure nothing of the new scene stays and the error names file, entity, component, field.
  SceneLoadResult LoadScene(std::string_view nameOrPath);
  // Requests taking effect at the end of the frame. The first request of a frame wins; later ones are ignored.
  bool RequestLoad(std::string_view name, LoadHow how = LoadHow::NAME);
  bool RequestLoadIndex(int index);
  bool LoadPending() const { return _pendingLoad.has_value(); }
  // Raised after a scene has loaded (by any route), with its name.
  Event<const std::string&> sceneLoaded;
  // Raised when a requested load fails, with the message; the old scene is gone by then.
  Event<const std::string&> sceneLoadFailed;
  // Builds entities from a file's "entities" list under `parent` (a template, or extra content). Used by the loader,
  // which has the scene checks run (a whole scene's values against each other, SceneBuilder::RunSceneChecks).
  SceneLoadResult BuildEntities(const nlohmann::json& list, const std::string& file, Entity* parent,
                                std::vector<Entity*>& created, bool survive, bool checkValues = false);

  // Builds and throws away, running no hook: tells whether the entities would load.
  SceneLoadResult CheckEntities(const nlohmann::json& list, const std::string& file);
  // Builds outside the world, running no hook, and hands over what was built (a template's prepared copy);
  // roots are the list's entities. Nothing is handed over on failure.
  SceneLoadResult BuildDetached(const nlohmann::json& list, const std::string& file,
                                std::vector<std::unique_ptr<Entity>>& built, std::vector<Entity*>& roots);

  void RunFrame(float realDelta);
  void SendAppPause(bool paused);
  void SendAppFocus(bool focused);
  void SendQuit();

  PhysicsWorld& Physics() { return _physics; }
  RoutineScheduler& Routines() { return _routines; }
  // Drawing hook, set by the presentation layer; the world calls it at step 7 of a frame.
  std::function<void()> render;

  // Internal plumbing for Entity and Component.
  void OnComponentAttached(Component* c);
  void OnComponentRemoved(Component* c);
  void RefreshActivation(Entity* e);
  void RefreshComponent(Component* c);
  void ScheduleCall(Component* c, std::string_view op, float delay);
  void CancelCalls(const Component* c, std::string_view op);
  bool HasPendingCall(const Component* c, std::string_view op) const;
  std::size_t EntityCount() const;
  std::size_t ComponentCount() const;

 private:
  void PrepareInactive(Entity* e, bool parentActive);
  static void PrepareOnce(Component* c);
  friend class Entity;
  World();
  // The components one pass visits, in creation order. A pass may change it while it runs (a hook enables or
  // disables others): it goes on after the last one it visited, as a walk of every component in order would.
  class PassList {
   public:
    void Insert(Component* c);
    void Erase(const Component* c);
    void Reserve(std::size_t more) { _items.reserve(_items.size() + more); }
    template <class Visit>
    void Run(std::uint64_t bound, Visit&& visit);

   private:
    struct Item {
      std::uint64_t order;
      Component* component;
    };
    std::vector<Item> _items;
    std::uint64_t _version = 0;
  };
  // Keeps the pass lists in step with a component's live and started flags.
  void SetLive(Component* c, bool live);
  void JoinPasses(Component* c);
  void LeavePasses(const Component* c);
  void Dispatch(PassList& list, void (Component::*hook)(), unsigned char idleBit);
  void RunFirstFrameHooks();
  void RunDelayedCalls();
  void DestroyPending();
  void DestroyNow(Entity* e);
  void UnloadScene();
  void Compact();
  void AddToWorld(Entity* e);
  void CollectSubtree(Entity* e, std::vector<Entity*>& out);
  SceneLoadResult LoadSceneFile(const std::string& file, const std::string& name);
  using StockedCopy = std::vector<std::unique_ptr<Entity>>;  // CopyOutside's order: the root first
  Entity* Adopt(StockedCopy& copy, const EntityTemplate& tpl, Vec3 position, std::optional<float> rotation,
                Entity* parent);
  void CountCopy(const EntityTemplate& tpl);

  struct DelayedCall {
    Component* target;
    std::string op;
    double due;
    std::uint64_t frame;
    bool dead;
  };
  struct PendingLoad {
    std::string name;
    LoadHow how;
  };

  std::vector<std::unique_ptr<Entity>> _entities;  // creation order; holes until the end of the frame
  std::vector<Component*> _components;             // creation order; holes until the end of the frame
  std::uint64_t _nextOrder = 1;
  PassList _toStart;  // live, first-frame hook not run yet
  PassList _stepPass, _framePass, _overlayPass;  // live and started, and not known to keep the base hook
  std::vector<Ref<Entity>> _destroyQueue;
  std::vector<Entity*> _dyingTree;  // DestroyNow's scratch
  bool _destroying = false;
  std::vector<std::unique_ptr<Component>> _graveyard;  // removed components, freed at the end of the frame
  std::vector<DelayedCall> _calls;
  std::vector<Entity*> _subtree;
  PhysicsWorld _physics;
  RoutineScheduler _routines;
  std::vector<std::string> _sceneList;
  std::string _sceneName;
  std::optional<PendingLoad> _pendingLoad;
  struct StockEntry {
    std::shared_ptr<const EntityTemplate> tpl;
    std::vector<StockedCopy> copies;
  };
  std::vector<StockEntry> _stock;
  bool _countCopies = false;
  std::vector<std::pair<const EntityTemplate*, std::size_t>> _madeThisLoad;
  std::vector<CopyCount> _copiesMade;
  bool _holes = false;
  int _building = 0;  // while > 0, new entities wait for the scene to be complete before their hooks run
};

}  // namespace borvak
