/*
 * Supplies the loaders that turn an asset name into a shared const object, and registers them with
 * Assets by type, together with the fields of three components. File-backed loaders look in a
 * fixed folder under Assets::Root(). All follow one contract: success returns the object, failure
 * returns null with the reason in error. Some load another kind through Assets, as textures and
 * controllers do with sprites and materials do with images, so those kinds must be registered
 * before such an asset is loaded.
 */
#include "platform/render/presentation.h"

#include <filesystem>

#include "platform/anim/anim_controller_loader.h"
#include "platform/assets.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/entity_template.h"
#include "platform/file_reader.h"
#include "platform/gfx/material_loader.h"
#include "platform/gfx/png_file.h"
#include "platform/gfx/sprite_loader.h"
#include "platform/registry.h"
#include "platform/render/camera.h"
#include "platform/render/image_effect.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text_asset.h"

namespace borvak {

namespace {
namespace fs = std::filesystem;

// A .sprite file takes precedence over a .png of the same name. If it fails to load, its error is
// returned and the .png is not tried.
std::shared_ptr<const Sprite> LoadSpriteAsset(std::string_view name, std::string& error) {
  const fs::path dir = Assets::Root() / "sprites";
  const fs::path text = dir / (std::string(name) + ".sprite");
  const fs::path png = dir / (std::string(name) + ".png");
  if (!fs::exists(text) && !fs::exists(png)) {
    error = "no sprite '" + std::string(name) + "' (looked for " + text.string() + " and .png)";
    return nullptr;
  }
  if (fs::exists(text)) {
    auto r = SpriteLoader::LoadFile(text.string());
    if (!r.ok) error = r.error;
    if (!r.ok) return nullptr;
    return std::make_shared<const Sprite>(std::move(r.sprite));
  }
  auto img = PngFile::Load(png.string());
  if (!img.ok) {
    error = img.error;
    return nullptr;
  }
  // A bare .png gets a centred pivot and the default pixels per unit; the pivot of 0.5, 0.5 puts
  // the entity's position at the middle of the image.
  return std::make_shared<const Sprite>(std::move(img.image), Vec2{0.5f, 0.5f}, Sprite::DEFAULT_PIXELS_PER_UNIT,
                                        std::string(name));
}

std::shared_ptr<const Image> LoadTextureAsset(std::string_view name, std::string& error) {
  const fs::path png = Assets::Root() / "textures" / (std::string(name) + ".png");
  // A .png that exists but cannot be loaded ends here with its own error; the sprite is tried only
  // when there is no .png.
  if (fs::exists(png)) {
    auto img = PngFile::Load(png.string());
    if (!img.ok) {
      error = img.error;
      return nullptr;
    }
    return std::make_shared<const Image>(std::move(img.image));
  }
  // A sprite serves as a texture too.
  std::string spriteError;
  if (auto sprite = Assets::Load<Sprite>(name, spriteError)) return std::make_shared<const Image>(sprite->Pixels());
  error = "no texture '" + std::string(name) + "' (looked for " + png.string() + " and a sprite of that name)";
  return nullptr;
}

std::shared_ptr<const AnimController> LoadControllerAsset(std::string_view name, std::string& error) {
  const fs::path file = Assets::Root() / "animations" / (std::string(name) + ".json");
  AnimLoadOptions options;
  // Tells the loader only whether each named sprite loads: -1 for one that does, nullopt for one
  // that does not. The reason for a failure is dropped.
  options.resolveSprite = [](std::string_view sprite) -> std::optional<int> {
    std::string ignored;
    return Assets::Load<Sprite>(sprite, ignored) ? std::optional<int>(-1) : std::nullopt;
  };
  auto r = AnimControllerLoader::LoadFile(file.string(), options);
  if (!r.ok) error = r.error;
  return r.ok ? r.controller : nullptr;
}

std::shared_ptr<const AudioClip> LoadClipAsset(std::string_view name, std::string& error) {
  auto r = AudioClipLoader::LoadNamed(Assets::Root() / "sounds", name);
  if (!r.ok) error = r.error;
  return r.ok ? r.clip : nullptr;
}

// A render texture is made on first mention; every field naming it shares the one texture.
std::shared_ptr<const RenderTexture> LoadRenderTexture(std::string_view name, std::string& error) {
  // No file backs a render texture, so any name but an empty one succeeds, a misspelt one
  // included.
  if (name.empty()) {
    error = "a render texture needs a name";
    return nullptr;
  }
  return std::make_shared<const RenderTexture>(std::string(name));
}

std::shared_ptr<const Material> LoadMaterialAsset(std::string_view name, std::string& error) {
  const fs::path file = Assets::Root() / "materials" / (std::string(name) + ".json");
  if (!fs::exists(file)) {
    error = "no material '" + std::string(name) + "' (looked for " + file.string() + ")";
    return nullptr;
  }
  nlohmann::json root;
  if (!ReadJsonFile(file.string(), root, error)) return nullptr;
  // Textures named by the material go through Assets::Load, so each may come from the textures
  // folder or from a sprite.
  auto r = MaterialLoader::Parse(root, file.string(), [](std::string_view texture, std::string& why) {
    return Assets::Load<Image>(texture, why);
  });
  if (!r.ok) {
    error = r.error;
    return nullptr;
  }
  return std::make_shared<const Material>(std::move(r.material));
}

std::shared_ptr<const TextAsset> LoadTextAsset(std::string_view name, std::string& error) {
  // Built non-const so that its fields can be filled in; returning it converts to a pointer to
  // const, through which holders can only read.
  auto asset = std::make_shared<TextAsset>();
  asset->name = std::string(name);
  asset->file = (Assets::Root() / "text" / (asset->name + ".txt")).string();
  TextFileResult file = ReadTextFile(asset->file);
  if (!file.ok) {
    error = file.error;
    return nullptr;
  }
  asset->text = std::move(file.text);
  return asset;
}
}  // namespace

// Must run before the first load of these kinds. The quoted names are separate from the C++
// identifiers, so renaming a member does not require changing them.
void RegisterPresentation() {
  Assets::RegisterKind<Sprite>(LoadSpriteAsset);
  Assets::RegisterKind<Image>(LoadTextureAsset);
  Assets::RegisterKind<AnimController>(LoadControllerAsset);
  Assets::RegisterKind<AudioClip>(LoadClipAsset);
  Assets::RegisterKind<TextAsset>(LoadTextAsset);
  Assets::RegisterKind<RenderTexture>(LoadRenderTexture);
  Assets::RegisterKind<Material>(LoadMaterialAsset);

  Registry& r = Registry::Get();
  r.Component<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor);
  r.Component<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder);
  r.Component<ImageEffect>("ImageEffect").Field("shader", &ImageEffect::shader);
}

}  // namespace borvak
