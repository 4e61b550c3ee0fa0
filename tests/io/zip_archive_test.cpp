/*
 * Packs archives, then opens and unpacks them and compares the files byte for byte. Ordinary
 * archives come from the zip program; those with odd names, links or damage are made with libzip.
 * Three outcomes are kept apart: an archive that cannot be opened fails, a damaged entry stops the
 * unpacking with an error, and a refused entry is listed and skipped while the rest goes on.
 */
#include "platform/io/zip_archive.h"

#include <fstream>
#include <sys/stat.h>
#include <zip.h>

#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Creates the parent folders first, since a stream cannot open a file in a missing folder. The
// temporary stream closes at the end of its statement, so the file is complete when the function
// returns.
void WriteFile(const fs::path& p, const Bytes& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A file that cannot be opened gives an empty result, not an error.
Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Repeatable bytes that deflate cannot shrink. The unsigned arithmetic wraps at 32 bits, and the
// top byte is taken because the low bits of such a generator repeat in short cycles.
Bytes Noise(std::size_t n, std::uint32_t seed) {
    Bytes out(n);
    for (auto& b : out) b = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    return out;
}

// Numbered lines: text that deflates well, though not past the expansion limit.
Bytes Text(std::size_t n) {
    Bytes out;
    // The varying number keeps the lines from being too alike. The last line is cut where needed,
    // so the result is exactly n bytes long.
    for (std::uint32_t i = 0, seed = 7; out.size() < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        for (char c : "frame " + std::to_string(i) + " shows " + std::to_string(seed % 100000) + "\n")
            if (out.size() < n) out.push_back(static_cast<std::uint8_t>(c));
    }
    return out;
}

// An archive written with libzip, for names the zip program will not store.
struct LibzipEntry {
    std::string name;
    Bytes data;
    bool symlink = false;
};
// A failed ASSERT ends this helper only, and the calling test goes on.
void MakeArchive(const fs::path& file, const std::vector<LibzipEntry>& entries) {
    int code = 0;
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr);
    for (const auto& e : entries) {
        // The final 0 leaves the buffer with the caller. libzip reads it as late as zip_close, so
        // `entries` must stay alive until then.
        zip_source_t* src = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
        zip_int64_t index = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << e.name;
        // For an archive made on Unix, the upper 16 bits of the external attributes hold the file
        // mode, and the link type there marks the entry as a symlink. The entry's data is then the
        // path it points to.
        if (e.symlink)
            zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// Sources and archives go into one folder and unpacked files into the other, so a file found in
// `out` can only come from unpacking.
class ZipTest : public ::testing::Test {
protected:
    test::TempFolder work;
    test::TempFolder out;
};

TEST_F(ZipTest, AnArchiveOfTheZipProgramUnpacksInOrderByteExact) {
    const Bytes stored = Noise(5000, 1);
    const Bytes deflated = Text(20000);
    const Bytes frame = Noise(3000, 2);
    WriteFile(work.path() / "stored.bin", stored);
    WriteFile(work.path() / "deflated.txt", deflated);
    WriteFile(work.path() / "seq" / "Seq0.jpg", frame);
    // The cd makes the stored names relative. The -n option stores .bin and .jpg files
    // uncompressed, so the archive holds both methods, and -r adds "seq/" as an entry of its own.
    const std::string command = "cd '" + work.path().string() +
                                "' && zip -q -X -r -n .bin:.jpg content.zip stored.bin deflated.txt seq";
    ASSERT_EQ(std::system(command.c_str()), 0) << "the zip program is needed";

    ZipArchive zip;
    std::string error;
    ASSERT_TRUE(zip.Open(work.path() / "content.zip", error)) << error;
    std::vector<std::string> names;
    for (const auto& e : zip.entries()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"stored.bin", "deflated.txt", "seq/", "seq/Seq0.jpg"}));
    const auto& e = zip.entries();
    EXPECT_EQ(e[0].compressionMethod, ZIP_CM_STORE);
    EXPECT_EQ(e[1].compressionMethod, ZIP_CM_DEFLATE);
    EXPECT_LT(e[1].compressedSize, e[1].size);
    EXPECT_TRUE(e[2].isDirectory);
    EXPECT_EQ(e[2].directory, "seq");
    EXPECT_EQ(e[2].fileName, "");
    EXPECT_EQ(e[3].directory, "seq");
    EXPECT_EQ(e[3].fileName, "Seq0.jpg");
    EXPECT_EQ(e[0].directory, "");

    std::vector<std::string> heard;
    UnpackResult result = UnpackZip(work.path() / "content.zip", out.path(),
                                    [&](const ZipEntry& entry) { heard.push_back(entry.name); });
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(heard, names);
    // Four entries are reported to the callback, but the folder does not count as a written file.
    EXPECT_EQ(result.filesWritten, 3);
    EXPECT_TRUE(result.refused.empty());
    EXPECT_EQ(ReadFile(out.path() / "stored.bin"), stored);
    EXPECT_EQ(ReadFile(out.path() / "deflated.txt"), deflated);
    EXPECT_EQ(ReadFile(out.path() / "seq" / "Seq0.jpg"), frame);

    // A truncated copy is an error, not an empty archive.
    Bytes whole = ReadFile(work.path() / "content.zip");
    // A zip's directory stands at its end, so losing even the last 10 bytes makes the archive
    // unreadable.
    for (std::size_t keep : {whole.size() - 10, whole.size() / 2, std::size_t(30), std::size_t(0)}) {
        WriteFile(work.path() / "cut.zip", Bytes(whole.begin(), whole.begin() + keep));
        ZipArchive cut;
        EXPECT_FALSE(cut.Open(work.path() / "cut.zip", error)) << keep;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(UnpackZip(work.path() / "cut.zip", out.path()).ok) << keep;
    }
}

