#include "engine/message_box.h"

#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

struct State {
  MessageBox::Handler handler;
  std::vector<MessageBox::Shown> shown;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void MessageBox::show(const std::string& title, const std::string& text) {
  State& s = state();
  if (s.handler) {
    s.handler(title, text);
    return;
  }
  log("message box: %s: %s", title.c_str(), text.c_str());
  s.shown.push_back(Shown{title, text});
}

void MessageBox::setHandler(Handler handler) { state().handler = std::move(handler); }

const std::vector<MessageBox::Shown>& MessageBox::shown() { return state().shown; }

void MessageBox::reset() {
  state().handler = nullptr;
  state().shown.clear();
}

}  // namespace engine
