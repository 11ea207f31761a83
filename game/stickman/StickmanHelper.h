#pragma once
// The blood table: how many hits a unit of each size class stands for. A plain object made on the
// first Instance() call. The texts are compared exactly; any other text is worth 1.

#include <cstdint>
#include <memory>
#include <string_view>

class StickmanHelper {
public:
    static StickmanHelper& Instance();

    // `stickmanType` is a size-class text ("Stickman_x2.5"), whatever its name says.
    int32_t GetStickmanBlood(std::string_view stickmanType) const;

private:
    StickmanHelper() = default;
    static std::unique_ptr<StickmanHelper> Mgr;
};
