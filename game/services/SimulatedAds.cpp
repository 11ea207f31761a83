/*
 * Plays an ad network on a clock that its caller moves. Requests change the ad's state on the
 * calling thread and put their answers on timeline_; Advance() takes out the entries that are due,
 * Fire() applies each and collects its callbacks, and Deliver() hands the batch to the worker
 * thread and waits until it has run. Callbacks thus run while the thread in Advance() stands
 * still, so one that waited for that thread would hang both.
 */
#include "game/services/SimulatedAds.h"

#include <algorithm>
#include <utility>

// Shared by the game's handle, the timeline entries and the on-screen pointers. Those compare it
// by pointer, so one Ad stands for one created ad object through all its loads and shows.
struct SimulatedAds::Ad {
    AdKind kind = AdKind::Banner;
    std::string unit;
    AdsSdkEvents events;
    bool loaded = false;      // under mutex_
    bool hidden = false;      // banners: hidden by the game
    uint64_t loadTicket = 0;  // the latest load; an earlier one's answer is dropped
    uint64_t showTicket = 0;  // the latest show; a video closed early drops its end
};

// The game's handle on one ad; it goes off screen and falls silent when destroyed.
class SimulatedAds::Object : public AdObject {
public:
    // Holds the network by reference and calls it from the destructor, so a handle must be
    // destroyed before its SimulatedAds.
    Object(SimulatedAds& sdk, std::shared_ptr<Ad> ad) : sdk_(sdk), ad_(std::move(ad)) {}
    ~Object() override { sdk_.Destroyed(ad_); }
    void Load() override { sdk_.Load(ad_); }
    bool IsLoaded() const override { return sdk_.IsLoaded(*ad_); }
    void Show() override { sdk_.Show(ad_); }
    void Hide() override { sdk_.Hide(ad_); }

private:
    SimulatedAds& sdk_;
    std::shared_ptr<Ad> ad_;
};

SimulatedAds::SimulatedAds(SimulatedAdsSettings settings) : settings_(settings) {
    timeline_.reserve(16);
    due_.reserve(16);
    inbox_.reserve(16);
    // Started last, when the members WorkerLoop() uses are built and the buffers reserved.
    worker_ = std::thread([this] { WorkerLoop(); });
}

SimulatedAds::~SimulatedAds() {
    {
        std::lock_guard lock(workMutex_);
        // Set under the lock: otherwise the worker could test stop_, miss the notification before
        // it sleeps, and join() would wait for ever.
        stop_ = true;
    }
    work_.notify_all();
    worker_.join();
}

void SimulatedAds::Initialize(const std::string& appId, std::function<void()> done) {
    appId_ = appId;
    // This entry has no ad. Fire() allows that for What::Answer alone; the other kinds dereference
    // the ad.
    if (done) Schedule(now_, What::Answer, nullptr, 0, std::move(done));
}

std::unique_ptr<AdObject> SimulatedAds::Create(AdKind kind, const std::string& unitId, AdsSdkEvents events) {
    auto ad = std::make_shared<Ad>();
    ad->kind = kind;
    ad->unit = unitId;
    ad->events = std::move(events);
    return std::make_unique<Object>(*this, std::move(ad));
}

int32_t SimulatedAds::Loads(AdKind kind) const {
    return loads_[static_cast<int>(kind)];
}

void SimulatedAds::Schedule(double at, What what, const std::shared_ptr<Ad>& ad, uint64_t ticket,
                            std::function<void()> answer, bool fills) {
    // Entries are appended unsorted; the growing seq lets Advance() give those with equal times in
    // the order they were scheduled.
    timeline_.push_back(Timed{.at = at,
                              .seq = ++seq_,
                              .what = what,
                              .ad = ad,
                              .ticket = ticket,
                              .fills = fills,
                              .answer = std::move(answer)});
}

// Going through the timeline keeps a callback from running inside the Show() or CloseFullScreen()
// that caused it; it waits for the next Advance(). The entry names the ad so that Destroyed() can
// remove it.
void SimulatedAds::Answer(const std::shared_ptr<Ad>& ad, const std::function<void()>& callback) {
    if (callback) Schedule(now_, What::Answer, ad, 0, callback);
}

