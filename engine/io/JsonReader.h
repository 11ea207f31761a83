#pragma once
// Maps JSON text onto plain records field by field, the way level files and the upgrade table are
// read. Absent keys (and keys set to null) keep the record's defaults; unknown keys are ignored; a
// value of the wrong type, a number out of range for its field or text that is not JSON is an
// error that names the source and the key path:
//     "Levels/level_9.json: EnemyGroups[2].Count is not an integer"
// Every error of the JSON library is caught and reported the same way: a number literal beyond
// the range of a double ("1e400") names its key, and so does a document nested deeper than
// kMaxDepth lists and objects, which is not read at all.
// Mapping goes on past an error, so one pass reports every problem; a record with errors is partly
// filled and callers take their documented fallback.
//
// A record type says how it maps with a free function found next to it (by argument lookup):
//     void MapJson(eng::JsonNode& json, GroupUnit& u) {
//         json.Field("StickmanPrefabType", u.StickmanPrefabType).Field("Count", u.Count);
//     }
//     void MapJson(eng::JsonNode& json, EnemyGroup& g) { json.Field("StickmanGroups", g.StickmanGroups); }
// and is read with
//     LevelInfo info;
//     eng::JsonReader reader(text, "Levels/level_9.json");
//     if (!reader.Read(info)) reader.Report("levels");
// or in one step from a text resource: eng::LoadJsonResource("Levels/level_9", info, "levels").
//
// Field types: bool, any integer type (range-checked; 3.0 counts as an integer, 3.5 does not),
// float and double (any JSON number), std::string, enums (as their integer value), std::vector of
// any of these (a present list replaces the default one), and records with a MapJson.

#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/TextResources.h"

namespace eng {

class JsonNode;

namespace json_detail {
struct State;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept Mappable = requires(JsonNode& node, T& rec) {
    MapJson(node, rec);
};
}  // namespace json_detail

// One value inside a document being mapped, with its key path for error messages. Nodes are
// handed out by a JsonReader and live no longer than it.
class JsonNode {
public:
    // Maps member `key` of this object onto `out` when it is present; returns this node for chaining.
    template <class T>
    JsonNode& Field(std::string_view key, T& out) {
        JsonNode member = Member(key);
        if (member.node_) member.Get(out);
        return *this;
    }

    // Maps this value itself onto `out`.
    template <class T>
    void Get(T& out);

    // True when this object has member `key` and it is not null.
    bool Has(std::string_view key) const;
    // Records a problem the mapping cannot see itself ("Count is negative"): `problem` follows the
    // path of member `key` in the message.
    void Fail(std::string_view key, std::string_view problem);
    // "EnemyGroups[2]"; empty for the whole document.
    const std::string& Path() const { return path_; }

private:
    friend class JsonReader;
    JsonNode(const nlohmann::json* node, std::string path, json_detail::State* state)
        : node_(node), path_(std::move(path)), state_(state) {}

    JsonNode Member(std::string_view key);
    JsonNode Element(size_t index) const;
    void Problem(std::string_view problem);
    bool ReadSigned(int64_t& out, int64_t lo, int64_t hi);
    bool ReadUnsigned(uint64_t& out, uint64_t hi);
    bool ReadNumber(double& out, double limit);
    bool ReadBool(bool& out);
    bool ReadString(std::string& out);
    bool BeginObject();
    bool BeginArray(size_t& count);

    const nlohmann::json* node_;
    std::string path_;
    json_detail::State* state_;
    bool shapeReported_ = false;
};

class JsonReader {
public:
    // Lists and objects nested deeper than this make the whole text an error.
    static constexpr size_t kMaxDepth = 128;

    // Parses `text`; `source` names it in every error ("Levels/level_9.json", "Data/BonusScene.txt:3").
    JsonReader(std::string_view text, std::string source);
    ~JsonReader();
    JsonReader(JsonReader&&) noexcept;
    JsonReader& operator=(JsonReader&&) noexcept;

    // Maps the whole document onto `rec`; true when there was no error, in parsing or mapping.
    template <class T>
    bool Read(T& rec) {
        if (Ok()) Root().Get(rec);
        return Ok();
    }

    // The document's top value (absent when the text did not parse).
    JsonNode Root();
    bool Ok() const;
    // Every problem so far, each a full message: "<source>: <path> <problem>".
    const std::vector<std::string>& Errors() const;
    // Writes every error to the dev log under `tag`; returns Ok().
    bool Report(std::string_view tag) const;

private:
    std::unique_ptr<json_detail::State> state_;
};

// Loads text resource `path` and maps it onto `rec`; every problem goes to the dev log under `tag`
// naming the file. Returns false when the file is missing or had any error.
template <class T>
bool LoadJsonResource(std::string_view path, T& rec, std::string_view tag);

template <class T>
void JsonNode::Get(T& out) {
    if (!node_) return;
    if constexpr (std::is_same_v<T, bool>) {
        bool v;
        if (ReadBool(v)) out = v;
    } else if constexpr (std::is_enum_v<T>) {
        auto v = static_cast<std::underlying_type_t<T>>(out);
        Get(v);
        out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t v;
        if (ReadSigned(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()))
            out = static_cast<T>(v);
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t v;
        if (ReadUnsigned(v, std::numeric_limits<T>::max())) out = static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        double v;
        if (ReadNumber(v, static_cast<double>(std::numeric_limits<T>::max()))) out = static_cast<T>(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadString(out);
    } else if constexpr (json_detail::IsVector<T>::value) {
        size_t count = 0;
        if (!BeginArray(count)) return;
        out.clear();
        out.resize(count);
        for (size_t i = 0; i < count; ++i) Element(i).Get(out[i]);
    } else {
        static_assert(json_detail::Mappable<T>,
                      "give the record a MapJson(eng::JsonNode&, T&) beside it, or map a supported type");
        if (BeginObject()) MapJson(*this, out);
    }
}

template <class T>
bool LoadJsonResource(std::string_view path, T& rec, std::string_view tag) {
    std::optional<TextResource> file = TextResources::Read(path);
    if (!file) return false;
    JsonReader reader(file->text, std::move(file->name));
    reader.Read(rec);
    return reader.Report(tag);
}

}  // namespace eng
