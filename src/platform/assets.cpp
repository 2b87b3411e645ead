#include "platform/assets.h"

namespace borvak {

namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = BORVAK_ASSET_DIR;
  return root;
}
using AssetCache = std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>;
AssetCache& Cache() {
  // Never destroyed: a template holds built entities and components, whose destructors reach other services
  // that may already be gone when the program ends.
  static AssetCache* cache = new AssetCache;
  return *cache;
}
}  // namespace

const std::filesystem::path& Assets::Root() { return RootPath(); }
void Assets::SetRoot(std::filesystem::path root) {
  RootPath() = std::move(root);
  ClearCache();
}

std::map<std::type_index, Assets::AnyLoader>& Assets::Kinds() {
  static std::map<std::type_index, AnyLoader> kinds;
  return kinds;
}

void Assets::ClearCache() { Cache().clear(); }

std::shared_ptr<const void> Assets::LoadAny(std::type_index kind, std::string_view name, std::string& error) {
  auto key = std::make_pair(kind, std::string(name));
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto loader = Kinds().find(kind);
  if (loader == Kinds().end()) {
    error = "no loader for this kind of asset ('" + std::string(name) + "')";
    return nullptr;
  }
  auto asset = loader->second(name, error);
  if (asset) cache.emplace(std::move(key), asset);
  return asset;
}

}  // namespace borvak
