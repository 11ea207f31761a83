#include "app/sim/MemorySample.h"

#include <unistd.h>

#include <cinttypes>
#include <fstream>

#include "engine/core/HeapCount.h"
#include "engine/core/Scene.h"

namespace {

int64_t ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return -1;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int64_t CountUnder(const eng::GameObject& object) {
    int64_t n = 1;
    for (const auto& child : object.Children()) n += CountUnder(*child);
    return n;
}

}  // namespace

MemorySample MemorySample::Take(const eng::Scene& scene, int level, int64_t pooled) {
    MemorySample s;
    s.pooled = pooled;
    s.level = level;
    s.gameSeconds = scene.GetTime().time;
    s.residentKiB = ResidentKiB();
    s.heapKiB = eng::HeapCount::LiveBytes() / 1024;
    s.allocations = eng::HeapCount::Allocations();
    for (const auto& root : scene.Roots()) s.objects += CountUnder(*root);
    return s;
}

std::string MemorySample::Line() const {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "memory  level %5d  resident %7" PRId64 " KiB  heap %7" PRId64 " KiB  objects %6" PRId64
                  "  pooled %4" PRId64 "  allocations %" PRIu64,
                  level, residentKiB, heapKiB, objects, pooled, allocations);
    return buf;
}

void MemorySample::WriteCsvHeader(std::FILE* out) {
    std::fputs("level,game_seconds,resident_kib,heap_kib,objects,pooled,allocations\n", out);
}

void MemorySample::WriteCsv(std::FILE* out) const {
    std::fprintf(out, "%d,%.1f,%" PRId64 ",%" PRId64 ",%" PRId64 ",%" PRId64 ",%" PRIu64 "\n", level, gameSeconds,
                 residentKiB, heapKiB, objects, pooled, allocations);
    std::fflush(out);
}
