// The ground grid of units: its queries give exactly the entries in the cells they cover, however
// the hash folds cells together, as entries come, move and go.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/physics/UnitGrid.h"

namespace {

// A seeded run of random inserts, removes and moves goes to the grid and to a plain array alike,
// and after each batch of 40 changes one square query must match a scan of the array.
TEST(UnitGridTest, QueriesMatchABruteForceScanWhileEntriesMove) {
    eng::UnitGrid grid(1.0f, 16);  // few buckets: many cells share one
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-30, 30);
    struct P {
        float x, z;
        bool in;
    };
    std::vector<P> points(300);
    for (int i = 0; i < 300; ++i) {
        points[static_cast<size_t>(i)] = {coord(rng), coord(rng), true};
        grid.Insert(i, points[static_cast<size_t>(i)].x, points[static_cast<size_t>(i)].z);
    }
    for (int round = 0; round < 50; ++round) {
        for (int k = 0; k < 40; ++k) {
            const int i = static_cast<int>(rng() % 300);
            P& p = points[static_cast<size_t>(i)];
            if (rng() % 5 == 0) {
                if (p.in)
                    grid.Remove(i);
                else
                    grid.Insert(i, p.x, p.z);
                p.in = !p.in;
            } else {
                // A point that is out still takes the new place, so a later Insert puts it in
                // there and not where it was removed.
                p.x = coord(rng);
                p.z = coord(rng);
                if (p.in) grid.Move(i, p.x, p.z);
            }
        }
        const float qx = coord(rng), qz = coord(rng), r = 3.0f;
        // A multiset, so an entry reported twice fails the comparison; a set would hide it.
        std::multiset<int> got;
        grid.Query(qx, qz, r, [&](int id, float x, float z) {
            got.insert(id);
            EXPECT_EQ(x, points[static_cast<size_t>(id)].x);
            EXPECT_EQ(z, points[static_cast<size_t>(id)].z);
        });
        std::multiset<int> want;
        // What counts is the cell, not the distance: with a query at (0, 0) and r = 3, a point at
        // (2.9, 2.9) is about 4.1 away and still wanted.
        const auto lo = grid.CellOf(qx - r, qz - r), hi = grid.CellOf(qx + r, qz + r);
        for (int i = 0; i < 300; ++i) {
            const P& p = points[static_cast<size_t>(i)];
            const auto c = grid.CellOf(p.x, p.z);
            if (p.in && c.x >= lo.x && c.x <= hi.x && c.z >= lo.z && c.z <= hi.z) want.insert(i);
        }
        ASSERT_EQ(got, want) << "round " << round;
    }
}

}  // namespace
