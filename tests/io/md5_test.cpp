/*
 * Compares MD5 hex text with well-known digests and checks that a string and a byte span of the
 * same content hash alike.
 */
#include "platform/io/md5.h"

#include <gtest/gtest.h>

namespace mma {
namespace {

TEST(Md5, KnownDigests) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    // Bytes past a NUL count.
    EXPECT_EQ(Md5Hex(std::string_view("a\0b", 3)), Md5Hex(std::span<const std::uint8_t>(
                                                        reinterpret_cast<const std::uint8_t*>("a\0b"), 3)));
    // Hashing that stopped at the NUL would make these two equal.
    EXPECT_NE(Md5Hex(std::string_view("a\0b", 3)), Md5Hex("a"));
}

}  // namespace
}  // namespace mma