void SimulatedAds::FailToShow(const std::shared_ptr<Ad>& ad, const std::string& why) {
    if (ad->events.FailedToShow)
        Schedule(now_, What::Answer, ad, 0, [cb = ad->events.FailedToShow, why] { cb(why); });
}

bool SimulatedAds::IsLoaded(const Ad& ad) const {
    std::lock_guard lock(mutex_);
    return ad.loaded;
}

void SimulatedAds::SetLoaded(Ad& ad, bool loaded) {
    std::lock_guard lock(mutex_);
    ad.loaded = loaded;
}

void SimulatedAds::Load(const std::shared_ptr<Ad>& ad) {
    SetLoaded(*ad, false);
    if (banner_ == ad) banner_ = nullptr;
    // Counted per kind over all ad objects, from 1: with FailedLoads at 2, requests 1 and 2 find
    // nothing and request 3 fills.
    const int32_t n = ++loads_[static_cast<int>(ad->kind)];
    // Whether it fills is decided by the request's number, so a run repeats.
    const bool fills = settings_.FailedLoads != SimulatedAdsSettings::kEveryLoad && n > settings_.FailedLoads;
    // With LoadSeconds at 1, a load at 10 is due at 11. Loading again at 10.5 raises the ticket,
    // so the entry at 11 is dropped and the one at 11.5 answers.
    Schedule(now_ + settings_.LoadSeconds, What::LoadDone, ad, ++ad->loadTicket, nullptr, fills);
}

void SimulatedAds::Show(const std::shared_ptr<Ad>& ad) {
    if (ad->kind == AdKind::Banner) {
        ad->hidden = false;
        if (IsLoaded(*ad)) banner_ = ad;
        return;
    }
    // Like a phone's network, a full-screen ad counts as loaded until it has closed.
    if (!IsLoaded(*ad)) return FailToShow(ad, "not loaded");
    // The refused ad keeps its loaded flag and can be shown later without a new load, unlike the
    // failed video below, which uses its load up.
    if (fullScreen_) return FailToShow(ad, "another ad is on screen");
    if (ad->kind == AdKind::RewardedVideo && settings_.Video == RewardedOutcome::FailedToShow) {
        SetLoaded(*ad, false);
        return FailToShow(ad, "the video could not be played");
    }
    fullScreen_ = ad;
    Answer(ad, ad->events.Opened);
    if (ad->kind == AdKind::RewardedVideo) {
        // The full length even for a skipped video: started at 20 with 5 seconds, it closes at
        // 22.5 while VideoSecondsLeft() still reads 2.5. An interstitial gets no end entry and
        // stays until CloseFullScreen() or its destruction.
        videoEndsAt_ = now_ + settings_.VideoSeconds;
        // A player who skips closes the video half way through.
        const double closesAt =
            settings_.Video == RewardedOutcome::Skipped ? now_ + settings_.VideoSeconds * 0.5 : videoEndsAt_;
        Schedule(closesAt, What::VideoEnd, ad, ++ad->showTicket, nullptr);
    }
}

void SimulatedAds::Hide(const std::shared_ptr<Ad>& ad) {
    if (ad->kind != AdKind::Banner) return;
    ad->hidden = true;
    if (banner_ == ad) banner_ = nullptr;
}

void SimulatedAds::Destroyed(const std::shared_ptr<Ad>& ad) {
    // Drops the callbacks still to come. None can be left with the worker when this runs on the
    // main thread, since Deliver() returns only after its batch is done.
    std::erase_if(timeline_, [&](const Timed& t) { return t.ad == ad; });
    if (fullScreen_ == ad) fullScreen_ = nullptr;
    if (banner_ == ad) banner_ = nullptr;
}

std::optional<AdKind> SimulatedAds::FullScreen() const {
    if (!fullScreen_) return std::nullopt;
    return fullScreen_->kind;
}

float SimulatedAds::VideoSecondsLeft() const {
    if (!fullScreen_ || fullScreen_->kind != AdKind::RewardedVideo) return 0;
    return static_cast<float>(std::max(0.0, videoEndsAt_ - now_));
}

