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
MemorySettingsStore::~MemorySettingsStore() = default;

int32_t MemorySettingsStore::GetInt(std::string_view key, int32_t def) {
    auto it = values_->map.find(key);
    return it == values_->map.end() ? def : io::IntOrDefault(kWhere, key, it->second, def);
}

std::string MemorySettingsStore::GetString(std::string_view key, std::string_view def) {
    auto it = values_->map.find(key);
    return it == values_->map.end() ? std::string(def) : io::StringOrDefault(kWhere, key, it->second, def);
}

bool MemorySettingsStore::SetInt(std::string_view key, int32_t value) {
    if (failWrites_) return false;
    auto it = values_->map.find(key);
    if (it == values_->map.end()) it = values_->map.emplace(std::string(key), io::StoredValue{}).first;
    it->second = io::StoredValue{.kind = io::StoredValue::Kind::Integer, .integer = value};
    return true;
}

bool MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    if (failWrites_) return false;
    auto it = values_->map.find(key);
    if (it == values_->map.end()) it = values_->map.emplace(std::string(key), io::StoredValue{}).first;
    it->second = io::StoredValue{.kind = io::StoredValue::Kind::Text, .text = std::string(value)};
    return true;
}

bool MemorySettingsStore::HasKey(std::string_view key) {
    return values_->map.contains(key);
}

bool MemorySettingsStore::DeleteKey(std::string_view key) {
    if (failWrites_) return false;
    auto it = values_->map.find(key);
    if (it != values_->map.end()) values_->map.erase(it);
    return true;
}

bool MemorySettingsStore::DeleteAll() {
    if (failWrites_) return false;
    values_->map.clear();
    return true;
}

bool MemorySettingsStore::WriteBatch(const SettingsBatch& batch) {
    if (failWrites_) return false;
    for (const SettingsBatch::Entry& e : batch.Entries()) {
        io::StoredValue value =
            e.isText ? io::StoredValue{.kind = io::StoredValue::Kind::Text, .text = e.text}
                     : io::StoredValue{.kind = io::StoredValue::Kind::Integer, .integer = e.integer};
        values_->map.insert_or_assign(e.key, std::move(value));
    }
    return true;
}

}  // namespace eng
