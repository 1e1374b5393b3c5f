#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The application's folders: a read-only resource folder (images, sounds, fonts, particle
// descriptions, save-file templates, looked up by bare name) and a writable folder.
class FileUtils {
 public:
  static FileUtils& instance();

  // The writable folder, always ending in '/'. Created when it is set.
  const std::string& writablePath() const { return writablePath_; }
  bool setWritablePath(std::string path);

  const std::string& resourceRoot() const { return resourceRoot_; }
  void setResourceRoot(std::string path);

  // Full path of a resource given by its bare name, or "" when there is no such resource.
  std::string fullPathForResource(std::string_view name) const;

  static bool isFileExist(const std::string& path);
  // Removes a file; false when it was not there or could not be removed.
  static bool removeFile(const std::string& path);

  static std::optional<std::string> readFile(const std::string& path);
  // Replaces the file atomically: a temporary file in the same folder is written, flushed,
  // synced and renamed over the target. On failure the old file is left whole and the failure
  // is logged.
  static bool writeFileAtomic(const std::string& path, std::string_view data);

  // The same, for data produced chunk by chunk (a large file need not be held whole): the
  // producer hands each chunk to the sink, which answers false once writing has failed; the
  // producer returns false to give up. The file is replaced only when every chunk was written.
  using ChunkSink = std::function<bool(std::string_view chunk)>;
  using Producer = std::function<bool(const ChunkSink& sink)>;
  static bool writeFileAtomic(const std::string& path, const Producer& produce);

 private:
  std::string writablePath_;
  std::string resourceRoot_;
};

}  // namespace engine
