/*
 * Looks a texture up by name and, on a miss, resolves the path, asks the backend for the image
 * size and stores the result.
 */
#include "engine/texture.h"

#include "engine/backend.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine {

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

TexturePtr TextureCache::get(const std::string& fileName) {
  auto it = textures_.find(fileName);
  if (it != textures_.end()) return it->second;

  std::string path = FileUtils::instance().fullPathForResource(fileName);
  std::optional<Size> size;
  if (!path.empty() && backend().images) size = backend().images->imageSize(path);
  TexturePtr texture;
  if (size && size->width > 0 && size->height > 0) {
    texture = std::make_shared<Texture>(fileName, path, *size, false);
  } else {
    log("image not found or unreadable: %s", fileName.c_str());
    texture = std::make_shared<Texture>(fileName, std::string(), kPlaceholderSize, true);
  }
  // Placeholders are cached too, so a file that appears later is not noticed until clear().
  textures_.emplace(fileName, texture);
  return texture;
}

// Textures still held elsewhere outlive this through their shared pointers.
void TextureCache::clear() { textures_.clear(); }

}  // namespace engine
