// A web server on a free loopback port for tests: it records every request and answers by a
// script.
//
//   FakeGameServer server;
//   server.Answer("POST", "/Dravenko_PHP/SupportZorvat.php", Reply("OK"));
//   server.Answer("GET", "/slow", Reply("late").After(2));
//   server.ServeBytes("/SelmoranFiles.zip", zipBytes);
//   ... world.Get<HttpClient>().Post(server.Url("/Dravenko_PHP/SupportZorvat.php"), form) ...
//   server.Requests("/Dravenko_PHP/SupportZorvat.php")[0].fields  // decoded, in the sent order
//
// A path nobody scripted answers 404 with an empty body. With Tls::SelfSigned the server speaks
// https with a certificate made for it at start-up and trusted by nobody.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace mma {
class World;
}

namespace mma::test {

// Steps `world` by 1/60 s frames, pausing a millisecond of real time between them, until `done`
// holds; false when `realSeconds` of real time pass first.
bool StepUntil(World& world, const std::function<bool()>& done, double realSeconds = 10);

struct ServerRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // after "?", as sent
    std::string contentType;
    std::string body;
    // Form fields, decoded, in the order they came: from a url-encoded body, else from the query.
    std::vector<std::pair<std::string, std::string>> fields;
    std::string Field(const std::string& name) const;  // "" when absent
};

struct ServerReply {
    std::string body;
    int status = 200;
    double delaySeconds = 0;       // real seconds before the reply goes out
    bool dropConnection = false;   // send the headers, then close without the body
    std::string contentType = "text/plain";
    std::string location;          // a Location header, for redirects

    ServerReply After(double seconds) const { auto r = *this; r.delaySeconds = seconds; return r; }
    ServerReply Dropped() const { auto r = *this; r.dropConnection = true; return r; }
};

// Reply("OK"), Reply("trouble", 500), Reply("late").After(2), Redirect(302, "/new").
inline ServerReply Reply(std::string body, int status = 200) {
    ServerReply r;
    r.body = std::move(body);
    r.status = status;
    return r;
}
inline ServerReply Redirect(int status, std::string location) {
    ServerReply r;
    r.status = status;
    r.location = std::move(location);
    return r;
}

class FakeGameServer {
public:
    enum class Tls { Off, SelfSigned };

    explicit FakeGameServer(Tls tls = Tls::Off);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" (https with TLS), no trailing "/".
    std::string baseAddress() const;
    std::string Url(const std::string& path) const { return baseAddress() + path; }

    // Every request of this method ("GET", "POST"; "" for any) and path gets `reply`.
    void Answer(const std::string& method, const std::string& path, ServerReply reply);
    // The next requests get these replies, one each, before the standing answer.
    void AnswerNext(const std::string& method, const std::string& path, ServerReply reply);
    // Every request of this method and path is answered by `answer`, called on a server thread.
    void AnswerWith(const std::string& method, const std::string& path,
                    std::function<ServerReply(const ServerRequest&)> answer);
    // A GET of `path` gives these bytes.
    void ServeBytes(const std::string& path, std::vector<std::uint8_t> bytes,
                    const std::string& contentType = "application/octet-stream");
    // A GET under `prefix` + "/" gives the file at the same relative path under `folder`, or 404.
    void ServeFolder(const std::string& prefix, const std::filesystem::path& folder);

    std::vector<ServerRequest> Requests() const;
    std::vector<ServerRequest> Requests(const std::string& path) const;
    std::size_t Count(const std::string& path) const;
    // Waits (real time) until `count` requests have arrived in all.
    bool WaitForRequests(std::size_t count, double seconds) const;

private:
    void Handle(const httplib::Request& req, httplib::Response& res);
    bool Sleep(double seconds);

    struct Script {
        std::vector<ServerReply> next;
        std::unique_ptr<ServerReply> standing;
        std::function<ServerReply(const ServerRequest&)> answer;
    };

    std::unique_ptr<httplib::Server> server_;
    bool tls_ = false;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::vector<ServerRequest> requests_;
    std::map<std::pair<std::string, std::string>, Script> scripts_;
    std::vector<std::pair<std::string, std::filesystem::path>> folders_;
};

}  // namespace mma::test
