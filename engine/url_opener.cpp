/*
 * Passes a link to the installed handler and returns its answer, or logs and records it when there
 * is none. Handler and record share one static slot, created on first use.
 */
#include "engine/url_opener.h"

#include <utility>

#include "engine/handler_slot.h"
#include "engine/log.h"

namespace engine {
namespace {

HandlerSlot<UrlOpener::Handler, std::string>& slot() {
  static HandlerSlot<UrlOpener::Handler, std::string> s;
  return s;
}

}  // namespace

bool UrlOpener::open(const std::string& url) {
  if (slot().handler) return slot().handler(url);
  log("open link: %s", url.c_str());
  slot().records.push_back(url);
  return true;
}

void UrlOpener::setHandler(Handler handler) { slot().set(std::move(handler)); }
const std::vector<std::string>& UrlOpener::opened() { return slot().records; }
void UrlOpener::reset() { slot().reset(); }

}  // namespace engine
