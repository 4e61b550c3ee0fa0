// Reading zip archives (stored and deflated entries) and unpacking them into a folder.
//
// Entries come in archive order. An entry is refused, and nothing of it is written, when its name
// would land outside the folder (absolute, "..", a backslash or a control character), when it is
// a symbolic link or encrypted, or when it would expand past kMaxZipEntryBytes or past
// kMaxZipExpansion times its compressed size. An entry's CRC is checked before its file is kept,
// and a file is written through a temporary name, so a damaged archive leaves no partial file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct zip;

namespace mma {

inline constexpr std::uint64_t kMaxZipEntryBytes = 64ull << 20;
inline constexpr std::uint64_t kMaxZipExpansion = 100;

struct ZipEntry {
    std::uint64_t index = 0;
    std::string name;       // as stored: "seq/Seq0.jpg", "seq/"
    std::string directory;  // the directory part: "seq", or "" at the top
    std::string fileName;   // "Seq0.jpg"; "" for a folder entry
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
    std::uint32_t crc = 0;
    int compressionMethod = 0;  // 0 stored, 8 deflated
    bool isDirectory = false;
    bool isSymlink = false;
    bool isEncrypted = false;
};

class ZipArchive {
public:
    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // False, with the reason in `error`, for a missing, truncated or otherwise damaged archive.
    bool Open(const std::filesystem::path& file, std::string& error);
    void Close();
    bool isOpen() const { return zip_ != nullptr; }
    const std::vector<ZipEntry>& entries() const { return entries_; }

    // Why an entry must not be unpacked, or "" when it may.
    static std::string Refusal(const ZipEntry& entry);
    // The entry's bytes, CRC checked; false for a refused entry or damaged data.
    bool Read(const ZipEntry& entry, std::vector<std::uint8_t>& out, std::string& error);
    // Writes a file entry at folder/name (its directories made as needed); a folder entry makes its
    // folder. The folder itself is the caller's and trusted.
    bool Extract(const ZipEntry& entry, const std::filesystem::path& folder, std::string& error);

private:
    struct zip* zip_ = nullptr;
    std::vector<ZipEntry> entries_;
};

struct UnpackResult {
    bool ok = false;                   // every entry was read and written, refused ones apart
    std::string error;                 // why it stopped
    int filesWritten = 0;
    std::vector<std::string> refused;  // names of refused entries, skipped
};

// Unpacks every entry of `archive` under `folder`, in archive order; `onEntry` hears of each entry
// before it is handled. Stops at the first damaged entry or failed write.
UnpackResult UnpackZip(const std::filesystem::path& archive, const std::filesystem::path& folder,
                       const std::function<void(const ZipEntry&)>& onEntry = {});

}  // namespace mma
