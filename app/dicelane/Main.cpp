// dicelane: opens the game window and plays the game from the saved game. With --bot the bot plays
// it; with --screenshot FILE it renders --frames N frames (default 60) at a fixed 1/60 s each,
// writes the last one as a PNG and exits (with SDL_VIDEODRIVER=offscreen that needs no display).
// --new-context-at F drops the GL context before frame F and makes a new one, as a phone does when
// it resumes without it, so that a test can check the picture comes out the same. --fps shows the
// frame rate. Analytics events go to analytics.jsonl beside the saved game. --background-at F sends
// the app to the background before frame F, as a phone does when its owner leaves the game, and
// leaves it there: it says so on the standard output with the saved progress (the kill test kills
// it then). The back button (Escape) goes from the play screen to the start screen, and from the
// start screen out of the game. --ads sets how the simulated ad network behaves.
// --layout-editor [FILE] opens the bonus layout editor instead of the game (saves go to FILE);
// --bonus-preview FILE[:LINE] shows that layout on the bonus floor. Neither touches the saved game.
// The sounds play through SDL's audio (none if the machine has no
// audio device) and pause with the game; --sound-log FILE writes a line for each effect played:
// its name and the audio stream's sample when it was asked for (it starts there or a block later).
//
// No display, GPU or GL context: a clear message and exit code 2, never a crash. A saved game that
// another copy holds, or that exists but cannot be read: a clear message and exit code 3.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#ifdef __ANDROID__
#include <SDL_main.h>  // main becomes SDL_main, which SDL's activity calls
#endif

#include "app/dicelane/BonusPreview.h"
#include "app/dicelane/TextEntryBridge.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/DevLog.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/io/SqliteAllocator.h"
#include "engine/io/SqliteSettingsStore.h"
#include "engine/physics/BulletAllocator.h"
#include "engine/platform/AndroidJni.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/SdlDeviceServices.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CanvasSystem.h"
#include "game/authoring/LayoutEditor.h"
#include "game/bot/GameBot.h"
#include "game/core/PlayControl.h"
#include "game/core/SavedProgress.h"
#include "game/scene/assembly/GameScene.h"
#include "game/services/DesktopServices.h"
#include "game/services/GameFps.h"
#include "game/services/GameServices.h"
#include "game/services/SimulatedAds.h"
#include "game/sound/GameSounds.h"
#if DICELANE_PLUGIN_JNI
#include "game/services/PhoneServices.h"
#endif

