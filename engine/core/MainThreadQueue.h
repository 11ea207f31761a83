#pragma once
// Work handed to the main thread by other threads. Outside SDKs answer on threads of their own;
// nothing they say may touch scene objects there, so their answers are posted here and the scene
// that owns the queue runs them at the start of its next frame, on the main thread, in the order
// they were posted.
//
// Post() may be called from any thread, at any time. RunPending() is the scene's: it runs what was
// posted before the call began; work posted while it runs (by the work itself or by another
// thread) waits for the next frame, so a frame never chases a queue that keeps refilling.
// The scene holds the queue in a shared pointer: a thread that keeps a copy may post after the
// scene has gone, and the work is dropped with the queue, never run against a dead scene.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    // Any thread.
    void Post(std::function<void()> work);
    // Main thread. Runs everything posted before the call, oldest first; returns how many ran.
    size_t RunPending();
    // Any thread: work waiting for the next RunPending().
    size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    // The batch being run, kept between frames for its capacity.
    std::vector<std::function<void()>> running_;
};

}  // namespace eng
