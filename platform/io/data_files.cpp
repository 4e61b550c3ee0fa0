/*
 * Maps relative names to paths under one root folder and does the file work there. The DataFiles
 * calls that touch the disk pass their name through Checked, which relies on IsSafeRelativePath
 * and logs a refusal, before any file is opened or changed. Writing ends in WriteFileAtomically,
 * which builds the new content beside the target and swaps it in by a rename. Failures come back
 * as false, with file system errors taken as error codes.
 */
#include "platform/io/data_files.h"

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "platform/core/world.h"

namespace mma {

bool IsSafeRelativePath(std::string_view path, bool allowTrailingSlash) {
    if (path.empty() || path.front() == '/') return false;
    // One slash is dropped, so "a/" passes as "a" while "a//" still ends in an empty part and is
    // refused.
    if (allowTrailingSlash && path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    std::size_t start = 0;
    // The bound includes size() so that a slash left at the end yields an empty last part: for
    // "a/" start becomes 2, the size, and the path is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // Unsigned matters here: as signed values the bytes of UTF-8 letters would be negative,
        // fall below 0x20 and be refused.
        for (unsigned char c : part)
            if (c < 0x20 || c == 0x7f || c == '\\') return false;
        start = end + 1;
    }
    return true;
}

DataFiles::DataFiles(World& world) : world_(world), root_(world.settings().dataFolder) {}

// Refuses without logging, for callers that only want to ask; Checked adds the warning.
std::optional<std::filesystem::path> DataFiles::FullPath(std::string_view path) const {
    if (!IsSafeRelativePath(path, true)) return std::nullopt;
    return root_ / std::filesystem::path(std::string(path));
}

std::optional<std::filesystem::path> DataFiles::Checked(std::string_view path) const {
    auto full = FullPath(path);
    if (!full) world_.Debug().LogWarning("Refused a data path that leaves the data folder");
    return full;
}

bool DataFiles::Exists(std::string_view path) const {
    auto full = Checked(path);
    std::error_code ec;
    return full && std::filesystem::exists(*full, ec);
}

bool DataFiles::FileExists(std::string_view path) const {
    auto full = Checked(path);
    std::error_code ec;
    return full && std::filesystem::is_regular_file(*full, ec);
}

bool DataFiles::DirectoryExists(std::string_view path) const {
    auto full = Checked(path);
    std::error_code ec;
    return full && std::filesystem::is_directory(*full, ec);
}

bool DataFiles::CreateDirectory(std::string_view path) {
    auto full = Checked(path);
    if (!full) return false;
    std::error_code ec;
    std::filesystem::create_directories(*full, ec);
    // The folder itself is tested because create_directories also returns false when the folder
    // was already there.
    if (std::filesystem::is_directory(*full, ec)) return true;
    world_.Debug().LogWarning("Could not create a folder in the data folder: " + std::string(path));
    return false;
}

bool DataFiles::ReadAllBytes(std::string_view path, std::vector<std::uint8_t>& out) const {
    out.clear();
    auto full = Checked(path);
    if (!full) return false;
    std::error_code ec;
    // Keeps folders and special files such as pipes, where opening could block, away from fopen.
    if (!std::filesystem::is_regular_file(*full, ec)) return false;
    std::FILE* f = std::fopen(full->c_str(), "rb");
    if (!f) return false;
    bool ok = true;
    std::uint8_t block[65536];
    for (;;) {
        std::size_t n = std::fread(block, 1, sizeof block, f);
        out.insert(out.end(), block, block + n);
        // A short block means the end or an error, and ferror tells which. A file of exactly 65536
        // bytes takes a second read, which returns 0 and ends the loop.
        if (n < sizeof block) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                         std::string& error) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    // A failure here is not checked, as it shows up when the temporary file can't be created.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    auto temp = target;
    // Process id and counter keep simultaneous writers apart: process 1234 writes
    // "Intro.mp4.part1234-0" first. Staying in the target's folder keeps both names on one file
    // system, which a rename needs.
    temp += ".part" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.filename().string();
        return false;
    }
    std::size_t written = 0;
    bool ok = true;
    while (written < bytes.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from what was accepted; one
        // interrupted by a signal is repeated.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The data has to reach the disk before the rename, or a crash could leave the target's name
    // on a file with missing content.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok) {
        std::filesystem::rename(temp, target, ec);
        ok = !ec;
    }
    if (!ok) {
        error = "cannot write " + target.filename().string();
        // The target is untouched at this point, so only the temporary file has to go.
        std::filesystem::remove(temp, ec);
    }
    return ok;
}

bool DataFiles::WriteAllBytes(std::string_view path, std::span<const std::uint8_t> bytes) {
    auto full = Checked(path);
    // Checked accepts a trailing slash, which names a folder and can't be written as a file.
    if (!full || (!path.empty() && path.back() == '/')) return false;
    std::string error;
    if (WriteFileAtomically(*full, bytes, error)) return true;
    world_.Debug().LogWarning("Could not write to the data folder: " + error);
    return false;
}

bool DataFiles::WriteAllText(std::string_view path, std::string_view text) {
    return WriteAllBytes(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

bool DataFiles::Delete(std::string_view path) {
    auto full = Checked(path);
    if (!full) return false;
    std::error_code ec;
    // Removing a missing path sets no error, so the answer is then true.
    std::filesystem::remove_all(*full, ec);
    return !ec;
}

}  // namespace mma
