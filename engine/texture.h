#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/geometry.h"

namespace engine {

// An image known by its bare file name. The size comes from the image itself (through the
// backend's image-size source); a missing or unreadable image becomes a placeholder, which the
// renderer draws as a plainly visible box, so a sprite is never null.
class Texture {
 public:
  Texture(std::string name, std::string path, Size size, bool placeholder)
      : name_(std::move(name)), path_(std::move(path)), size_(size), placeholder_(placeholder) {}

  const std::string& name() const { return name_; }
  // Full path of the image file, "" for a placeholder.
  const std::string& path() const { return path_; }
  Size size() const { return size_; }
  bool isPlaceholder() const { return placeholder_; }

  // Room for the backend's own texture object (loaded lazily on first draw, freed with the
  // texture). The engine never looks inside.
  mutable std::shared_ptr<void> backendData;

 private:
  std::string name_;
  std::string path_;
  Size size_;
  bool placeholder_;
};

using TexturePtr = std::shared_ptr<const Texture>;

inline constexpr Size kPlaceholderSize{64, 64};

// Textures cached by file name and created on first use.
class TextureCache {
 public:
  static TextureCache& instance();
  // Never null: a missing image gives a placeholder (logged once per name).
  TexturePtr get(const std::string& fileName);
  void clear();

 private:
  std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace engine
