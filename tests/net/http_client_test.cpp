/*
 * Exercises HttpClient against a FakeGameServer that runs beside the world and answers by script.
 * A test first tells the server how to reply, then sends a request and steps the world through
 * Settle or StepUntil until the request is done, because results arrive only while the world runs.
 * It then compares both ends: the reply held by the HttpRequest and the requests recorded by the
 * server. Sender covers the coroutine route, writing its progress into a Seen that outlives it.
 * Other cases cover failures, redirects, certificates, image limits and the fake server itself.
 */
#include "platform/net/http_client.h"

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/io/image_decoder.h"
#include "tests/support/fake_game_server.h"
#include "tests/support/world_fixture.h"

namespace mma {
namespace {

using test::FakeGameServer;
using test::Redirect;
using test::Reply;
using test::StepUntil;
using Fields = std::vector<std::pair<std::string, std::string>>;

// What a sender saw; it lives outside the sender, which a test may destroy.
struct Seen {
    int started = 0;
    int resumed = 0;
    std::string error;
    std::string text;
    long status = 0;
};

class Sender : public Component {
public:
    // Must be set before Fetch starts, which writes through it straight away. The Seen has to
    // outlive the coroutine.
    Seen* seen = nullptr;
    // The request is taken by value so that the coroutine keeps its own handle while suspended.
    // The two counters stand on either side of the wait, so started without resumed means that it
    // is waiting or was ended there.
    Sequence Fetch(HttpRequest request) {
        ++seen->started;
        auto reply = co_await request;
        ++seen->resumed;
        seen->error = reply.error();
        seen->text = std::string(reply.text());
        seen->status = reply.responseCode();
    }
};

class HttpClientTest : public test::WorldTest {
protected:
    HttpClient& http() { return world().Get<HttpClient>(); }
    // Steps the world until the request is done and returns false if that takes longer than the
    // given seconds. The limit turns a lost reply into a failed test instead of an endless one.
    bool Settle(const HttpRequest& r, double seconds = 10) {
        return StepUntil(world(), [&] { return r.done(); }, seconds);
    }
    FakeGameServer server;
};

TEST_F(HttpClientTest, APostArrivesWithItsFieldsInOrderAndTheEmptyOnePresent) {
    server.Answer("POST", "/Dravenko_PHP/UpdateZorvat.php", Reply("stored"));
    HttpForm form;
    // The space, ampersand and slash would break the form body if sent as they are, so this value
    // checks the encoding. The empty field must still be sent and not dropped.
    form.AddField("DeviceID", "a b&c/d").AddField("GameProgress", "").AddField("Others", "x");
    HttpRequest r = http().Post(server.Url("/Dravenko_PHP/UpdateZorvat.php"), form);
    // Even a fast reply cannot be seen before the world has stepped, so a caller can count on a
    // new request being unfinished.
    EXPECT_FALSE(r.done());
    ASSERT_TRUE(Settle(r));
    EXPECT_EQ(r.error(), "");
    EXPECT_EQ(r.text(), "stored");
    EXPECT_EQ(r.responseCode(), 200);
    auto got = server.Requests("/Dravenko_PHP/UpdateZorvat.php");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    // The server has decoded the fields, so equal pairs in equal order show that the encoding can
    // be reversed.
    EXPECT_EQ(got[0].fields, (Fields{{"DeviceID", "a b&c/d"}, {"GameProgress", ""}, {"Others", "x"}}));
}

TEST_F(HttpClientTest, ABinaryGetIsByteExact) {
    std::vector<std::uint8_t> data(1 << 20);
    std::uint32_t seed = 99;
    // A small generator with a fixed seed fills one mebibyte (1 << 20 bytes) with the same varied
    // data on every run. The unsigned arithmetic wraps by definition, and the shift keeps the top
    // 8 bits.
    for (auto& b : data) b = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    data[0] = 0;  // a NUL at the start must not end anything
    server.ServeBytes("/SelmoranFiles.zip", data);
    HttpRequest r = http().Get(server.Url("/SelmoranFiles.zip"));
    ASSERT_TRUE(Settle(r));
    EXPECT_EQ(r.error(), "");
    // The count is checked apart from the content, so a truncated transfer shows up as a plain
    // number.
    EXPECT_EQ(r.downloadedBytes(), data.size());
    EXPECT_TRUE(r.bytes() == data);
    EXPECT_EQ(server.Requests("/SelmoranFiles.zip").at(0).method, "GET");
}

TEST_F(HttpClientTest, FailuresSetErrorAndDoneAndKeepTheBody) {
    server.Answer("POST", "/Dravenko_PHP/DownloadZorvat.php", Reply("server trouble", 500));
    server.Answer("GET", "/cut", Reply("never all of it").Dropped());
    // A server is started and destroyed just to learn a port on which nothing listens any more.
    int closedPort = 0;
    {
        FakeGameServer gone;
        closedPort = gone.port();
    }
    struct Case {
        const char* what;
        HttpRequest request;
        std::string body;
        long status;
    };
    // All requests are sent while the list is built and run side by side; the loop then waits for
    // each in turn.
    std::vector<Case> cases;
    cases.push_back({"500", http().Post(server.Url("/Dravenko_PHP/DownloadZorvat.php"), HttpForm{}),
                     "server trouble", 500});
    cases.push_back({"404", http().Get(server.Url("/nobody/here.php")), "", 404});
    // The status line arrived before the connection broke, so the status is 200 even though the
    // request failed. Code that looks at the status alone would take this for a success.
    cases.push_back({"dropped", http().Get(server.Url("/cut")), "", 200});
    cases.push_back({"closed port", http().Get("http://127.0.0.1:" + std::to_string(closedPort) + "/x"), "", 0});
    cases.push_back({"no host", http().Get("http://nohost.invalid/x"), "", 0});
    // Addresses that are not for the web fail in the same way as network errors, with status 0
    // because no HTTP reply existed.
    cases.push_back({"file address", http().Get("file:///etc/passwd"), "", 0});
    cases.push_back({"no address", http().Get(""), "", 0});
    for (auto& c : cases) {
        ASSERT_TRUE(Settle(c.request)) << c.what;
        EXPECT_TRUE(c.request.failed()) << c.what;
        EXPECT_NE(c.request.error(), "") << c.what;
        EXPECT_EQ(c.request.text(), c.body) << c.what;
        EXPECT_EQ(c.request.responseCode(), c.status) << c.what;
    }
    // Failed requests must also leave the list of transfers, or the count would grow with each
    // failure.
    EXPECT_EQ(http().inFlight(), 0u);
}

TEST_F(HttpClientTest, ASlowReplyLetsTheWorldRunMeanwhile) {
    server.Answer("GET", "/slow", Reply("late").After(2));
    server.Answer("GET", "/fast", Reply("soon"));
    // Real time is measured here because the server's delay runs on the system clock and not on
    // the world's.
    const auto start = std::chrono::steady_clock::now();
    HttpRequest slow = http().Get(server.Url("/slow"));
    HttpRequest fast = http().Get(server.Url("/fast"));
    const int firstFrame = world().time().frameCount;
    ASSERT_TRUE(Settle(fast));
    // The fast reply arrives while the slow one is pending, so requests do not queue behind each
    // other.
    EXPECT_FALSE(slow.done());
    ASSERT_TRUE(Settle(slow, 10));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Slightly under the 2 s delay to allow for differences in timing.
    EXPECT_GE(waited, 1.9);
    EXPECT_EQ(slow.text(), "late");
    // No frame was held up: about one a millisecond ran while the server slept.
    EXPECT_GT(world().time().frameCount - firstFrame, 200);
}

TEST_F(HttpClientTest, AnAwaitingSequenceResumesWithTheReply) {
    server.Answer("GET", "/Dravenko_PHP/DownloadZorvat_Fighter_MaxCount.php", Reply("37"));
    server.Answer("GET", "/broken", Reply("no", 503));
    Seen ok, bad;
    auto* a = world().CreateGameObject("a")->AddComponent<Sender>();
    auto* b = world().CreateGameObject("b")->AddComponent<Sender>();
    a->seen = &ok;
    b->seen = &bad;
    a->StartCoroutine(a->Fetch(http().Get(server.Url("/Dravenko_PHP/DownloadZorvat_Fighter_MaxCount.php"))));
    b->StartCoroutine(b->Fetch(http().Get(server.Url("/broken"))));
    // StartCoroutine runs Fetch at once up to its first wait, so started is already 1 with no
    // frame stepped.
    EXPECT_EQ(ok.started, 1);
    EXPECT_EQ(ok.resumed, 0);
    ASSERT_TRUE(StepUntil(world(), [&] { return ok.resumed && bad.resumed; }));
    EXPECT_EQ(ok.text, "37");
    EXPECT_EQ(ok.error, "");
    // An error status resumes the coroutine like any other reply, with the body and status still
    // readable next to the error.
    EXPECT_EQ(bad.text, "no");
    EXPECT_EQ(bad.status, 503);
    EXPECT_NE(bad.error, "");
}

TEST_F(HttpClientTest, ADestroyedSenderNeverResumesButItsRequestStillArrives) {
    server.Answer("POST", "/Rewards/InsertRewards.php", Reply("ok").After(0.3));
    Seen seen;
    auto* sender = world().CreateGameObject("sender")->AddComponent<Sender>();
    sender->seen = &seen;
    HttpForm form;
    // A number is sent as its decimal text, so the server sees "3".
    form.AddField("DeviceID", "d").AddField("Version", 3);
    sender->StartCoroutine(sender->Fetch(http().Post(server.Url("/Rewards/InsertRewards.php"), form)));
    world().Step(1.0f / 60);
    world().Destroy(sender->gameObject());
    // This step lets the destruction take effect before the reply, which the server holds back for
    // 0.3 s.
    world().Step(1.0f / 60);
    ASSERT_TRUE(server.WaitForRequests(1, 10));
    // Waiting for the client to finish, and not only for the server to be reached, makes sure that
    // the reply has had its chance to wake the sender.
    ASSERT_TRUE(StepUntil(world(), [&] { return http().inFlight() == 0; }));
    // A few more frames would reveal a resumption that came late.
    world().RunFrames(5);
    EXPECT_EQ(seen.started, 1);
    EXPECT_EQ(seen.resumed, 0);
    EXPECT_EQ(server.Requests("/Rewards/InsertRewards.php").at(0).fields, (Fields{{"DeviceID", "d"}, {"Version", "3"}}));
}

TEST_F(HttpClientTest, AWorldEndingMidRequestLeavesNothingRunning) {
    server.Answer("GET", "/slow", Reply("late").After(1));
    HttpRequest r = http().Get(server.Url("/slow"));
    // Waits until the server has the request, so that the world is closed during a transfer and
    // not before it begins.
    ASSERT_TRUE(StepUntil(world(), [&] { return server.Count("/slow") == 1; }));
    Reopen();  // the old world, its client and its transfers end here
    // The handle outlives its client and still has to give a final state, or a holder would wait
    // on it forever.
    EXPECT_TRUE(r.done());
    EXPECT_NE(r.error(), "");
}

TEST_F(HttpClientTest, RedirectsAreFollowedWithinLimits) {
    server.Answer("GET", "/old", Redirect(302, "/new"));
    server.Answer("GET", "/new", Reply("moved here"));
    // A 303 reply turns the POST into a GET for the new address, which the method check further
    // down confirms.
    server.Answer("POST", "/form", Redirect(303, "/new"));
    server.Answer("GET", "/loop", Redirect(302, "/loop"));
    // The server tries to lead the client from the web to a local file, which must end in an
    // error.
    server.Answer("GET", "/to-file", Redirect(301, "file:///etc/passwd"));
    HttpRequest moved = http().Get(server.Url("/old"));
    HttpRequest posted = http().Post(server.Url("/form"), HttpForm().AddField("a", "1"));
    HttpRequest loop = http().Get(server.Url("/loop"));
    HttpRequest toFile = http().Get(server.Url("/to-file"));
    for (auto* r : {&moved, &posted, &loop, &toFile}) ASSERT_TRUE(Settle(*r));
    EXPECT_EQ(moved.error(), "");
    EXPECT_EQ(moved.text(), "moved here");
    EXPECT_EQ(posted.text(), "moved here");
    EXPECT_EQ(loop.error(), "too many redirects");
    // The first request plus each allowed redirect reaches the server. The one beyond the limit is
    // not sent.
    EXPECT_EQ(server.Count("/loop"), 1u + kMaxRedirects);
    EXPECT_NE(toFile.error(), "");
    // The redirected GET and the redirected POST make two.
    EXPECT_EQ(server.Count("/new"), 2u);
    for (const auto& r : server.Requests("/new")) EXPECT_EQ(r.method, "GET");

    // Going from https down to http is refused, as is a scheme that is not for the web. Going up
    // to https, or to another host under https, is allowed.
    EXPECT_NE(RedirectRefusal("https://a/x", "http://a/y"), "");
    EXPECT_NE(RedirectRefusal("http://a/x", "javascript:alert(1)"), "");
    EXPECT_EQ(RedirectRefusal("http://a/x", "https://a/y"), "");
    EXPECT_EQ(RedirectRefusal("https://a/x", "https://b/y"), "");
}

TEST_F(HttpClientTest, AnUntrustedCertificateIsAnError) {
    FakeGameServer tls(FakeGameServer::Tls::SelfSigned);
    tls.Answer("GET", "/Rewards/GetRewardInfos.php", Reply("secret@"));
    HttpRequest r = http().Get(tls.Url("/Rewards/GetRewardInfos.php"));
    ASSERT_TRUE(Settle(r));
    EXPECT_TRUE(r.failed());
    EXPECT_NE(r.error().find("certificate"), std::string::npos) << r.error();
    EXPECT_EQ(r.text(), "");
    // The connection fails during the TLS handshake, before the request is sent, so the server has
    // counted none.
    EXPECT_EQ(tls.Count("/Rewards/GetRewardInfos.php"), 0u);
}

TEST_F(HttpClientTest, ImageDownloadsDecodeWithinTheirLimits) {
    // A 2 x 1 PNG (red, then half-transparent blue), written out by hand.
    const std::vector<std::uint8_t> png = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xF4, 0x22, 0x7F, 0x8A, 0x00,
        0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x88, 0x19,
        0x1A, 0x00, 0x0E, 0x7F, 0x03, 0x7E, 0x3F, 0x7B, 0x45, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E,
        0x44, 0xAE, 0x42, 0x60, 0x82};
    DecodedImage check;
    std::string why;
    // The bytes are first decoded directly. This proves that the sample is a valid image and gives
    // the size and pixels to compare the download with.
    ASSERT_TRUE(DecodeImage(png, check, why)) << why;
    server.ServeBytes("/avatar.png", png, "image/png");
    server.Answer("GET", "/page", Reply("<!DOCTYPE html>"));
    // These 5000 bytes are no image, but the limit of 4096 given below is passed first, so the
    // error must speak of size and not of decoding.
    server.ServeBytes("/huge.png", std::vector<std::uint8_t>(5000, 1), "image/png");

