/*
 * Writes the effects to one block of bytes and reads them back: a text header, then the raw
 * samples. Read trusts nothing before checking it, going from the header's fields to the byte
 * count, the checksum and at last the sample values. Load is the way in for the game, and falls
 * back on Make when the file can't be read, so its caller gets a full set of clips either way.
 */
#include "game/sound/SoundBank.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/audio/Mixer.h"
#include "engine/core/DevLog.h"
#include "engine/io/BuiltFile.h"
#include "engine/io/TextResources.h"
#include "game/sound/SoundSynth.h"

namespace SoundBank {

namespace {

constexpr std::string_view kMagic = "dicelane-sounds 1";
// Ten seconds: longer than any effect; a larger count in the header is damage, not a sound.
constexpr size_t kMaxSamples = 10 * eng::Mixer::kSampleRate;

// `line` as "WORD NUMBER" with the word given; the number in `out`.
bool Named(std::string_view line, std::string_view word, size_t& out) {
    // The length test comes first: it keeps line[word.size()] inside the line and leaves at least
    // one character for the number.
    if (line.size() <= word.size() + 1 || line.substr(0, word.size()) != word || line[word.size()] != ' ')
        return false;
    const char* end = line.data() + line.size();
    const auto r = std::from_chars(line.data() + word.size() + 1, end, out);
    // The number has to reach the end of the line, so "throw 13230x" is refused although its
    // digits parse.
    return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

// Made at the mixer's own rate, the one Read insists on.
SoundClips Make() {
    SoundClips clips;
    for (size_t i = 0; i < kSoundEffects; ++i)
        clips[i] = SoundSynth::Make(static_cast<SoundEffect>(i), eng::Mixer::kSampleRate);
    return clips;
}

std::string Write(const SoundClips& clips) {
    // The samples are gathered before the header is written, because the header carries their
    // checksum.
    std::string samples;
    for (const std::vector<float>& clip : clips)
        samples.append(reinterpret_cast<const char*>(clip.data()), clip.size() * sizeof(float));
    char counts[96];
    std::snprintf(counts, sizeof counts, "rate %d clips %zu checksum %016llx\n", eng::Mixer::kSampleRate,
                  kSoundEffects, static_cast<unsigned long long>(eng::BuiltFile::Checksum(samples)));
    std::string out = std::string(kMagic) + "\n" + counts;
    for (size_t i = 0; i < kSoundEffects; ++i)
        out += std::string(SoundEffectName(static_cast<SoundEffect>(i))) + " " +
               std::to_string(clips[i].size()) + "\n";
    return out + samples;
}

// `at` is the read position throughout: NextLine moves it past each header line, and after the
// last one it stands on the first sample byte.
std::optional<SoundClips> Read(std::string_view bytes, std::string& error) {
    size_t at = 0;
    if (eng::BuiltFile::NextLine(bytes, at) != kMagic) {
        error = "does not start with \"" + std::string(kMagic) + "\"";
        return std::nullopt;
    }
    const std::optional<std::string_view> line = eng::BuiltFile::NextLine(bytes, at);
    int rate = 0;
    size_t count = 0;
    uint64_t sum = 0;
    {
        // Read as words, so that a number too large for its field is refused, not wrapped.
        std::istringstream in(line ? std::string(*line) : std::string());
        std::string rateWord, clipsWord, checksumWord, extra;
        // Reading one word more has to fail, so a line with anything after the checksum is
        // refused.
        if (!(in >> rateWord >> rate >> clipsWord >> count >> checksumWord >> std::hex >> sum) || (in >> extra) ||
            rateWord != "rate" || clipsWord != "clips" || checksumWord != "checksum") {
            error = "line 2 is not \"rate R clips N checksum X\"";
            return std::nullopt;
        }
    }
    if (rate != eng::Mixer::kSampleRate) {
        error = "rate: " + std::to_string(rate) + " where the mixer plays " +
                std::to_string(eng::Mixer::kSampleRate);
        return std::nullopt;
    }
    if (count != kSoundEffects) {
        error = "clips: " + std::to_string(count) + " where the game has " + std::to_string(kSoundEffects);
        return std::nullopt;
    }
    std::array<size_t, kSoundEffects> sizes{};
    size_t total = 0;
    for (size_t i = 0; i < kSoundEffects; ++i) {
        const char* name = SoundEffectName(static_cast<SoundEffect>(i));
        const std::optional<std::string_view> clip = eng::BuiltFile::NextLine(bytes, at);
        // The name is compared too, so a bank whose effects stand in another order is refused
        // rather than played under the wrong names. The cap on each size also keeps the total
        // small: at 44100 Hz, 7 clips of 441000 samples are 12348000 bytes, far from overflowing
        // size_t.
        if (!clip || !Named(*clip, name, sizes[i]) || sizes[i] == 0 || sizes[i] > kMaxSamples) {
            error = "clip " + std::to_string(i + 1) + ": not \"" + name + " SAMPLES\" with 1 to " +
                    std::to_string(kMaxSamples) + " samples";
            return std::nullopt;
        }
        total += sizes[i];
    }
    // An exact match refuses both a file cut short and one with bytes left over, and it keeps the
    // copies below inside `bytes`.
    if (bytes.size() - at != total * sizeof(float)) {
        error = "samples: " + std::to_string(bytes.size() - at) + " bytes where the header says " +
                std::to_string(total * sizeof(float));
        return std::nullopt;
    }
    if (eng::BuiltFile::Checksum(bytes.substr(at)) != sum) {
        error = "samples: the checksum does not match (the file is damaged)";
        return std::nullopt;
    }
    SoundClips clips;
    for (size_t i = 0; i < kSoundEffects; ++i) {
        clips[i].resize(sizes[i]);
        // Copied bytewise because the text header can have any length, so the samples may not be
        // aligned for reading as floats in place.
        std::memcpy(clips[i].data(), bytes.data() + at, sizes[i] * sizeof(float));
        at += sizes[i] * sizeof(float);
        // The checksum shows only that the bytes are those that were written; this checks that the
        // values themselves are in range.
        for (float v : clips[i])
            if (!(std::abs(v) <= 1.0f)) {  // NaN too
                error = std::string("clip \"") + SoundEffectName(static_cast<SoundEffect>(i)) +
                        "\": a sample beyond full scale";
                return std::nullopt;
            }
    }
    return clips;
}

SoundClips Load(std::string_view path) {
    std::string problem;
    if (const std::optional<eng::TextResource> file = eng::TextResources::Read(path)) {
        // Moved out of the optional, since returning *clips would copy every sample.
        if (std::optional<SoundClips> clips = Read(file->text, problem)) return std::move(*clips);
        problem = file->name + ": " + problem;
    } else {
        problem = std::string(path) + ": cannot be opened";
    }
    // Both failures end here: `problem` says either that the file would not open or what Read
    // found wrong in it.
    eng::DevLog::Error("sound", problem + "; making the sounds instead");
    return Make();
}

}  // namespace SoundBank
