/*
 * Checks the encoding and parsing of HTTP form bodies and two URL helpers by comparing strings,
 * with no server or world. Fields go to a body and back, and single strings are encoded and
 * decoded again.
 */
#include "platform/net/http_form.h"

#include <gtest/gtest.h>

#include "platform/net/http_client.h"

namespace mma {
namespace {

TEST(HttpForm, EncodesInOrderWithEmptyValues) {
    HttpForm form;
    // The chain mixes text and a number: -1 must come out as plain decimal text, and the empty
    // GameProgress keeps its name and equals sign.
    form.AddField("DeviceID", "a b&c/d").AddField("GameProgress", "").AddField("Others", "x").AddField("UniqueID", -1);
    EXPECT_EQ(form.Encode(), "DeviceID=a+b%26c%2Fd&GameProgress=&Others=x&UniqueID=-1");
    EXPECT_EQ(ParseFormFields(form.Encode()), form.fields());
}

TEST(HttpForm, EncodingRoundTrips) {
    // The explicit length 8 keeps the zero byte and the text after it; a bare literal would end at
    // "nul".
    const std::string cases[] = {"", "plain", "a+b=c&d", "100%", "ünï €", "line\nbreak", "/FIGHTER/1/true/",
                                 std::string("nul\0byte", 8)};
    for (const auto& text : cases) {
        const std::string encoded = FormEncode(text);
        // Both searches must stop at the same place, so the first special character in the output
        // is a plus or a percent sign. For "plain" both give npos.
        EXPECT_EQ(encoded.find_first_of("&=+ /%\n"), encoded.find_first_of("+%")) << text;
        EXPECT_EQ(FormDecode(encoded), text) << text;
    }
    EXPECT_EQ(FormDecode("%zz%4"), "%zz%4");  // malformed escapes stay as they are
    EXPECT_EQ(ParseFormFields("a=1&&b=&c"),
              (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", ""}, {"c", ""}}));
}

TEST(HttpAddress, SchemesAndJoins) {
    struct Case {
        const char* url;
        const char* scheme;
    };
    // An empty scheme means the address is refused: another scheme, no host, or a blank or line
    // break inside.
    const Case cases[] = {{"http://a", "http"},           {"https://a/b?c", "https"}, {"HTTPS://a", "https"},
                          {"ftp://a", ""},                {"file:///etc/passwd", ""}, {"javascript:x", ""},
                          {"http://", ""},                {"http:///x", ""},          {"", ""},
                          {"http://a b", ""},             {"http://a\n", ""},         {"a/b", ""}};
    for (const auto& c : cases) EXPECT_EQ(HttpScheme(c.url), c.scheme) << c.url;
    EXPECT_EQ(JoinUrl("https://h/", "/Dravenko_PHP/x.php"), "https://h/Dravenko_PHP/x.php");
    EXPECT_EQ(JoinUrl("https://h", "Rewards/x.php"), "https://h/Rewards/x.php");
    EXPECT_EQ(JoinUrl("", "/x"), "");
}

}  // namespace
}  // namespace mma
