#pragma once
// Private to engine/physics: a hashed uniform grid over the ground plane (x, z) holding the
// character controllers by the cell of their centre. Moving an entry is O(1) (swap-remove from one
// bucket, append to another); buckets keep their capacity, so nothing allocates once warm.
// A query visits only the cells around a circle and returns the entries of exactly those cells.

#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {

class UnitGrid {
public:
    struct Cell {
        int x = 0, z = 0;
    };

    explicit UnitGrid(float cellSize = 1.0f, int bucketCount = 4096);

    float CellSize() const { return cellSize_; }
    Cell CellOf(float x, float z) const {
        return {static_cast<int>(std::floor(x * inverse_)), static_cast<int>(std::floor(z * inverse_))};
    }
    // Entry `id` (a small dense number) goes into `cell`.
    void Insert(int id, Cell cell);
    void Remove(int id);
    void Move(int id, Cell cell);
    // Calls visit(id) for every entry whose cell overlaps the rectangle [x0, x1] x [z0, z1].
    template <class F> void QueryRect(float x0, float z0, float x1, float z1, F&& visit) const {
        const Cell lo = CellOf(x0, z0);
        const Cell hi = CellOf(x1, z1);
        for (int cz = lo.z; cz <= hi.z; ++cz)
            for (int cx = lo.x; cx <= hi.x; ++cx) {
                const std::vector<int>& bucket = buckets_[Bucket(cx, cz)];
                for (int id : bucket) {
                    const Entry& e = entries_[static_cast<size_t>(id)];
                    if (e.cell.x == cx && e.cell.z == cz) visit(id);
                }
            }
    }
    template <class F> void Query(float x, float z, float r, F&& visit) const {
        QueryRect(x - r, z - r, x + r, z + r, visit);
    }
    bool Contains(int id) const {
        return id >= 0 && static_cast<size_t>(id) < entries_.size() && entries_[static_cast<size_t>(id)].bucket >= 0;
    }

private:
    struct Entry {
        Cell cell;
        int bucket = -1;
        int index = -1;
    };
    size_t Bucket(int cx, int cz) const {
        const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
        return h & mask_;
    }

    float cellSize_;
    float inverse_;
    uint32_t mask_;
    std::vector<std::vector<int>> buckets_;
    std::vector<Entry> entries_;  // by id
};

}  // namespace eng
