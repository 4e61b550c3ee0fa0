// The HTTP client of one world (world.Get<HttpClient>()), on libcurl's multi interface.
//
//   Sequence Support::Backup() {
//       HttpForm form;
//       form.AddField("DeviceID", deviceId);
//       auto reply = co_await world().Get<HttpClient>().Post(base + "/Dravenko_PHP/SupportZorvat.php", form);
//       if (!reply.error().empty()) co_return;
//       Debug().Log("Support: " + std::string(reply.text()));
//   }
//
// Nothing blocks: transfers advance in the frame's sequence step, on the main thread, and a
// request is seen done from that step on (a sequence awaiting it resumes then or in the next
// frame). Every request ends done, with `error` set for no connection, no host, a refused address
// or an HTTP error status (400 and above); the body stays readable after an error. There is no
// retry and no time-out of our own. A request belongs to the client, not to its sender: it runs
// to its end when the sender is destroyed, and the sender's sequences simply never resume.
//
// Only http and https addresses are opened; https certificates and host names are always
// verified. Up to 5 redirects are followed, only to http or https, never from https to http.
// Image downloads are limited to kMaxImageDownloadBytes and decoded only when their header is
// within the image size limit (image_decoder.h). The client writes nothing to the log: addresses
// and forms may carry ids.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/http_form.h"
#include "platform/sequence/sequence.h"

namespace mma {

class World;
class Texture;

inline constexpr std::size_t kMaxImageDownloadBytes = 16u << 20;
inline constexpr int kMaxRedirects = 5;

namespace detail {
struct HttpRequestState;
}

// What a Get or Post gives back: ask it, or co_await it from a sequence (the await gives the same
// request back, done).
class HttpRequest {
public:
    HttpRequest() = default;
    explicit HttpRequest(std::shared_ptr<detail::HttpRequestState> state) : state_(std::move(state)) {}

    bool valid() const { return state_ != nullptr; }
    bool done() const;
    // Empty while running and after success; the reason after a failure.
    const std::string& error() const;
    bool failed() const { return done() && !error().empty(); }
    const std::string& url() const;  // the address asked for
    long responseCode() const;       // 0 when no reply came
    std::string_view text() const;
    const std::vector<std::uint8_t>& bytes() const;
    std::size_t downloadedBytes() const { return bytes().size(); }
    // For GetTexture: the decoded picture once done without error, else null. It belongs to
    // world.Get<Images>(), which frees it with Destroy or at the world's end.
    Texture* texture() const;

    struct Awaiter {
        std::shared_ptr<detail::HttpRequestState> state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Sequence::Handle h) const;
        HttpRequest await_resume() const { return HttpRequest(state); }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<detail::HttpRequestState> state_;
};

class HttpClient {
public:
    explicit HttpClient(World& world);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequest Get(const std::string& url);
    HttpRequest Post(const std::string& url, const HttpForm& form);
    // A GET whose reply is decoded as a JPEG or PNG into texture(); a reply past `maxBytes`, or one
    // that does not decode, fails.
    HttpRequest GetTexture(const std::string& url, std::size_t maxBytes = kMaxImageDownloadBytes);

    // Requests not yet done.
    std::size_t inFlight() const { return active_.size() + refused_.size(); }
    // Advances every transfer without waiting; the world calls it each frame.
    void Pump();

private:
    using State = detail::HttpRequestState;
    std::shared_ptr<State> Start(std::shared_ptr<State> state);
    bool Configure(State& s);
    void Finish(State& s, int curlCode);
    void Complete(State& s);

    World& world_;
    void* multi_ = nullptr;
    std::vector<std::shared_ptr<State>> active_;
    std::vector<std::shared_ptr<State>> refused_;  // failed before starting; done at the next pump
    bool pumping_ = false;
};

// `base` + `path` with exactly one "/" between them; "" when there is no base.
std::string JoinUrl(std::string_view base, std::string_view path);
// Why a redirect from `from` to `to` must not be followed, or "" when it may.
std::string RedirectRefusal(std::string_view from, std::string_view to);
// "http" or "https" (lower case) for an address of those schemes with a host, else "".
std::string HttpScheme(std::string_view url);

}  // namespace mma
