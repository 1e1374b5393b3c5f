#include "engine/url_opener.h"

#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

struct State {
  UrlOpener::Handler handler;
  std::vector<std::string> opened;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

bool UrlOpener::open(const std::string& url) {
  State& s = state();
  if (s.handler) return s.handler(url);
  log("open link: %s", url.c_str());
  s.opened.push_back(url);
  return true;
}

void UrlOpener::setHandler(Handler handler) { state().handler = std::move(handler); }

const std::vector<std::string>& UrlOpener::opened() { return state().opened; }

void UrlOpener::reset() {
  state().handler = nullptr;
  state().opened.clear();
}

}  // namespace engine
