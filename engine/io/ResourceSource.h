#pragma once
// A place the game's shipped files are read from, by a relative path with '/' between parts
// ("Levels/level_3.json"). Two kinds, both reading through SDL's file abstraction, which on a phone
// opens a path that is not absolute inside the app package's assets:
// - FolderSource: a folder on disk (data/ and the build's data/ on the desktop), listed by the
//   file system;
// - AssetSource: a packed asset tree (the app package's assets, or a folder laid out the same way
//   on the desktop), which cannot be listed and so carries its own list, AssetIndex.txt, made when
//   the tree is packed (cmake/PackAssets.cmake).
// TextResources reads through these; game code never opens a shipped file itself.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class ResourceRead { Read, Missing, Unreadable };

class ResourceSource {
public:
    virtual ~ResourceSource() = default;
    // The whole file into `bytes` (Read); Missing when the source has no such file; Unreadable when
    // it has one that cannot be read.
    virtual ResourceRead Read(const std::string& path, std::string& bytes) const = 0;
    // The names of the files directly in `folder` ("Levels" gives "level_1.json", …), in no order.
    virtual std::vector<std::string> List(const std::string& folder) const = 0;
    // Where it reads from, for dev-log lines.
    virtual std::string Where() const = 0;
};

class FolderSource final : public ResourceSource {
public:
    explicit FolderSource(std::filesystem::path root) : root_(std::move(root)) {}
    ResourceRead Read(const std::string& path, std::string& bytes) const override;
    std::vector<std::string> List(const std::string& folder) const override;
    std::string Where() const override { return root_.string(); }

private:
    std::filesystem::path root_;
};

class AssetSource final : public ResourceSource {
public:
    static constexpr const char* kIndexName = "AssetIndex.txt";
    // `prefix` goes before every path as it is: empty for the app package's own assets, a folder
    // with a trailing '/' for a packed tree on disk. The index is read here, once; without one the
    // files can still be read but none is listed (a dev-log error says so).
    explicit AssetSource(std::string prefix);
    ResourceRead Read(const std::string& path, std::string& bytes) const override;
    std::vector<std::string> List(const std::string& folder) const override;
    std::string Where() const override { return prefix_.empty() ? "the app's assets" : prefix_; }

private:
    std::string prefix_;
    bool indexed_ = false;
    std::vector<std::string> files_;  // every packed file's path, sorted
};

}  // namespace eng
