/*
 * Takes one reading of the process's memory and writes it as a text line or a CSV row. Take reads
 * the resident size from /proc and the heap totals from HeapCount, walks the scene tree to count
 * objects, and subtracts the blocks of the report rows to leave the game's share. The runner calls
 * it between frames.
 */
#include "app/sim/MemorySample.h"

#include <malloc.h>
#include <unistd.h>

#include <cinttypes>
#include <fstream>

#include "engine/core/HeapCount.h"
#include "engine/core/Scene.h"
#include "game/bot/GameBot.h"

namespace {

int64_t ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return -1;
    // The second field of statm counts pages, so 25 pages of 4096 bytes give 100 KiB. An
    // unreadable file gives -1, which no real size can be.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int64_t CountUnder(const eng::GameObject& object) {
    int64_t n = 1;
    for (const auto& child : object.Children()) n += CountUnder(*child);
    return n;
}

// A string's own block, when its text is too long to be kept inside it.
int64_t TextBytes(const std::string& text) {
    // An empty string's capacity is what fits inside the object. Text within it has no block of
    // its own, and malloc_usable_size must not be given a pointer malloc did not return.
    if (text.capacity() <= std::string().capacity()) return 0;
    return static_cast<int64_t>(malloc_usable_size(const_cast<char*>(text.data())));
}

}  // namespace

int64_t MemorySample::RowBytes(const std::vector<BotLevel>& rows) {
    // The runner's operator new takes every block from malloc, so its usable size is what the heap
    // count added for it.
    int64_t bytes = rows.capacity() ? static_cast<int64_t>(malloc_usable_size(const_cast<BotLevel*>(rows.data()))) : 0;
    // A text field added to BotLevel has to be added here too, or its blocks count as the game's.
    for (const BotLevel& row : rows)
        bytes += TextBytes(row.Kind) + TextBytes(row.Result) + TextBytes(row.Upgrades) + TextBytes(row.Note) +
                 TextBytes(row.Lucky);
    return bytes;
}

MemorySample MemorySample::Take(const eng::Scene& scene, int level, int64_t pooled,
                                const std::vector<BotLevel>& rows) {
    MemorySample s;
    s.pooled = pooled;
    s.level = level;
    s.gameSeconds = scene.GetTime().time;
    s.residentKiB = ResidentKiB();
    const int64_t heap = eng::HeapCount::LiveBytes();
    const int64_t report = RowBytes(rows);
    s.heapKiB = heap / 1024;
    s.reportKiB = report / 1024;
    // Subtracted in bytes before rounding down, so it can differ by one from heapKiB less
    // reportKiB: 3000 and 1000 bytes give 1 here, but 2 less 0 there.
    s.gameHeapKiB = (heap - report) / 1024;
    s.allocations = eng::HeapCount::Allocations();
    for (const auto& root : scene.Roots()) s.objects += CountUnder(*root);
    return s;
}

std::string MemorySample::Line() const {
    char buf[224];
    std::snprintf(buf, sizeof buf,
                  "memory  level %5d  resident %7" PRId64 " KiB  heap %7" PRId64 " KiB  game heap %7" PRId64
                  " KiB  report %6" PRId64 " KiB  objects %6" PRId64 "  pooled %4" PRId64 "  allocations %" PRIu64,
                  level, residentKiB, heapKiB, gameHeapKiB, reportKiB, objects, pooled, allocations);
    return buf;
}

void MemorySample::WriteCsvHeader(std::FILE* out) {
    // New columns go at the end: scripts read the first ones by their place.
    std::fputs("level,game_seconds,resident_kib,heap_kib,objects,pooled,allocations,report_kib,game_heap_kib\n", out);
}

void MemorySample::WriteCsv(std::FILE* out) const {
    // The values follow the header's column order, not that of Line().
    std::fprintf(out, "%d,%.1f,%" PRId64 ",%" PRId64 ",%" PRId64 ",%" PRId64 ",%" PRIu64 ",%" PRId64 ",%" PRId64 "\n",
                 level, gameSeconds, residentKiB, heapKiB, objects, pooled, allocations, reportKiB, gameHeapKiB);
    // Flushed row by row so that a run cut short keeps its samples.
    std::fflush(out);
}