    HttpRequest avatar = http().GetTexture(server.Url("/avatar.png"));
    HttpRequest page = http().GetTexture(server.Url("/page"));
    HttpRequest huge = http().GetTexture(server.Url("/huge.png"), 4096);
    for (auto* r : {&avatar, &page, &huge}) ASSERT_TRUE(Settle(*r));
    ASSERT_EQ(avatar.error(), "");
    // texture() returns the base type, so a cast is needed to reach the pixels.
    auto* texture = dynamic_cast<ImageTexture*>(avatar.texture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, check.width);
    EXPECT_EQ(texture->pixels, check.rgba);
    EXPECT_NE(page.error(), "");
    // A page that is not an image arrives without trouble but fails to decode, which has to count
    // as a failed request with no texture.
    EXPECT_EQ(page.texture(), nullptr);
    EXPECT_NE(huge.error().find("larger"), std::string::npos) << huge.error();
    EXPECT_EQ(huge.texture(), nullptr);
}

TEST_F(HttpClientTest, TheFakeServerAnswersByScriptAndServesFiles) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "seq");
    { std::ofstream(folder.path() / "seq" / "Seq0.jpg", std::ios::binary) << "frame0"; }
    server.ServeFolder("/Training", folder.path());
    // The standing answer is used whenever no queued one is left. Each AnswerNext reply serves one
    // request, in the order added.
    server.Answer("POST", "/count", Reply("standing"));
    server.AnswerNext("POST", "/count", Reply("first"));
    server.AnswerNext("POST", "/count", Reply("second", 201));
    server.AnswerWith("GET", "/echo", [](const test::ServerRequest& r) { return Reply(r.Field("lat") + r.Field("lng")); });

    std::vector<HttpRequest> rs = {http().Get(server.Url("/Training/seq/Seq0.jpg")),
                                   http().Get(server.Url("/Training/seq/Seq1.jpg")),
                                   http().Get(server.Url("/Training/../secret")),
                                   http().Get(server.Url("/echo?lat=52.5&lng=13.4"))};
    // References are used so that the stored handles themselves are stepped to completion.
    for (auto& r : rs) ASSERT_TRUE(Settle(r));
    std::vector<std::string> counted;
    // Each post must finish before the next is sent, or the queued replies could be handed out in
    // another order.
    for (int i = 0; i < 3; ++i) {
        HttpRequest r = http().Post(server.Url("/count"), HttpForm());
        ASSERT_TRUE(Settle(r));
        counted.push_back(std::string(r.text()) + "/" + std::to_string(r.responseCode()));
    }
    EXPECT_EQ(rs[0].text(), "frame0");
    EXPECT_EQ(rs[1].responseCode(), 404);
    EXPECT_EQ(rs[2].responseCode(), 404);
    // The echo joins the two decoded query fields with nothing between them: "52.5" and "13.4"
    // give "52.513.4".
    EXPECT_EQ(rs[3].text(), "52.513.4");
    EXPECT_EQ(server.Requests("/echo").at(0).query, "lat=52.5&lng=13.4");
    EXPECT_EQ(counted, (std::vector<std::string>{"first/200", "second/201", "standing/200"}));
}

TEST_F(HttpClientTest, TheClientLogsNothing) {
    server.Answer("POST", "/Dravenko_PHP/SupportZorvat.php", Reply("x", 500));
    // Emptied first, so that lines from opening the world do not count.
    world().Debug().Clear();
    HttpRequest r = http().Post(server.Url("/Dravenko_PHP/SupportZorvat.php"),
                                HttpForm().AddField("DeviceID", "id-that-must-stay-private"));
    ASSERT_TRUE(Settle(r));
    // The request fails with a 500, the case in which logging is most likely, and the log must
    // still be empty. Form fields can hold private values such as the device id, so reporting is
    // left to the caller.
    EXPECT_TRUE(world().Debug().Lines().empty());
}

}  // namespace
}  // namespace mma
