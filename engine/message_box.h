#pragma once

// A message box (title and text) that does not wait for the player. The desktop shows it; the
// default handler logs and records it, which is what headless runs and tests see.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class MessageBox {
 public:
  struct Shown {
    std::string title;
    std::string text;
  };
  using Handler = std::function<void(const std::string& title, const std::string& text)>;

  static void show(const std::string& title, const std::string& text);

  // Replaces the default handler (an empty handler restores it).
  static void setHandler(Handler handler);
  // What the default handler showed, in order.
  static const std::vector<Shown>& shown();
  // The default handler again, with an empty record.
  static void reset();
};

}  // namespace engine
