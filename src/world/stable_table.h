// Storage for a table whose records other code holds references to while it grows and shrinks.
#pragma once
#include <cassert>
#include <cstddef>
#include <vector>

// A table of records that never move while the game runs. Its storage is taken for the table's
// largest size up front, so a resize within that size only adds or drops records at the end: a
// reference to a record stays valid across any growth in the middle of a frame. A copy takes its
// own storage of the same capacity, so a copied game keeps the promise too.
template <typename Record, size_t Capacity>
class StableTable {
 public:
  using value_type = Record;
  using iterator = typename std::vector<Record>::iterator;
  using const_iterator = typename std::vector<Record>::const_iterator;

  StableTable() { records_.reserve(Capacity); }
  StableTable(const StableTable& other) {
    records_.reserve(Capacity);
    records_.assign(other.records_.begin(), other.records_.end());
  }
  StableTable& operator=(const StableTable& other) {
    // Within the capacity, assign copies into the storage it has.
    if (this != &other) records_.assign(other.records_.begin(), other.records_.end());
    return *this;
  }
  // Moving hands the storage over whole, records and capacity alike.
  StableTable(StableTable&& other) noexcept = default;
  StableTable& operator=(StableTable&& other) noexcept = default;

  static constexpr size_t capacity() { return Capacity; }
  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }

  // Sizes beyond the capacity would move every record; they are a caller's fault and clamped.
  void resize(size_t count) {
    assert(count <= Capacity);
    records_.resize(count <= Capacity ? count : Capacity);
  }
  void assign(size_t count, const Record& record) {
    assert(count <= Capacity);
    records_.assign(count <= Capacity ? count : Capacity, record);
  }

  Record& operator[](size_t index) { return records_[index]; }
  const Record& operator[](size_t index) const { return records_[index]; }
  Record* data() { return records_.data(); }
  const Record* data() const { return records_.data(); }

  iterator begin() { return records_.begin(); }
  iterator end() { return records_.end(); }
  const_iterator begin() const { return records_.begin(); }
  const_iterator end() const { return records_.end(); }

 private:
  std::vector<Record> records_;
};
