// The main-thread queue: work posted from other threads runs at the start of the scene's next
// frame, on the thread that ticks the scene, in each poster's order, and never twice. These tests
// cross threads; the tsan preset runs them under ThreadSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "tests/support/Fixture.h"

namespace {

using MainThreadQueueTest = dl::test::Fixture;

// Notes, in its Start, how much posted work had run by then.
struct StartWatcher : eng::Component {
    const int* ran = nullptr;
    int seenAtStart = -1;
    void Start() override { seenAtStart = *ran; }
};

TEST_F(MainThreadQueueTest, WorkFromOtherThreadsRunsOnTheMainThreadInEachPostersOrder) {
    eng::Scene scene;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    const std::thread::id main = std::this_thread::get_id();
    // Touched only by the posted work, so only on the main thread: TSan says so if not.
    std::vector<std::vector<int>> seen(kThreads);
    int offMain = 0;
    std::atomic<int> started{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t, queue = scene.MainThreadShared()] {
            started.fetch_add(1);
            for (int i = 0; i < kEach; ++i)
                queue->Post([&, t, i] {
                    if (std::this_thread::get_id() != main) ++offMain;
                    seen[t].push_back(i);
                });
        });
    // Frames run while the threads post; what they post meanwhile lands in one frame or the next.
    for (int f = 0; f < 200 && started.load() < kThreads; ++f) scene.Tick(1 / 60.0f);
    for (int f = 0; f < 20; ++f) scene.Tick(1 / 60.0f);
    for (std::thread& p : posters) p.join();
    scene.Tick(1 / 60.0f);  // whatever was posted before the join runs in this frame

    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(scene.MainThread().Pending(), 0u);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach)) << "thread " << t;
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t << " out of order";
    }
}

TEST_F(MainThreadQueueTest, RunsAtTheStartOfTheNextFrameAndWhatItPostsWaitsAFrame) {
    eng::Scene scene;
    int ran = 0;
    auto& watcher = scene.CreateObject("Watcher").AddComponent<StartWatcher>();
    watcher.ran = &ran;
    scene.MainThread().Post([&] {
        ++ran;
        scene.MainThread().Post([&] { ++ran; });
    });
    EXPECT_EQ(ran, 0) << "posting runs nothing by itself";
    scene.Tick(1 / 60.0f);
    EXPECT_EQ(watcher.seenAtStart, 1) << "posted work runs before the frame's Start calls";
    EXPECT_EQ(ran, 1) << "work posted by posted work waits for the next frame";
    scene.Tick(1 / 60.0f);
    EXPECT_EQ(ran, 2);
    scene.Tick(1 / 60.0f);
    EXPECT_EQ(ran, 2) << "each piece of work runs once";
}

TEST_F(MainThreadQueueTest, AThreadThatOutlivesTheSceneMayStillPost) {
    std::shared_ptr<eng::MainThreadQueue> kept;
    int ran = 0;
    {
        eng::Scene scene;
        kept = scene.MainThreadShared();
    }
    std::thread late([&] { kept->Post([&] { ++ran; }); });
    late.join();
    EXPECT_EQ(kept->Pending(), 1u);
    kept.reset();  // the work goes with the queue, unrun
    EXPECT_EQ(ran, 0);
}

}  // namespace
