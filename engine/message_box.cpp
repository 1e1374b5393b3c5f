/*
 * Sends each message box either to an installed handler or to the default path, which logs and
 * records it; one slot shared by the process holds both the handler and the records.
 */
#include "engine/message_box.h"

#include <utility>

#include "engine/handler_slot.h"
#include "engine/log.h"

namespace engine {
namespace {

HandlerSlot<MessageBox::Handler, MessageBox::Shown>& slot() {
  static HandlerSlot<MessageBox::Handler, MessageBox::Shown> s;
  return s;
}

}  // namespace

void MessageBox::show(const std::string& title, const std::string& text) {
  // An installed handler takes over completely: nothing is logged or recorded here.
  if (slot().handler) return slot().handler(title, text);
  log("message box: %s: %s", title.c_str(), text.c_str());
  slot().records.push_back(Shown{title, text});
}

void MessageBox::setHandler(Handler handler) { slot().set(std::move(handler)); }
const std::vector<MessageBox::Shown>& MessageBox::shown() { return slot().records; }
void MessageBox::reset() { slot().reset(); }

}  // namespace engine
