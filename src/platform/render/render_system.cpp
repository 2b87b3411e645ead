/*
 * Gathers one frame's draw requests and hands them to the Renderer. Sprite renderers add and
 * remove themselves through OnEnable and OnDisable, in a list kept sorted by serial. RenderFrame
 * turns that list into world draws, appends the world builders' requests, then collects the
 * camera's effects and the interface draws. The lists live in one shared State and are cleared and
 * refilled each frame. The rest implements SpriteRenderer: its serials, bounds and visibility
 * test.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <vector>

#include "platform/entity.h"
#include "platform/gfx/post_effect_chain.h"
#include "platform/gfx/renderer.h"
#include "platform/render/camera.h"
#include "platform/render/image_effect.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"

namespace borvak {

namespace {
struct State {
  std::vector<SpriteRenderer*> renderers;  // by serial: creation order
  std::function<void(DrawList&)> ui;
  std::vector<std::function<void(DrawList&)>> world;
  DrawList worldList, uiList;
  PostEffectChain effects;
  std::vector<ImageEffect*> effectComponents;
};
State& S() {
  static State s = [] {
    State fresh;
    // A busy level's requests, so that a denser wave does not grow the lists mid-play.
    fresh.worldList.Reserve(512);
    fresh.uiList.Reserve(256);
    fresh.renderers.reserve(2048);
    fresh.effectComponents.reserve(16);
    fresh.effects.Reserve(16, static_cast<std::size_t>(Renderer::DEFAULT_WIDTH) * Renderer::DEFAULT_HEIGHT);
    return fresh;
  }();
  return s;
}
}  // namespace

void RenderSystem::Register(SpriteRenderer* r) {
  auto& v = S().renderers;
  // The binary search relies on the list being sorted by serial. With serials 3, 7 and 9 present,
  // 5 goes in before 7, so a renderer enabled again regains its old place; one already listed is
  // not added twice.
  auto it = std::lower_bound(v.begin(), v.end(), r, [](const SpriteRenderer* a, const SpriteRenderer* b) {
    return a->Serial() < b->Serial();
  });
  if (it == v.end() || *it != r) v.insert(it, r);
}

// Removing a renderer that is not listed does nothing, so OnDisable and the destructor can both
// call this.
void RenderSystem::Unregister(SpriteRenderer* r) { std::erase(S().renderers, r); }

void RenderSystem::SetUiBuilder(std::function<void(DrawList&)> build) { S().ui = std::move(build); }
void RenderSystem::AddWorldBuilder(std::function<void(DrawList&)> build) { S().world.push_back(std::move(build)); }
void RenderSystem::ClearBuilders() {
  S().ui = nullptr;
  S().world.clear();
}

void RenderSystem::RenderFrame() {
  if (!Screen::DrawingEnabled()) return;
  State& s = S();
  Renderer& renderer = Screen::GetRenderer();
  Camera* camera = Camera::Main();
  // Without a camera the frame is still drawn, centred on the world origin with size 10.
  OrthoView view = camera ? camera->View() : renderer.MakeView({0, 0}, 10);

  s.worldList.Clear();
  const Material* replacement = camera ? camera->ReplacementMaterial() : nullptr;
  for (SpriteRenderer* r : s.renderers) {
    if (!r->sprite || !r->IsActiveAndEnabled()) continue;
    const Transform& tr = r->GetTransform();
    const Vec3 p = tr.Position();
    const Vec3 scale = tr.LossyScale();
    SpriteDraw d;
    d.sprite = r->sprite.Get();
    d.position = {p.x, p.y};
    d.scale = {scale.x * (r->flipX ? -1.0f : 1.0f), scale.y * (r->flipY ? -1.0f : 1.0f)};
    d.rotation = tr.Rotation();
    d.tint = r->color;
    d.order = r->sortingOrder;
    // The sprite's own material wins over the camera's replacement; with neither, this stays null.
    d.material = r->material ? r->material : replacement;
    s.worldList.Add(d);
  }
  for (auto& build : s.world) build(s.worldList);

  // Cleared outside the camera check, so that a frame without a camera does not keep the previous
  // frame's effects.
  s.effects.Clear();
  if (camera) {
    s.effectComponents.clear();
    camera->GetEntity()->GetComponents(s.effectComponents);
    for (ImageEffect* e : s.effectComponents)
      if (e->IsActiveAndEnabled()) s.effects.Add(e->EffectMaterial());
  }

  s.uiList.Clear();
  if (s.ui) s.ui(s.uiList);
  static const std::vector<Overlay> noOverlays;
  renderer.RenderFrame(view, s.worldList, &s.effects, &s.uiList, noOverlays);
}

// ---- SpriteRenderer ---------------------------------------------------------------------------------

namespace {
std::uint32_t g_nextRendererSerial = 1;
}

SpriteRenderer::SpriteRenderer() : _serial(g_nextRendererSerial++) {}
// Takes a new serial without re-sorting the list, so the order Register searches by holds only if
// this runs while the renderer is unregistered.
void SpriteRenderer::Renumber() { _serial = g_nextRendererSerial++; }
SpriteRenderer::~SpriteRenderer() { RenderSystem::Unregister(this); }

void SpriteRenderer::OnEnable() { RenderSystem::Register(this); }
void SpriteRenderer::OnDisable() { RenderSystem::Unregister(this); }

Vec2 SpriteRenderer::SpriteSize() const { return sprite ? sprite->WorldSize() : Vec2{0, 0}; }

Bounds SpriteRenderer::WorldBounds() const {
  const Transform& tr = GetTransform();
  const Vec3 p = tr.Position();
  if (!sprite) return {{p.x, p.y}, {p.x, p.y}};
  const Vec3 s = tr.LossyScale();
  const Vec2 size = sprite->WorldSize();
  const Vec2 pivot = sprite->Pivot();
  // Absolute scale keeps min below max for mirrored sprites: width 2 at scale -3 gives w = 6, and
  // with p.x = 10 and pivot 0.5 the box runs from 7 to 13.
  const float w = size.x * std::abs(s.x), h = size.y * std::abs(s.y);
  const float left = p.x - pivot.x * w, bottom = p.y - pivot.y * h;
  return {{left, bottom}, {left + w, bottom + h}};
}

bool SpriteRenderer::IsVisible() const {
  const Camera* cam = Camera::Main();
  if (!cam || !sprite || !IsActiveAndEnabled()) return false;
  const Rect v = cam->View().VisibleWorld();
  const Bounds b = WorldBounds();
  // Overlap test on both axes; boxes that merely touch the view's edge count as visible.
  return b.max.x >= v.x && b.min.x <= v.x + v.w && b.max.y >= v.y && b.min.y <= v.y + v.h;
}

}  // namespace borvak