namespace {

struct Options {
    std::string screenshot;
    std::string soundLog;
    int frames = -1;
    int width = 540;
    int height = 960;
    unsigned seed = 1;
    int newContextAt = -1;
    int backgroundAt = -1;
    bool bot = false;
    bool fps = false;
    SimulatedAdsSettings ads;
    bool layoutEditor = false;
    std::string layoutFile = "bonus-layouts.txt";
    std::string bonusPreview;
};

int Usage(const char* why) {
    if (why) std::fprintf(stderr, "dicelane: %s\n", why);
    std::fprintf(why ? stderr : stdout,
                 "usage: dicelane [--bot] [--save FILE] [--screenshot FILE] [--frames N] [--width W] [--height H]\n"
                 "                [--seed S] [--new-context-at F] [--background-at F] [--fps] [--ads SETTINGS]\n"
                 "                [--sound-log FILE]\n"
                 "       dicelane --layout-editor [FILE] | --bonus-preview FILE[:LINE]  [--screenshot FILE] ...\n"
                 "  --bot              the bot plays (as dicelane-sim does, but in the window)\n"
                 "  --save FILE        the saved game to play from (else DICELANE_SAVE, else the per-user file)\n"
                 "  --screenshot FILE  render --frames N frames (default 60) of 1/60 s, write the last as a PNG\n"
                 "  --new-context-at F drop the GL context before frame F and make a new one\n"
                 "  --background-at F  go to the background before frame F (as a phone does) and stay there\n"
                 "  --fps              the frame rate in the top-left corner\n"
                 "  --sound-log FILE   a line per sound played: its name and the audio stream's sample then\n"
                 "  --layout-editor [FILE]  the bonus layout editor: type a size, Create, a group id, click\n"
                 "                     cells, Save adds the layout as one line to FILE (default bonus-layouts.txt)\n"
                 "  --bonus-preview FILE[:LINE]  the layout on line LINE of FILE (else its first) on the bonus floor\n"
                 "%s"
                 "Escape is the phone's back button: from play to the start screen, from there out of the game.\n"
                 "Analytics events are written, one JSON line each, to analytics.jsonl beside the saved game.\n"
                 "The sounds play through SDL's audio; SDL_AUDIODRIVER=dummy keeps them silent, and\n"
                 "SDL_AUDIODRIVER=disk writes them to SDL_DISKAUDIOFILE (mono, 16-bit, 44100 Hz).\n",
                 SimulatedAdsSettings::Help(21).c_str());
    return why ? 64 : 0;
}

bool ParseInt(const char* text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// Screenshots step a fixed frame time with no pacing, so the picture is the same every run; the
// last of o.frames frames is written. `beforeFrame(f)` false stops with exit code 2.
int Shoot(eng::SdlPlatform& platform, eng::Scene& scene, const Options& o, const std::function<bool(int)>& beforeFrame) {
    auto& world = scene.System<eng::RenderWorld>();
    for (int f = 0; f < o.frames; ++f) {
        if (!beforeFrame(f)) return 2;
        platform.PumpEvents(scene);
        world.SetScreenSize(platform.DrawableSize());
        scene.System<eng::CanvasSystem>().SetScreenSize(platform.DrawableSize());
        scene.Tick(1.0f / 60.0f);
        if (f + 1 < o.frames) platform.Present();
    }
    std::string error;
    if (!eng::SaveScreenshot(world.Backend(), o.screenshot, error)) {
        std::fprintf(stderr, "dicelane: %s\n", error.c_str());
        return 1;
    }
    std::printf("dicelane: wrote %s (%d frames)\n", o.screenshot.c_str(), o.frames);
    return 0;
}

// The layout editor or the bonus preview: a window of its own, no saved game, no services.
int RunTool(const Options& o, bool shooting) {
    std::string error;
    eng::PlatformConfig config{.title = "dicelane", .width = o.width, .height = o.height, .allowOffscreen = shooting};
    auto platform = eng::SdlPlatform::Create(config, error);
    if (!platform) {
        std::fprintf(stderr, "dicelane: cannot open the window: %s\n", error.c_str());
        return 2;
    }
    eng::Scene scene(o.seed);
    auto& world = scene.System<eng::RenderWorld>();
    world.SetBackend(platform->MakeRenderBackend());
    world.SetScreenSize(platform->DrawableSize());
    scene.System<eng::CanvasSystem>().SetScreenSize(platform->DrawableSize());
    if (o.layoutEditor) {
        if (!LayoutEditor::Build(scene, o.layoutFile)) {
            std::fprintf(stderr, "dicelane: the layout editor did not build (see the log)\n");
            return 1;
        }
        scene.System<TextEntryBridge>();
    } else if (!BuildBonusPreview(scene, o.bonusPreview, error)) {
        std::fprintf(stderr, "dicelane: %s\n", error.c_str());
        return 1;
    }
    eng::GameLoop loop(*platform, scene);
    loop.SetScreenSizeListener([&scene](eng::Vec2 size) { scene.System<eng::CanvasSystem>().SetScreenSize(size); });
    if (!shooting) {
        while (o.frames < 0 || loop.TickedFrames() < o.frames)
            if (!loop.Step()) break;
        return 0;
    }
    return Shoot(*platform, scene, o, [](int) { return true; });
}

}  // namespace

int main(int argc, char** argv) {
    // Bullet and SQLite allocate through the engine's counted allocators from the first block on.
    eng::CountBulletAllocations();
    eng::CountSqliteAllocations();
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](int& out) {
            if (i + 1 >= argc || !ParseInt(argv[i + 1], out)) return false;
            ++i;
            return true;
        };
        int seed = 0;
        if (a == "--help" || a == "-h") return Usage(nullptr);
        if (a == "--screenshot") { if (i + 1 >= argc) return Usage("--screenshot needs a file name"); o.screenshot = argv[++i]; }
        else if (a == "--frames") { if (!value(o.frames) || o.frames < 1) return Usage("--frames needs a number of 1 or more"); }
        else if (a == "--width") { if (!value(o.width) || o.width < 16) return Usage("--width needs a number of 16 or more"); }
        else if (a == "--height") { if (!value(o.height) || o.height < 16) return Usage("--height needs a number of 16 or more"); }
        else if (a == "--seed") { if (!value(seed)) return Usage("--seed needs a number"); o.seed = static_cast<unsigned>(seed); }
        else if (a == "--new-context-at") { if (!value(o.newContextAt)) return Usage("--new-context-at needs a frame number"); }
        else if (a == "--background-at") { if (!value(o.backgroundAt)) return Usage("--background-at needs a frame number"); }
        else if (a == "--bot") o.bot = true;
        else if (a == "--fps") o.fps = true;
        else if (a == "--ads") {
            std::string why;
            const auto ads = i + 1 < argc ? SimulatedAdsSettings::Parse(argv[++i], why) : std::nullopt;
            if (!ads) return Usage(("--ads: " + (why.empty() ? std::string("needs settings") : why)).c_str());
            o.ads = *ads;
        }
        else if (a == "--layout-editor") {
            o.layoutEditor = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') o.layoutFile = argv[++i];
        }
        else if (a == "--bonus-preview") { if (i + 1 >= argc) return Usage("--bonus-preview needs FILE[:LINE]"); o.bonusPreview = argv[++i]; }
        else if (a == "--sound-log") { if (i + 1 >= argc) return Usage("--sound-log needs a file name"); o.soundLog = argv[++i]; }
        else if (a == "--save") { if (i + 1 >= argc) return Usage("--save needs a file name"); ++i; }  // Settings reads it
        else if (a.starts_with("--save=")) {}
        else return Usage(("unknown argument " + a).c_str());
    }
    const bool shooting = !o.screenshot.empty();
    if (shooting && o.frames < 0) o.frames = 60;
    if (o.layoutEditor && !o.bonusPreview.empty()) return Usage("--layout-editor and --bonus-preview are two programs");
    if (o.layoutEditor || !o.bonusPreview.empty()) return RunTool(o, shooting);

    // The saved game before the window: a copy that must not play says so without opening one.
    const eng::SqliteSettingsStore& save = eng::Settings::OpenSaved(argc, argv);
    const std::filesystem::path saveFile = save.File();
    if (const std::string why = eng::Settings::Unplayable(save); !why.empty()) {
        std::fprintf(stderr, "dicelane: %s\n", why.c_str());
        return eng::Settings::kUnplayableExit;
    }
    if (!save.IsOpen())
        std::fprintf(stderr, "dicelane: the saved game %s cannot be written now; progress is kept in memory "
                             "and saved once it can\n",
                     save.File().string().c_str());

    std::string error;
    eng::PlatformConfig config{.title = "dicelane", .width = o.width, .height = o.height, .allowOffscreen = shooting};
    auto platform = eng::SdlPlatform::Create(config, error);
    if (!platform) {
        std::fprintf(stderr, "dicelane: cannot open the game window: %s\n", error.c_str());
        std::fprintf(stderr, "dicelane: a display (or SDL_VIDEODRIVER=offscreen) and GLES 3 are needed; "
                             "dicelane-sim runs without them\n");
        return 2;
    }
    eng::DevLog::Info("app", platform->GlDescription());
    // The phone's SDKs: analytics into the file beside the save; the plugin's calls over JNI to the
    // app's Java class in an Android build, through SDL where it has them on the desktop.
    eng::SdlDeviceServices device;
