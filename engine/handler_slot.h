#pragma once

// A service whose behaviour a backend or a test may replace: the handler set from outside
// (empty: the service's default), and what the default recorded.

#include <utility>
#include <vector>

namespace engine {

template <typename Handler, typename Record>
struct HandlerSlot {
  Handler handler;
  std::vector<Record> records;

  void set(Handler h) { handler = std::move(h); }
  void reset() {
    handler = nullptr;
    records.clear();
  }
};

}  // namespace engine
