/*
 * Copies an entity tree in two passes: CopyStructure makes the entities and components and records
 * each original with its counterpart, then CopyFields fills in the serialised fields with the help
 * of that record. CopyEntity and CopyPrepared place an inactive root in the world and finish
 * through CopyInto, which sets the root's active flag last. CopyOutside runs the same two passes
 * on entities held by the caller's vector and leaves the root inactive.
 */
#include "platform/entity_copy.h"

#include <utility>
#include <vector>

#include "platform/build_access.h"
#include "platform/entity.h"
#include "platform/registry.h"
#include "platform/world.h"

namespace borvak {

namespace {

using ComponentPairs = std::vector<std::pair<const Component*, Component*>>;

// Builds the copy's structure under an inactive root, so no hook runs while fields are still missing.
// `makeChild(name, parent)` makes each child entity: in the world, or outside it for a stock.
template <class MakeChild>
void CopyStructure(const Entity& from, Entity& to, CopyRemap& remap, ComponentPairs& components, MakeChild& makeChild) {
  remap.Add(&from, &to);
  to.tag = from.tag;
  for (const auto& c : from.Components()) {
    const ComponentType* type = c->Type();
    if (!type || !type->make) continue;
    Component* made = to.AttachComponent(type->make());
    made->SetEnabled(c->Enabled());
    remap.Add(c.get(), made);
    // Kept in the order made, since CopyFields later walks these pairs and not the tree.
    components.emplace_back(c.get(), made);
  }
  for (const Entity* child : from.Children()) {
    if (child->IsDestroyed()) continue;
    Entity* copy = makeChild(child->name, to);
    // A child may take its own active flag already, as the root above it is still inactive and
    // keeps the whole branch asleep.
    copy->SetActive(child->ActiveSelf());
    copy->transform.SetLocalPosition(child->transform.LocalPosition());
    copy->transform.SetLocalRotation(child->transform.LocalRotation());
    copy->transform.SetLocalScale(child->transform.LocalScale());
    CopyStructure(*child, *copy, remap, components, makeChild);
  }
}

// Fields only after the whole structure exists, so references can find their counterparts in the copy.
void CopyFields(const ComponentPairs& components, const CopyRemap& remap) {
  // Goes from the component's own type up through its bases, so inherited fields are copied too:
  // for a BoxCollider first size, then the offset and isTrigger registered for Collider.
  for (const auto& [from, to] : components)
    for (const ComponentType* t = from->Type(); t; t = t->base)
      for (const FieldDef& f : t->fields)
        if (f.copy) f.copy(to, from, remap);
}

// The original's contents into the placed, still inactive root; then it wakes as the original is.
void CopyInto(const Entity& original, Entity& root) {
  CopyRemap remap;
  ComponentPairs components;
  auto inWorld = [](const std::string& name, Entity& parent) { return World::Get().CreateEntity(name, &parent); };
  CopyStructure(original, root, remap, components, inWorld);
  CopyFields(components, remap);
  // Must stay last: this is what wakes the copy, and hooks that ran earlier would see unfilled
  // fields.
  root.SetActive(original.ActiveSelf());
}

}  // namespace

Entity* CopyEntity(const Entity& original, Entity* parent) {
  if (original.IsDestroyed()) return nullptr;
  std::string name = original.name;
  name += "(Clone)";
  Entity* root = World::Get().CreateEntity(std::move(name));
  // Switched off before any component is attached, because attaching to an active entity runs
  // hooks at once.
  root->SetActive(false);
  root->transform.SetLocalScale(original.transform.LocalScale());
  if (parent) root->SetParent(parent, false);
  // World position and rotation are set after parenting, so they hold under the final parent; set
  // earlier, they would shift with it, as SetParent is told not to keep them.
  root->transform.SetPosition(original.transform.Position());
  root->transform.SetRotation(original.transform.Rotation());
  CopyInto(original, *root);
  return root;
}

Entity* CopyPrepared(const Entity& prepared, std::string name, Vec3 position, std::optional<float> rotation,
                     Entity* parent) {
  Entity* root = World::Get().CreateEntity(std::move(name));
  root->SetActive(false);
  root->transform.SetLocalPosition(prepared.transform.LocalPosition());
  root->transform.SetLocalRotation(prepared.transform.LocalRotation());
  root->transform.SetLocalScale(prepared.transform.LocalScale());
  if (parent) root->SetParent(parent, false);
  root->transform.SetPosition(position);
  // Without a rotation the template's local rotation stays, now counted from the parent.
  if (rotation) root->transform.SetRotation(*rotation);
  if (prepared.SurvivesSceneLoad()) root->SetSurvivesSceneLoad(true);
  CopyInto(prepared, *root);
  return root;
}

void CopyOutside(const Entity& prepared, std::string name, std::vector<std::unique_ptr<Entity>>& out) {
  out.clear();
  out.emplace_back(BuildAccess::MakeEntity());
  // Refers to the entity itself, not to the vector's slot, so it stays valid when the children
  // added below make the vector grow.
  Entity& root = *out.front();
  root.name = std::move(name);
  BuildAccess::SetActiveRaw(&root, false);
  root.transform.SetLocalPosition(prepared.transform.LocalPosition());
  root.transform.SetLocalRotation(prepared.transform.LocalRotation());
  root.transform.SetLocalScale(prepared.transform.LocalScale());
  auto outside = [&out](const std::string& childName, Entity& parent) {
    Entity* e = out.emplace_back(BuildAccess::MakeEntity()).get();
    e->name = childName;
    BuildAccess::SetParentRaw(e, &parent);
    return e;
  };
  CopyRemap remap;
  ComponentPairs components;
  CopyStructure(prepared, root, remap, components, outside);
  CopyFields(components, remap);
  // A pool adds its own component to what it makes.
  BuildAccess::ReserveComponents(&root, root.Components().size() + 1);
}

}  // namespace borvak
