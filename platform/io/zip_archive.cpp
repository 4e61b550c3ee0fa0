/*
 * Opens a zip read-only, copies each entry's metadata into a list, and serves reads and extraction
 * from that list and the open handle. UnpackZip drives it: Open once, then for each entry Refusal
 * and Extract, which calls Read and passes the checked bytes to WriteFileAtomically. Read and
 * Extract ask Refusal again, so a direct caller meets the same limits. A file entry is held whole
 * in memory until it has been checked.
 */
#include "platform/io/zip_archive.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include "platform/io/data_files.h"

namespace mma {

ZipArchive::~ZipArchive() { Close(); }

// Also the first step of Open and the way out of a failed one. References to elements of entries()
// become invalid here, so an entry still needed later has to be copied first.
void ZipArchive::Close() {
    if (zip_) zip_discard(zip_);
    zip_ = nullptr;
    entries_.clear();
}

bool ZipArchive::Open(const std::filesystem::path& file, std::string& error) {
    Close();
    int code = 0;
    // ZIP_CHECKCONS adds libzip's consistency checks, so an archive whose headers disagree fails
    // here rather than halfway through unpacking.
    zip_ = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip_) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = std::string("cannot open the archive: ") + zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            error = "a damaged entry in the archive";
            Close();
            return false;
        }
        ZipEntry e;
        e.index = static_cast<std::uint64_t>(i);
        e.name = st.name;
        // A value libzip does not report becomes 0, which later checks treat strictly: a missing
        // compressed size gets any non-empty entry refused, and a missing CRC matches only data
        // whose CRC is 0, such as no data.
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        e.crc = (st.valid & ZIP_STAT_CRC) ? st.crc : 0;
        e.compressionMethod = (st.valid & ZIP_STAT_COMP_METHOD) ? st.comp_method : 0;
        e.isEncrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        e.isDirectory = !e.name.empty() && e.name.back() == '/';
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // For entries made on Unix the file mode sits in the upper 16 bits: 0xA1FF0000 shifts to
        // 0xA1FF, whose type bits 0xA000 mean a symbolic link.
        if (zip_file_get_external_attributes(zip_, e.index, 0, &opsys, &attributes) == 0 && opsys == ZIP_OPSYS_UNIX)
            e.isSymlink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        // "seq/" is trimmed to "seq" and kept whole as the directory. "seq/Seq0.jpg" splits at
        // position 3 into "seq" and "Seq0.jpg".
        std::string trimmed = e.isDirectory ? e.name.substr(0, e.name.size() - 1) : e.name;
        auto slash = trimmed.rfind('/');
        if (e.isDirectory) {
            e.directory = trimmed;
        } else {
            e.directory = slash == std::string::npos ? "" : trimmed.substr(0, slash);
            e.fileName = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
        }
        entries_.push_back(std::move(e));
    }
    return true;
}

// The first reason that applies is the one reported. It needs only the entry's metadata, so it can
// be asked without an open archive.
std::string ZipArchive::Refusal(const ZipEntry& entry) {
    if (!IsSafeRelativePath(entry.name, true)) return "its name leaves the folder";
    if (entry.isSymlink) return "it is a symbolic link";
    if (entry.isEncrypted) return "it is encrypted";
    if (entry.size > kMaxZipEntryBytes) return "it expands past the size limit";
    // Multiplying avoids a division by a compressed size of 0. Ten compressed bytes may become
    // 1000 but not 1001, and an empty entry passes because 0 > 0 is false.
    if (entry.size > kMaxZipExpansion * entry.compressedSize) return "it expands too much for its compressed size";
    return "";
}

bool ZipArchive::Read(const ZipEntry& entry, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    if (!zip_) {
        error = "no archive is open";
        return false;
    }
    if (std::string why = Refusal(entry); !why.empty()) {
        error = entry.name + " refused: " + why;
        return false;
    }
    zip_file_t* f = zip_fopen_index(zip_, entry.index, 0);
    if (!f) {
        error = entry.name + ": " + zip_strerror(zip_);
        return false;
    }
    // Refusal has already capped the claimed size at 64 MiB, so a false header cannot make this
    // reserve more.
    out.reserve(static_cast<std::size_t>(entry.size));
    std::uint8_t block[65536];
    bool ok = true;
    for (;;) {
        zip_int64_t n = zip_fread(f, block, sizeof block);
        if (n < 0) {
            error = entry.name + ": " + zip_file_strerror(f);
            ok = false;
            break;
        }
        if (n == 0) break;
        // Never trust the header's size: more data than it claims is damage, not content.
        if (out.size() + static_cast<std::size_t>(n) > entry.size) {
            error = entry.name + ": more data than the archive says";
            ok = false;
            break;
        }
        out.insert(out.end(), block, block + n);
    }
    zip_fclose(f);
    if (ok && out.size() != entry.size) {
        error = entry.name + ": the data ends early";
        ok = false;
    }
    if (ok) {
        // zlib takes the length as a uInt, hence the chunks of at most 1 GiB. Empty data skips the
        // loop and keeps the starting CRC of 0.
        uLong crc = crc32(0L, Z_NULL, 0);
        std::size_t done = 0;
        while (done < out.size()) {
            const uInt chunk = static_cast<uInt>(std::min<std::size_t>(out.size() - done, 1u << 30));
            crc = crc32(crc, out.data() + done, chunk);
            done += chunk;
        }
        if (static_cast<std::uint32_t>(crc) != entry.crc) {
            error = entry.name + ": CRC error";
            ok = false;
        }
    }
    // A failed read leaves `out` empty, so a caller does not see the part that was read before the
    // damage.
    if (!ok) out.clear();
    return ok;
}

bool ZipArchive::Extract(const ZipEntry& entry, const std::filesystem::path& folder, std::string& error) {
    if (std::string why = Refusal(entry); !why.empty()) {
        error = entry.name + " refused: " + why;
        return false;
    }
    std::error_code ec;
    if (!entry.directory.empty()) {
        std::filesystem::create_directories(folder / entry.directory, ec);
        // The folder's existence decides, not the result of create_directories: a folder that was
        // already there is fine, while a plain file in its place fails.
        if (!std::filesystem::is_directory(folder / entry.directory, ec)) {
            error = "cannot create the folder " + entry.directory;
            return false;
        }
    }
    if (entry.isDirectory) return true;
    std::vector<std::uint8_t> bytes;
    if (!Read(entry, bytes, error)) return false;
    return WriteFileAtomically(folder / entry.name, bytes, error);
}

UnpackResult UnpackZip(const std::filesystem::path& archive, const std::filesystem::path& folder,
                       const std::function<void(const ZipEntry&)>& onEntry) {
    UnpackResult result;
    ZipArchive zip;
    if (!zip.Open(archive, result.error)) return result;
    // A refused entry is noted and skipped without making the result a failure. A failed
    // extraction returns with `ok` still false, and the files written before it stay in the folder
    // and in the count.
    for (const ZipEntry& entry : zip.entries()) {
        if (onEntry) onEntry(entry);
        if (!ZipArchive::Refusal(entry).empty()) {
            result.refused.push_back(entry.name);
            continue;
        }
        if (!zip.Extract(entry, folder, result.error)) return result;
        if (!entry.isDirectory) ++result.filesWritten;
    }
    result.ok = true;
    return result;
}

}  // namespace mma
