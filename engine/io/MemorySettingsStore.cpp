/*
 * Keeps settings in a map that writes and deletes change first, then returns the verdict of
 * Kept(). Reads look only at the map, so a value can be read back even when its write reported
 * failure. Simulated failure therefore changes the result and the unsaved flag, not the data.
 */
#include "engine/io/MemorySettingsStore.h"

#include "engine/io/StoredValue.h"

namespace eng {

struct MemorySettingsStore::Values {
    io::StoredValues map;
};

namespace {
constexpr std::string_view kWhere = "memory settings";
}

MemorySettingsStore::MemorySettingsStore() : values_(std::make_unique<Values>()) {}
// Defined here because unique_ptr needs the complete Values to delete it, and the header only
// declares that struct.
MemorySettingsStore::~MemorySettingsStore() = default;

bool MemorySettingsStore::Kept() {
    // One flag stands for the whole map: with failWrites_ on, SetInt sets it and returns false;
    // once off, the next write, delete or Flush() clears it for everything held earlier.
    unsaved_ = failWrites_;
    return !failWrites_;
}

bool MemorySettingsStore::Flush() {
    return Kept();
}

int32_t MemorySettingsStore::GetInt(std::string_view key, int32_t def) {
    auto it = values_->map.find(key);
    return it == values_->map.end() ? def : io::IntOrDefault(kWhere, key, it->second, def);
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view def) {
    auto it = values_->map.find(key);
    return it == values_->map.end() ? std::string(def) : io::StringOrDefault(kWhere, key, it->second, def);
}

bool MemorySettingsStore::SetInt(std::string_view key, int32_t value) {
    io::Replace(kWhere, values_->map, key, io::StoredValue::Int(value));
    return Kept();
}

bool MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    io::Replace(kWhere, values_->map, key, io::StoredValue::Text(value));
    return Kept();
}

bool MemorySettingsStore::HasKey(std::string_view key) {
    return values_->map.contains(key);
}

bool MemorySettingsStore::DeleteKey(std::string_view key) {
    auto it = values_->map.find(key);
    if (it != values_->map.end()) values_->map.erase(it);
    return Kept();
}

bool MemorySettingsStore::DeleteAll() {
    values_->map.clear();
    return Kept();
}

bool MemorySettingsStore::WriteBatch(const SettingsBatch& batch) {
    for (const SettingsBatch::Entry& e : batch.Entries())
        io::Replace(kWhere, values_->map, e.key,
                    e.isText ? io::StoredValue::Text(e.text) : io::StoredValue::Int(e.integer));
    return Kept();
}

}  // namespace eng