#if DICELANE_PLUGIN_JNI
    const std::filesystem::path analytics = PhoneServices::Install(saveFile, eng::AndroidJavaVm(), &device);
#else
    const std::filesystem::path analytics = DesktopServices::Install(saveFile, &device);
#endif
    // No ad network of the phone's is built in yet: the simulated one stands in on both.
    GameServices::UseAds(std::make_unique<SimulatedAds>(o.ads));
    eng::DevLog::Info("app", "analytics events go to " + analytics.string());

    // The sounds, read now into the mixer and heard through SDL's audio where the machine has it.
    // The mixer outlives the device that pulls from it, and both the scene that plays into them.
    eng::Mixer mixer;
    std::string audioError;
    const std::unique_ptr<eng::SdlAudioDevice> audio = eng::SdlAudioDevice::Open(mixer, audioError);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> soundLog(nullptr, std::fclose);
    if (audio) {
        const double ms = GameSounds::Install(&mixer);
        eng::DevLog::Info("sound", "the effects read in " + std::to_string(ms) +
                                       " ms, heard through SDL's \"" + audio->Driver() + "\" audio");
        if (!o.soundLog.empty()) {
            soundLog.reset(std::fopen(o.soundLog.c_str(), "w"));
            if (!soundLog) {
                std::fprintf(stderr, "dicelane: cannot write the sound log %s\n", o.soundLog.c_str());
                return 1;
            }
            GameSounds::OnPlayed([log = soundLog.get()](SoundEffect effect, uint64_t streamAt) {
                std::fprintf(log, "%s %" PRIu64 "\n", SoundEffectName(effect), streamAt);
            });
        }
    } else {
        eng::DevLog::Info("sound", "silent: " + audioError);
    }

    eng::Scene scene(o.seed);
    auto& world = scene.System<eng::RenderWorld>();
    world.SetBackend(platform->MakeRenderBackend());
    world.SetScreenSize(platform->DrawableSize());
    scene.System<eng::CanvasSystem>().SetScreenSize(platform->DrawableSize());
    GameScene::Build(scene);
    if (o.bot) GameBot::Add(scene);
    if (o.fps) GameFps::AddOverlay(scene);
    scene.System<TextEntryBridge>();

    // Going to the background: whatever the store still holds unsaved is tried at once, since a
    // phone may end the app there without another word.
    platform->SetLifecycleListener([](eng::LifecycleEvent e) {
        if (e != eng::LifecycleEvent::EnteringBackground && e != eng::LifecycleEvent::Terminating) return;
        eng::Settings::Current().Flush();
        std::printf("dicelane: to the background %s; saved game: %s\n",
                    PlayControl::IsPlaying() ? "while a level is played" : "between levels",
                    SavedProgress::Line().c_str());
        std::fflush(stdout);
    });
    // The sound pauses with the game: silence at once, and on from where it was when it comes back.
    platform->AddPausedListener([&audio](bool paused) {
        if (!audio) return;
        if (paused)
            audio->Pause();
        else
            audio->Resume();
    });

    eng::GameLoop loop(*platform, scene);
    loop.SetScreenSizeListener([&scene](eng::Vec2 size) { scene.System<eng::CanvasSystem>().SetScreenSize(size); });
    // --new-context-at: once, before that frame; false when no new context could be made.
    bool newContextDue = o.newContextAt >= 0;
    auto newContextBefore = [&](int frame) {
        if (!newContextDue || frame < o.newContextAt) return true;
        newContextDue = false;
        if (platform->RecreateContext()) return true;
        std::fprintf(stderr, "dicelane: no new GL context could be made\n");
        return false;
    };
    if (!shooting) {
        while (o.frames < 0 || loop.TickedFrames() < o.frames) {
            if (!newContextBefore(loop.TickedFrames())) return 2;
            if (loop.TickedFrames() == o.backgroundAt) {
                platform->PushLifecycle(eng::LifecycleEvent::EnteringBackground);
                o.backgroundAt = -1;
            }
            if (!loop.Step()) break;
        }
        return 0;
    }
    return Shoot(*platform, scene, o, newContextBefore);
}
