#pragma once

// A game's undo history: element k is the table after k moves. It reads like the vector of
// snapshots it wraps, and counts every change to its length or content as a whole (append,
// removal, truncation, load), so a save can tell "undo, then a different move" from "no move"
// although both end on the same move count.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace app {

template <class Snapshot>
class History {
 public:
  using value_type = Snapshot;
  using size_type = size_t;
  using const_iterator = typename std::vector<Snapshot>::const_iterator;

  size_t size() const noexcept { return items_.size(); }
  bool empty() const noexcept { return items_.empty(); }

  // Element access. Editing an element in place is not counted as a change: the tables append
  // a new snapshot for every move instead.
  const Snapshot& operator[](size_t k) const { return items_[k]; }
  Snapshot& operator[](size_t k) { return items_[k]; }
  const Snapshot& at(size_t k) const { return items_.at(k); }
  const Snapshot& front() const { return items_.front(); }
  const Snapshot& back() const { return items_.back(); }
  Snapshot& back() { return items_.back(); }
  const_iterator begin() const noexcept { return items_.begin(); }
  const_iterator end() const noexcept { return items_.end(); }
  const std::vector<Snapshot>& elements() const noexcept { return items_; }

  void push_back(const Snapshot& s) {
    items_.push_back(s);
    ++changes_;
  }
  void push_back(Snapshot&& s) {
    items_.push_back(std::move(s));
    ++changes_;
  }
  void pop_back() {
    if (items_.empty()) return;
    items_.pop_back();
    ++changes_;
  }
  void clear() {
    items_.clear();
    ++changes_;
  }
  // Keeps the first n elements (nothing happens when there are no more than n).
  void truncate(size_t n) {
    if (n >= items_.size()) return;
    items_.resize(n);
    ++changes_;
  }
  // Replaces the whole history, as a load from the save file does.
  void load(std::vector<Snapshot> items) {
    items_ = std::move(items);
    ++changes_;
  }

  // Changes so far; the save store records the count it wrote, and the loading screen saves
  // again when it has moved on since.
  uint64_t changeCount() const noexcept { return changes_; }
  uint64_t savedChangeCount() const noexcept { return saved_; }
  bool changedSinceSave() const noexcept { return changes_ != saved_; }
  void recordSaved() noexcept { saved_ = changes_; }

 private:
  std::vector<Snapshot> items_;
  uint64_t changes_ = 0;
  uint64_t saved_ = 0;
};

}  // namespace app
