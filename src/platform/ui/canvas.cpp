/*
 * Keeps enabled canvases registered with the UI layer, numbers them from a rising counter and fits
 * a root canvas's entity to the screen.
 */
#include "platform/ui/canvas.h"

#include "platform/entity.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/ui/ui_layer.h"

namespace borvak {

namespace {
std::uint32_t g_nextCanvasSerial = 1;
}

Canvas::Canvas() : _serial(g_nextCanvasSerial++) {}
void Canvas::Renumber() { _serial = g_nextCanvasSerial++; }

bool Canvas::IsRoot() const {
  for (const Entity* p = GetEntity() ? GetEntity()->Parent() : nullptr; p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::FitToScreen() {
  Transform& t = GetTransform();
  const Entity* parent = GetEntity()->Parent();
  const Vec3 ps = parent ? parent->transform.LossyScale() : Vec3{1, 1, 1};
  // Undoes the parent's scale, so that one local unit stays one pixel: under a parent scaled by 2
  // the local scale is 0.5. A parent scale of 0 has no inverse, so 1 is used.
  t.SetLocalScale({ps.x != 0 ? 1 / ps.x : 1, ps.y != 0 ? 1 / ps.y : 1, 1});
  t.SetRotation(0);
  t.SetPosition({Screen::Width() * 0.5f, Screen::Height() * 0.5f, t.Position().z});
}

void Canvas::OnEnable() {
  UiLayer::AddCanvas(this);
  // Set again each time: the runner clears the builders when it starts a run.
  RenderSystem::SetUiBuilder(&UiLayer::Build);
}
void Canvas::OnDisable() { UiLayer::RemoveCanvas(this); }

}  // namespace borvak
