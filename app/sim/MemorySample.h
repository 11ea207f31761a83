#pragma once
// What a long run samples every few levels to show that play holds its memory: the process's
// resident size, the heap held through the counted allocators (operator new, Bullet, SQLite) and the
// number of objects in the scene, beside the size of the pools. Over a soak the figures stay flat
// once the pools have warmed up; between two samples with the same pools the objects are the same.
// The heap counted includes the runner's own report rows, which grow with every level and which a
// player's phone never holds: they are measured apart (`reportKiB`) and taken out of `gameHeapKiB`.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace eng {
class Scene;
}
struct BotLevel;

struct MemorySample {
    int level = 0;          // levels seen to their end when sampled
    double gameSeconds = 0;
    int64_t residentKiB = 0;
    int64_t heapKiB = 0;
    uint64_t allocations = 0;  // counted allocations since the start
    int64_t objects = 0;       // every object in the scene, at every depth
    int64_t pooled = 0;        // units, puffs and Bullet blocks ever made: the pools, grown only at peaks
    int64_t reportKiB = 0;     // the heap held by the runner's report rows
    int64_t gameHeapKiB = 0;   // the counted heap without the report rows: the game's own

    // `rows`: the report rows kept so far, whose heap is counted apart.
    static MemorySample Take(const eng::Scene& scene, int level, int64_t pooled, const std::vector<BotLevel>& rows);
    // The heap blocks `rows` holds, as malloc gave them out: the array and every text too long to
    // sit inside its string.
    static int64_t RowBytes(const std::vector<BotLevel>& rows);
    // "memory  level  100  resident 61234 KiB  heap 20480 KiB  game heap 20000 KiB  report 480 KiB
    //  objects 5123  pooled 96  allocations 812345"
    std::string Line() const;
    static void WriteCsvHeader(std::FILE* out);
    void WriteCsv(std::FILE* out) const;
};
