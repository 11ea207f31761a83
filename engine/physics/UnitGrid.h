#pragma once
// Private to engine/physics: a hashed uniform grid over the ground plane (x, z) holding the
// character controllers by the cell of their centre. Each bucket is an intrusive list threaded
// through one array indexed by entry id, so moving an entry is O(1) and nothing allocates once the
// array has grown to the number of units, however the crowd bunches up.
// A query visits only the cells around a rectangle and returns the entries of exactly those cells.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class UnitGrid {
public:
    struct Cell {
        int x = 0, z = 0;
    };

    explicit UnitGrid(float cellSize = 1.0f, int bucketCount = 2048);

    float CellSize() const { return cellSize_; }
    Cell CellOf(float x, float z) const {
        return {static_cast<int>(std::floor(x * inverse_)), static_cast<int>(std::floor(z * inverse_))};
    }
    // Entry `id` (a small dense number) at ground position (x, z) goes into the cell there.
    void Insert(int id, float x, float z);
    // Room for entries 0 to count - 1, so that inserting them does not allocate.
    void Reserve(size_t count) { entries_.reserve(count); }
    void Remove(int id);
    void Move(int id, float x, float z);
    bool Contains(int id) const {
        return id >= 0 && static_cast<size_t>(id) < entries_.size() &&
               entries_[static_cast<size_t>(id)].bucket >= 0;
    }

    // Calls visit(id, x, z) for every entry whose cell overlaps the rectangle [x0, x1] x [z0, z1].
    template <class F>
    void QueryRect(float x0, float z0, float x1, float z1, F&& visit) const {
        const Cell lo = CellOf(x0, z0);
        const Cell hi = CellOf(x1, z1);
        for (int cz = lo.z; cz <= hi.z; ++cz)
            for (int cx = lo.x; cx <= hi.x; ++cx)
                for (int id = heads_[Bucket(cx, cz)]; id >= 0;) {
                    const Entry& e = entries_[static_cast<size_t>(id)];
                    if (e.cell.x == cx && e.cell.z == cz) visit(id, e.x, e.z);
                    id = e.next;
                }
    }
    template <class F>
    void Query(float x, float z, float r, F&& visit) const {
        QueryRect(x - r, z - r, x + r, z + r, visit);
    }

private:
    struct Entry {
        float x = 0, z = 0;
        Cell cell;
        int bucket = -1;  // -1: not in the grid
        int prev = -1, next = -1;
    };
    size_t Bucket(int cx, int cz) const {
        const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
        return h & mask_;
    }
    void Link(int id, Entry& e);
    void Unlink(Entry& e);

    float cellSize_;
    float inverse_;
    uint32_t mask_;
    std::vector<int> heads_;      // first entry of each bucket, or -1
    std::vector<Entry> entries_;  // by id
};

}  // namespace eng
