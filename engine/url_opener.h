#pragma once

// Opens a link (store page, maker's page, mail) and answers whether it did. The desktop host
// sets a handler that starts the system's opener; the default handler logs and records the link
// and answers true, which is what headless runs and tests see.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
 public:
  using Handler = std::function<bool(const std::string& url)>;

  static bool open(const std::string& url);

  // Replaces the default handler (an empty handler restores it).
  static void setHandler(Handler handler);
  // What the default handler was asked to open, in order.
  static const std::vector<std::string>& opened();
  // The default handler again, with an empty record.
  static void reset();
};

}  // namespace engine
