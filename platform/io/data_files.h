// Files and folders under the app's persistent data folder (world.Get<DataFiles>()).
//
// Paths are relative to the data folder, with "/" between their parts: "Movies/Intro.mp4". A path
// that is empty, absolute, has an empty, "." or ".." part, a backslash or a control character is
// refused (the call answers false or nothing and logs one line), so a name that came from a
// server can never reach outside the folder. Writes go to a temporary name beside the file and
// are renamed over it only when complete, so a full disk never leaves a half-written file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mma {

class World;

// True when `path` is a relative path that stays inside its folder (see above). A trailing "/"
// is allowed when `allowTrailingSlash` (a folder entry of an archive).
bool IsSafeRelativePath(std::string_view path, bool allowTrailingSlash = false);

class DataFiles {
public:
    explicit DataFiles(World& world);

    const std::filesystem::path& root() const { return root_; }
    // The full path of a safe relative path; nothing for an unsafe one.
    std::optional<std::filesystem::path> FullPath(std::string_view path) const;

    bool Exists(std::string_view path) const;
    bool FileExists(std::string_view path) const;
    bool DirectoryExists(std::string_view path) const;
    // Makes the folder and its parents; true when it exists afterwards.
    bool CreateDirectory(std::string_view path);
    // The whole file; false (and `out` empty) when it is missing, unreadable or not a file.
    bool ReadAllBytes(std::string_view path, std::vector<std::uint8_t>& out) const;
    // Writes through a temporary file and a rename; makes the parent folders. The old file is kept
    // when anything fails.
    bool WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes);
    bool WriteAllText(std::string_view path, std::string_view text);
    // A file, or a folder with everything in it. A missing path is not an error.
    bool Delete(std::string_view path);

private:
    std::optional<std::filesystem::path> Checked(std::string_view path) const;

    World& world_;
    std::filesystem::path root_;
};

// Writes `bytes` to `target` through a temporary file in the same folder and a rename. Used for
// files whose path was checked already.
bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         std::string& error);

}  // namespace mma
