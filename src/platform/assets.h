#pragma once
// Assets (entity templates, sprites, animation controllers, sounds, text) are loaded once by name and shared.
// Each kind registers a loader; a field of type AssetRef<T> in scene data names an asset of kind T.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace borvak {

template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  AssetRef(std::string name, std::shared_ptr<const T> asset) : _name(std::move(name)), _asset(std::move(asset)) {}
  const T* Get() const { return _asset.get(); }
  const T* operator->() const { return _asset.get(); }
  const T& operator*() const { return *_asset; }
  explicit operator bool() const { return _asset != nullptr; }
  const std::string& Name() const { return _name; }
  const std::shared_ptr<const T>& Shared() const { return _asset; }
  // Room for a name this long, so that taking a reference with one allocates nothing.
  void ReserveName(std::size_t length) { _name.reserve(length); }

 private:
  std::string _name;
  std::shared_ptr<const T> _asset;
};

class Assets {
 public:
  // Folder holding scenes/, templates/, sprites/, ...; settable for tests and by the command line.
  static const std::filesystem::path& Root();
  static void SetRoot(std::filesystem::path root);

  template <class T>
  using Loader = std::function<std::shared_ptr<const T>(std::string_view name, std::string& error)>;

  template <class T>
  static void RegisterKind(Loader<T> loader) {
    Kinds()[typeid(T)] = [loader](std::string_view name, std::string& error) -> std::shared_ptr<const void> {
      return loader(name, error);
    };
  }
  template <class T>
  static std::shared_ptr<const T> Load(std::string_view name, std::string& error) {
    return std::static_pointer_cast<const T>(LoadAny(typeid(T), name, error));
  }
  static void ClearCache();

 private:
  using AnyLoader = std::function<std::shared_ptr<const void>(std::string_view, std::string&)>;
  static std::map<std::type_index, AnyLoader>& Kinds();
  static std::shared_ptr<const void> LoadAny(std::type_index kind, std::string_view name, std::string& error);
};

}  // namespace borvak