TEST_F(ZipTest, ADamagedEntryFailsItsCrcAndLeavesNoFile) {
    const Bytes good = Noise(4000, 3);
    MakeArchive(work.path() / "a.zip", {{"first.txt", Bytes{'o', 'k'}}, {"second.bin", good}});
    Bytes whole = ReadFile(work.path() / "a.zip");
    // Flip one byte inside the second entry's data (libzip stores noise as it is).
    auto at = std::search(whole.begin(), whole.end(), good.begin() + 1000, good.begin() + 1016);
    // Finding these 16 bytes also proves that the entry was stored uncompressed; otherwise there
    // would be nothing to flip.
    ASSERT_NE(at, whole.end());
    *at ^= 0x55;
    WriteFile(work.path() / "a.zip", whole);

    UnpackResult result = UnpackZip(work.path() / "a.zip", out.path());
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("second.bin"), std::string::npos) << result.error;
    // The entry unpacked before the damaged one stays in place: a failure does not undo earlier
    // files.
    EXPECT_EQ(ReadFile(out.path() / "first.txt"), (Bytes{'o', 'k'}));
    EXPECT_FALSE(fs::exists(out.path() / "second.bin"));
    std::size_t files = 0;
    for ([[maybe_unused]] auto& f : fs::directory_iterator(out.path())) ++files;
    EXPECT_EQ(files, 1u);  // no temporary file either
}

TEST_F(ZipTest, EntriesThatWouldLeaveTheFolderAreRefused) {
    // One level below `out`, so that an entry such as "../x" would land where the listing at the
    // end can see it.
    const fs::path folder = out.path() / "unpack";
    fs::create_directories(folder);
    Bytes zeros(2 << 20, 0);  // deflates to a few kilobytes: far past the expansion limit
    MakeArchive(work.path() / "evil.zip", {{"../x", Bytes{'x'}},
                                           {"/abs", Bytes{'a'}},
                                           {"seq/../../y", Bytes{'y'}},
                                           {"back\\slash", Bytes{'b'}},
                                           {"link", Bytes{'/', 'e', 't', 'c'}, true},
                                           {"bomb.bin", zeros},
                                           {"fine/ok.txt", Bytes{'o', 'k'}}});
    ZipArchive zip;
    std::string error;
    ASSERT_TRUE(zip.Open(work.path() / "evil.zip", error)) << error;
    ASSERT_EQ(zip.entries().size(), 7u);
    EXPECT_EQ(zip.entries()[0].name, "../x");
    EXPECT_EQ(zip.entries()[1].name, "/abs");
    EXPECT_TRUE(zip.entries()[4].isSymlink);
    Bytes data;
    // Reading a single entry applies the refusal too, not just unpacking the whole archive.
    EXPECT_FALSE(zip.Read(zip.entries()[0], data, error));
    EXPECT_NE(error.find("refused"), std::string::npos);

    UnpackResult result = UnpackZip(work.path() / "evil.zip", folder);
    // Refused entries do not make the result a failure; the good entry after them is still
    // written.
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.refused,
              (std::vector<std::string>{"../x", "/abs", "seq/../../y", "back\\slash", "link", "bomb.bin"}));
    EXPECT_EQ(result.filesWritten, 1);
    EXPECT_EQ(ReadFile(folder / "fine" / "ok.txt"), (Bytes{'o', 'k'}));
    // Nothing else anywhere: not beside the folder, not in it, not at the root.
    std::vector<std::string> all;
    for (auto& f : fs::recursive_directory_iterator(out.path())) all.push_back(fs::relative(f.path(), out.path()));
    // Directory iteration has no fixed order, so the names are sorted before comparing.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"unpack", "unpack/fine", "unpack/fine/ok.txt"}));
    EXPECT_FALSE(fs::exists("/abs"));
}

TEST_F(ZipTest, SizeLimits) {
    ZipEntry e;
    e.name = "a.bin";
    e.size = kMaxZipEntryBytes;
    e.compressedSize = kMaxZipEntryBytes;
    EXPECT_EQ(ZipArchive::Refusal(e), "");
    e.size = kMaxZipEntryBytes + 1;
    // Raised along with the size, so the ratio stays at 1 and only the size limit can refuse the
    // entry.
    e.compressedSize = e.size;
    EXPECT_NE(ZipArchive::Refusal(e), "");
    e.size = 1000;
    // 1000 bytes from 10 is an expansion of 100 and still allowed; from 9 it is about 111 and
    // refused.
    e.compressedSize = 10;
    EXPECT_EQ(ZipArchive::Refusal(e), "");
    e.compressedSize = 9;
    EXPECT_NE(ZipArchive::Refusal(e), "");
    // An empty entry has no ratio to work out and must be accepted.
    e.size = 0;
    e.compressedSize = 0;
    EXPECT_EQ(ZipArchive::Refusal(e), "");
}

}  // namespace
}  // namespace mma
