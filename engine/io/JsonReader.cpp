/*
 * Parses JSON text into a document tree, then checks the type and range of its values as records
 * are mapped from it. JsonReader's constructor runs the library's event parser over PathSax, which
 * passes each event on to the library's tree builder and tracks the key path beside it. A node is
 * a pointer into that tree, a path and a pointer to the shared State, whose error list both
 * parsing and mapping append to; success means that list is empty. A null node pointer stands for
 * an absent value, and the Read and Begin methods dereference it unchecked, so Get tests it first.
 */
#include "engine/io/JsonReader.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/DevLog.h"

namespace eng {

namespace json_detail {
struct State {
    nlohmann::json doc;
    bool parsed = false;
    std::string source;
    std::vector<std::string> errors;
};
}  // namespace json_detail

namespace {

// The wording completes the "(it is ...)" part of the messages below.
const char* TypeName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::string:
            return "text";
        case nlohmann::json::value_t::boolean:
            return "true/false";
        case nlohmann::json::value_t::number_float:
            return "a real number";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        default:
            return "something else";
    }
}

}  // namespace

// --- JsonNode -------------------------------------------------------------------------------------

void JsonNode::Problem(std::string_view problem) {
    std::string line = state_->source + ": ";
    line += path_.empty() ? std::string("the document") : path_;
    line += ' ';
    line += problem;
    state_->errors.push_back(std::move(line));
}

void JsonNode::Fail(std::string_view key, std::string_view problem) {
    // A temporary node carries the member's path: "Count" failed on the node "EnemyGroups[2]" is
    // reported at "EnemyGroups[2].Count". The member need not exist, as Problem uses only the path
    // and the state.
    JsonNode(node_, path_.empty() ? std::string(key) : path_ + "." + std::string(key), state_)
        .Problem(problem);
}

bool JsonNode::Has(std::string_view key) const {
    if (!node_ || !node_->is_object()) return false;
    auto it = node_->find(key);
    return it != node_->end() && !it->is_null();
}

JsonNode JsonNode::Member(std::string_view key) {
    std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    // An absent parent gives an absent member without an error, so optional records can be walked
    // through freely.
    if (!node_) return JsonNode(nullptr, std::move(path), state_);
    if (!node_->is_object()) {
        // Reported once however many fields a record asks of it.
        if (!shapeReported_) Problem(std::string("is not an object (it is ") + TypeName(*node_) + ")");
        shapeReported_ = true;
        return JsonNode(nullptr, std::move(path), state_);
    }
    auto it = node_->find(key);
    // Null is treated like a missing key: Field skips an absent member, which leaves the record's
    // default in place.
    const nlohmann::json* member = (it == node_->end() || it->is_null()) ? nullptr : &*it;
    return JsonNode(member, std::move(path), state_);
}

// `index` must be below the count BeginArray gave; the library does not check it on a const list.
JsonNode JsonNode::Element(size_t index) const {
    return JsonNode(&(*node_)[index], path_ + "[" + std::to_string(index) + "]", state_);
}

// Takes any of the library's three number kinds and brings it to int64_t before the final range
// check. `out` may already be written when this returns false, so callers pass a local and copy it
// only on success. `hi` must not be negative, because it is cast to unsigned below.
bool JsonNode::ReadSigned(int64_t& out, int64_t lo, int64_t hi) {
    const nlohmann::json& v = *node_;
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        out = v.get<int64_t>();
    } else if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        // Compared as unsigned before the cast: 18446744073709551615 would otherwise turn into -1
        // and could pass the check against `lo`.
        if (u > static_cast<uint64_t>(hi)) {
            Problem("is " + std::to_string(u) + ", out of range (" + std::to_string(lo) + " to " +
                    std::to_string(hi) + ")");
            return false;
        }
        out = static_cast<int64_t>(u);
    } else if (v.is_number_float()) {
        double d = v.get<double>();
        // Tools that write every number as a real still mean an integer by 3.0.
        if (d != std::floor(d) || !(d >= -9.2e18 && d <= 9.2e18)) {
            Problem("is not an integer (it is " + v.dump() + ")");
            return false;
        }
        // The bounds above lie just inside the int64_t range (about 9.22e18), so this cast is
        // defined.
        out = static_cast<int64_t>(d);
    } else {
        Problem(std::string("is not an integer (it is ") + TypeName(v) + ")");
        return false;
    }
    if (out < lo || out > hi) {
        Problem("is " + std::to_string(out) + ", out of range (" + std::to_string(lo) + " to " +
                std::to_string(hi) + ")");
        return false;
    }
    return true;
}

bool JsonNode::ReadUnsigned(uint64_t& out, uint64_t hi) {
    int64_t v;
    // The lower bound of 0 makes a negative number an out-of-range error, and capping `hi` at
    // INT64_MAX keeps its cast from going negative. For a uint8_t field, 256 is reported as out of
    // range (0 to 255).
    if (!ReadSigned(v, 0, hi > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(hi)))
        return false;
    out = static_cast<uint64_t>(v);
    return true;
}

bool JsonNode::ReadNumber(double& out, double limit) {
    if (!node_->is_number()) {
        Problem(std::string("is not a number (it is ") + TypeName(*node_) + ")");
        return false;
    }
    out = node_->get<double>();
    // `limit` is the largest value of the field's own type, so 1e39 is refused for a float but
    // accepted for a double.
    if (std::fabs(out) > limit) {
        Problem("is " + node_->dump() + ", out of range");
        return false;
    }
    return true;
}

bool JsonNode::ReadBool(bool& out) {
    if (!node_->is_boolean()) {
        Problem(std::string("is not true or false (it is ") + TypeName(*node_) + ")");
        return false;
    }
    out = node_->get<bool>();
    return true;
}

