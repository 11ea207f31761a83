#include "engine/physics/UnitGrid.h"

namespace eng {

UnitGrid::UnitGrid(float cellSize, int bucketCount) : cellSize_(cellSize), inverse_(1.0f / cellSize) {
    uint32_t n = 1;
    while (n < static_cast<uint32_t>(bucketCount)) n <<= 1;
    mask_ = n - 1;
    buckets_.resize(n);
}

void UnitGrid::Insert(int id, Cell cell) {
    if (static_cast<size_t>(id) >= entries_.size()) entries_.resize(static_cast<size_t>(id) + 1);
    Entry& e = entries_[static_cast<size_t>(id)];
    e.cell = cell;
    e.bucket = static_cast<int>(Bucket(cell.x, cell.z));
    std::vector<int>& bucket = buckets_[static_cast<size_t>(e.bucket)];
    e.index = static_cast<int>(bucket.size());
    bucket.push_back(id);
}

void UnitGrid::Remove(int id) {
    if (!Contains(id)) return;
    Entry& e = entries_[static_cast<size_t>(id)];
    std::vector<int>& bucket = buckets_[static_cast<size_t>(e.bucket)];
    const int last = bucket.back();
    bucket[static_cast<size_t>(e.index)] = last;
    entries_[static_cast<size_t>(last)].index = e.index;
    bucket.pop_back();
    e.bucket = -1;
    e.index = -1;
}

void UnitGrid::Move(int id, Cell cell) {
    if (!Contains(id)) {
        Insert(id, cell);
        return;
    }
    Entry& e = entries_[static_cast<size_t>(id)];
    if (e.bucket >= 0 && e.cell.x == cell.x && e.cell.z == cell.z) return;
    const size_t newBucket = Bucket(cell.x, cell.z);
    if (e.bucket == static_cast<int>(newBucket)) {
        e.cell = cell;  // same bucket, other cell: only the label changes
        return;
    }
    Remove(id);
    Insert(id, cell);
}

}  // namespace eng
