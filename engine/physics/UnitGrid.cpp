/*
 * Keeps each entry in the doubly linked list of the bucket its cell hashes to, with ids as links
 * and -1 as the end. Link and Unlink do all the list work; Insert, Remove and Move decide when
 * they run.
 */
#include "engine/physics/UnitGrid.h"

namespace eng {

UnitGrid::UnitGrid(float cellSize, int bucketCount) : cellSize_(cellSize), inverse_(1.0f / cellSize) {
    // Rounds up to a power of two so that a mask can pick the bucket: 1000 gives 1024 buckets and
    // mask 1023.
    uint32_t n = 1;
    while (n < static_cast<uint32_t>(bucketCount)) n <<= 1;
    mask_ = n - 1;
    heads_.assign(n, -1);
}

void UnitGrid::Link(int id, Entry& e) {
    e.cell = CellOf(e.x, e.z);
    e.bucket = static_cast<int>(Bucket(e.cell.x, e.cell.z));
    int& head = heads_[static_cast<size_t>(e.bucket)];
    e.prev = -1;
    e.next = head;
    if (head >= 0) entries_[static_cast<size_t>(head)].prev = id;
    head = id;
}

void UnitGrid::Unlink(Entry& e) {
    if (e.prev >= 0)
        entries_[static_cast<size_t>(e.prev)].next = e.next;
    else
        heads_[static_cast<size_t>(e.bucket)] = e.next;
    if (e.next >= 0) entries_[static_cast<size_t>(e.next)].prev = e.prev;
    e.bucket = -1;
    e.prev = e.next = -1;
}

void UnitGrid::Insert(int id, float x, float z) {
    if (static_cast<size_t>(id) >= entries_.size()) entries_.resize(static_cast<size_t>(id) + 1);
    Entry& e = entries_[static_cast<size_t>(id)];
    // An id already present leaves its old list first, or that list would run on into the new one.
    if (e.bucket >= 0) Unlink(e);
    e.x = x;
    e.z = z;
    Link(id, e);
}

void UnitGrid::Remove(int id) {
    if (Contains(id)) Unlink(entries_[static_cast<size_t>(id)]);
}

void UnitGrid::Move(int id, float x, float z) {
    if (!Contains(id)) {
        Insert(id, x, z);
        return;
    }
    Entry& e = entries_[static_cast<size_t>(id)];
    // Stored even when the cell stays the same, since queries hand out these coordinates.
    e.x = x;
    e.z = z;
    const Cell cell = CellOf(x, z);
    if (cell.x == e.cell.x && cell.z == e.cell.z) return;
    if (static_cast<int>(Bucket(cell.x, cell.z)) == e.bucket) {
        e.cell = cell;  // same bucket, other cell: only the label changes
        return;
    }
    Unlink(e);
    Link(id, e);
}

}  // namespace eng