bool JsonNode::ReadString(std::string& out) {
    if (!node_->is_string()) {
        Problem(std::string("is not text (it is ") + TypeName(*node_) + ")");
        return false;
    }
    out = node_->get_ref<const std::string&>();
    return true;
}

bool JsonNode::BeginObject() {
    if (node_->is_object()) return true;
    Problem(std::string("is not an object (it is ") + TypeName(*node_) + ")");
    // Keeps Member from reporting the same wrong shape again on this node.
    shapeReported_ = true;
    return false;
}

bool JsonNode::BeginArray(size_t& count) {
    if (!node_->is_array()) {
        Problem(std::string("is not a list (it is ") + TypeName(*node_) + ")");
        return false;
    }
    count = node_->size();
    return true;
}

// --- JsonReader -----------------------------------------------------------------------------------

namespace {

// Builds the document like the library's own reader while keeping the key path of the value being
// read, so an error the library raises mid-parse (a number too large for a double) names its key,
// and stops at JsonReader::kMaxDepth before a hostile file eats the stack or the memory.
class PathSax {
public:
    using json = nlohmann::json;
    PathSax(json& root, json_detail::State& state) : dom_(root, false), state_(state) {}

    bool null() { return Value() && dom_.null(); }
    bool boolean(bool v) { return Value() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return Value() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& text) {
        return Value() && dom_.number_float(v, text);
    }
    bool string(json::string_t& v) { return Value() && dom_.string(v); }
    bool binary(json::binary_t& v) { return Value() && dom_.binary(v); }
    bool start_object(std::size_t n) { return Open(false) && dom_.start_object(n); }
    bool key(json::string_t& k) {
        // The parser sends a key only inside an object, so there is a frame to hold it. It stays
        // set while the member's value is read, nested ones included.
        frames_.back().key = k;
        return dom_.key(k);
    }
    bool end_object() { return Close() && dom_.end_object(); }
    bool start_array(std::size_t n) { return Open(true) && dom_.start_array(n); }
    bool end_array() { return Close() && dom_.end_array(); }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        std::string what = e.what();
        if (size_t at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
        // The parser raises this in place of number_float, so the element is not yet counted and
        // Path still points at it: in {"a":[1,1e400]} the list's count is 1 and the error names
        // a[1].
        if (e.id == 406)  // a number literal outside the range of a double
            Fail("is out of range (" + what + ")");
        else  // e.what() read "[json.exception.parse_error.101] parse error at line 3, column 7: ..."
            state_.errors.push_back(state_.source + ": is not valid JSON (" + what + ")");
        return false;
    }

private:
    struct Frame {
        bool array = false;
        size_t count = 0;  // elements finished so far: the index of the one being read
        std::string key;   // the member being read
    };

    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            if (f.array) {
                path += "[" + std::to_string(f.count) + "]";
            } else {
                if (!path.empty()) path += '.';
                path += f.key;
            }
        }
        return path;
    }
    // Builds the message itself, as there are no nodes yet while the text is being parsed.
    void Fail(const std::string& problem) {
        const std::string path = Path();
        state_.errors.push_back(state_.source + ": " + (path.empty() ? "the document" : path) + " " +
                                problem);
    }
    // A value (or a list or object) is complete: the next element of a list gets the next index.
    bool Value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
        return true;
    }
    // Runs before the tree builder sees the list or object, so one too deep is never added. With
    // 128 frames open the next one fails, and returning false stops the parse.
    bool Open(bool array) {
        if (frames_.size() >= JsonReader::kMaxDepth) {
            Fail("is nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
            return false;
        }
        frames_.push_back(Frame{array, 0, {}});
        return true;
    }
    bool Close() {
        // The frame goes first, so that Value counts the finished list or object in the one around
        // it.
        frames_.pop_back();
        return Value();
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    json_detail::State& state_;
    std::vector<Frame> frames_;
};

}  // namespace

JsonReader::JsonReader(std::string_view text, std::string source)
    : state_(std::make_unique<json_detail::State>()) {
    state_->source = std::move(source);
    try {
        PathSax sax(state_->doc, *state_);
        state_->parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &sax) && state_->errors.empty();
    } catch (const nlohmann::json::exception& e) {
        // Whatever else the library may throw while reading a file is that file's error, not the
        // game's end.
        state_->errors.push_back(state_->source + ": could not be read as JSON (" + e.what() + ")");
    }
    // Drops whatever part of the tree was built before the error.
    if (!state_->parsed) state_->doc = nullptr;
}

JsonReader::~JsonReader() = default;
// Moving passes on the heap-held State without relocating it, so nodes handed out earlier stay
// valid while the new owner lives. The moved-from reader has no State left and must not be asked
// for anything until it is assigned again.
JsonReader::JsonReader(JsonReader&&) noexcept = default;
JsonReader& JsonReader::operator=(JsonReader&&) noexcept = default;

JsonNode JsonReader::Root() {
    // The `parsed` flag tells a failed parse from a text that is just "null": the latter gives a
    // present node, so mapping a record onto it reports that the document is not an object.
    return JsonNode(state_->parsed ? &state_->doc : nullptr, "", state_.get());
}

bool JsonReader::Ok() const {
    return state_->errors.empty();
}

const std::vector<std::string>& JsonReader::Errors() const {
    return state_->errors;
}

bool JsonReader::Report(std::string_view tag) const {
    // The errors stay in the list, so a second call logs them again.
    for (const std::string& e : state_->errors) DevLog::Error(tag, e);
    return Ok();
}

}  // namespace eng