bool SimulatedAds::BannerShown() const {
    return banner_ != nullptr;
}

void SimulatedAds::CloseFullScreen() {
    if (!fullScreen_) return;
    const std::shared_ptr<Ad> ad = std::move(fullScreen_);
    fullScreen_ = nullptr;
    SetLoaded(*ad, false);
    ++ad->showTicket;  // a video closed before its end pays nothing
    Answer(ad, ad->events.Closed);
}

void SimulatedAds::Fire(const Timed& t, std::vector<std::function<void()>>& out) {
    const std::shared_ptr<Ad>& ad = t.ad;
    switch (t.what) {
        case What::Answer:
            out.push_back(t.answer);
            return;
        case What::LoadDone:
            // An older request's answer changes nothing, neither the loaded flag nor the banner.
            if (t.ticket != ad->loadTicket) return;
            if (!t.fills) {
                if (ad->events.FailedToLoad) out.push_back([cb = ad->events.FailedToLoad] { cb("no fill"); });
                return;
            }
            SetLoaded(*ad, true);
            // A banner shows itself once loaded, unless the game hid it.
            if (ad->kind == AdKind::Banner && !ad->hidden) banner_ = ad;
            if (ad->events.Loaded) out.push_back(ad->events.Loaded);
            return;
        case What::VideoEnd: {
            // The pointer alone is not enough: a video shown (ticket 1), closed (2), loaded and
            // shown again (3) is on screen once more when the first show's end comes due.
            if (t.ticket != ad->showTicket || fullScreen_ != ad) return;
            fullScreen_ = nullptr;
            SetLoaded(*ad, false);
            const RewardedOutcome outcome = settings_.Video;
            // Watched gives the reward before Closed, RewardAfterClose gives it after, and a
            // skipped video gives Closed alone.
            const bool pays =
                outcome == RewardedOutcome::Watched || outcome == RewardedOutcome::RewardAfterClose;
            if (pays && outcome == RewardedOutcome::Watched && ad->events.EarnedReward)
                out.push_back(ad->events.EarnedReward);
            if (ad->events.Closed) out.push_back(ad->events.Closed);
            if (pays && outcome == RewardedOutcome::RewardAfterClose && ad->events.EarnedReward)
                out.push_back(ad->events.EarnedReward);
            return;
        }
    }
}

void SimulatedAds::Advance(float seconds) {
    // A zero or negative step leaves the clock where it is, yet entries already due are still
    // given.
    if (seconds > 0) now_ += seconds;
    if (timeline_.empty()) return;
    // Due entries in time order; what they schedule for now is given in the same frame.
    for (;;) {
        auto next = timeline_.end();
        for (auto it = timeline_.begin(); it != timeline_.end(); ++it)
            if (it->at <= now_ &&
                (next == timeline_.end() || it->at < next->at || (it->at == next->at && it->seq < next->seq)))
                next = it;
        if (next == timeline_.end()) break;
        // Moved out before the erase, which invalidates the iterator and would destroy the entry
        // Fire() needs.
        const Timed t = std::move(*next);
        timeline_.erase(next);
        Fire(t, due_);
    }
    if (!due_.empty()) Deliver(due_);
}

void SimulatedAds::Deliver(std::vector<std::function<void()>>& answers) {
    std::unique_lock lock(workMutex_);
    inbox_.swap(answers);
    busy_ = true;
    work_.notify_one();
    // The wait releases workMutex_, which lets the worker take the batch; the predicate guards
    // against spurious wake-ups.
    given_.wait(lock, [this] { return !busy_; });
    answers.clear();
}

void SimulatedAds::WorkerLoop() {
    std::vector<std::function<void()>> batch;
    std::unique_lock lock(workMutex_);
    for (;;) {
        work_.wait(lock, [this] { return stop_ || busy_; });
        if (stop_) return;
        batch.swap(inbox_);
        // Unlocked while the answers run, so workMutex_ is never held inside game code. busy_
        // falls only after the whole batch, which is what Deliver() waits for.
        lock.unlock();
        for (const auto& answer : batch) answer();
        batch.clear();
        lock.lock();
        busy_ = false;
        given_.notify_all();
    }
}
