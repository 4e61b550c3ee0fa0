/*
 * Runs HTTP requests on one libcurl multi handle, driven by Pump from the world's sequence phase.
 * Get, Post and GetTexture fill a shared state and pass it to Start, which puts it in active_, or
 * in refused_ when it cannot begin. Pump moves the transfers on and gives ended ones to Finish,
 * which either sends the same state to the next redirect or closes it through Complete. The done
 * flag is what callers and awaiting sequences watch, and it is set after the error or the texture.
 */
#include "platform/net/http_client.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <curl/curl.h>

#include "platform/core/world.h"
#include "platform/io/image_decoder.h"

namespace mma {

namespace detail {
// Shared by the client and the copies of HttpRequest. libcurl holds raw pointers to this object
// and its error buffer, so it must stay alive and in place while a transfer runs; active_ sees to
// that.
struct HttpRequestState {
    std::string url;         // as asked for
    std::string currentUrl;  // after redirects
    bool post = false;
    std::string body;
    bool wantsTexture = false;
    std::size_t maxBytes = 0;  // 0: no limit
    bool tooLarge = false;
    int redirects = 0;

    bool done = false;
    std::string error;
    long status = 0;
    std::vector<std::uint8_t> bytes;
    Ref<Texture> texture;

    CURL* easy = nullptr;
    char curlError[CURL_ERROR_SIZE] = {};
};
}  // namespace detail

namespace {

// The getters return references, so a request without a state needs lasting empty values to refer
// to.
const std::string kEmpty;
const std::vector<std::uint8_t> kNoBytes;

void GlobalInit() {
    // libcurl's global set-up is for the whole process, while there can be a client per world, so
    // it runs once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* s = static_cast<detail::HttpRequestState*>(user);
    const std::size_t n = size * count;
    // The check comes before the append: with a limit of 100, 90 bytes held and 20 arriving,
    // nothing is added and the transfer ends. tooLarge tells Finish why, since libcurl itself
    // reports just a write error.
    if (s->maxBytes && s->bytes.size() + n > s->maxBytes) {
        s->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    s->bytes.insert(s->bytes.end(), data, data + n);
    return n;
}

}  // namespace

// ---- the request ----

bool HttpRequest::done() const { return state_ && state_->done; }
const std::string& HttpRequest::error() const { return state_ ? state_->error : kEmpty; }
const std::string& HttpRequest::url() const { return state_ ? state_->url : kEmpty; }
long HttpRequest::responseCode() const { return state_ ? state_->status : 0; }
std::string_view HttpRequest::text() const {
    if (!state_) return {};
    // The view points into the state's buffer: it is valid only while a copy of the request lives,
    // and a running transfer can still move the buffer.
    return {reinterpret_cast<const char*>(state_->bytes.data()), state_->bytes.size()};
}
const std::vector<std::uint8_t>& HttpRequest::bytes() const { return state_ ? state_->bytes : kNoBytes; }
Texture* HttpRequest::texture() const { return state_ ? state_->texture.get() : nullptr; }

void HttpRequest::Awaiter::await_suspend(Sequence::Handle h) const {
    // The condition holds the state itself, so the awaited HttpRequest may go away meanwhile. A
    // null state counts as done.
    WaitUntil([s = state] { return !s || s->done; }).await_suspend(h);
}

// ---- addresses ----

std::string HttpScheme(std::string_view url) {
    auto colon = url.find("://");
    if (colon == std::string_view::npos) return "";
    std::string scheme(url.substr(0, colon));
    // Schemes are compared in lower case, so HTTPS is accepted and returned as https.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") return "";
    std::string_view rest = url.substr(colon + 3);
    // Something other than a path, query or fragment must follow the scheme, or there is no host.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return "";
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return "";
    return scheme;
}

std::string JoinUrl(std::string_view base, std::string_view path) {
    if (base.empty()) return "";
    std::string out(base);
    while (!out.empty() && out.back() == '/') out.pop_back();
    // With the trailing slashes gone, a base of a// gives a for an empty path and a/b for the path
    // b.
    if (path.empty()) return out;
    if (path.front() != '/') out += '/';
    out += path;
    return out;
}

std::string RedirectRefusal(std::string_view from, std::string_view to) {
    // The scheme of the target decides, so going from http up to https is allowed.
    const std::string fromScheme = HttpScheme(from), toScheme = HttpScheme(to);
    if (toScheme.empty()) return "a redirect to an address that is not http or https was refused";
    if (fromScheme == "https" && toScheme == "http") return "a redirect from https to http was refused";
    return "";
}

// ---- the client ----

HttpClient::HttpClient(World& world) : world_(world) {
    GlobalInit();
    multi_ = curl_multi_init();
    // The hook keeps a pointer to this client, so the client must not move, and must exist
    // whenever the hook runs.
    world.AddPhaseHook(Phase::Sequences, [this] { Pump(); });
}

HttpClient::~HttpClient() {
    for (auto& s : active_) {
        // libcurl wants each easy handle taken out of the multi handle and cleaned up before the
        // multi handle itself is. Requests still held elsewhere are then seen as done, with an
        // error.
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), s->easy);
        curl_easy_cleanup(s->easy);
        s->easy = nullptr;
        s->error = "the request was abandoned";
        s->done = true;
    }
    for (auto& s : refused_) s->done = true;
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpRequest HttpClient::Get(const std::string& url) {
    auto s = std::make_shared<State>();
    s->url = s->currentUrl = url;
    return HttpRequest(Start(std::move(s)));
}

HttpRequest HttpClient::Post(const std::string& url, const HttpForm& form) {
    auto s = std::make_shared<State>();
    s->url = s->currentUrl = url;
    s->post = true;
    s->body = form.Encode();
    return HttpRequest(Start(std::move(s)));
}

HttpRequest HttpClient::GetTexture(const std::string& url, std::size_t maxBytes) {
    auto s = std::make_shared<State>();
    s->url = s->currentUrl = url;
    s->wantsTexture = true;
    s->maxBytes = maxBytes;
    return HttpRequest(Start(std::move(s)));
}

std::shared_ptr<HttpClient::State> HttpClient::Start(std::shared_ptr<State> s) {
    if (HttpScheme(s->url).empty()) {
        s->error = s->url.empty() ? "no address" : "only http and https addresses are opened";
        // done stays false here and is set by the next Pump, so a refused request ends in the same
        // frame step as a real one.
        refused_.push_back(s);
        return s;
    }
    s->easy = curl_easy_init();
    // The tests run in order and stop at the first failure, so a null handle is never configured.
    // The handle did not join the multi handle, so cleaning it up is enough.
    if (!s->easy || !Configure(*s) || curl_multi_add_handle(static_cast<CURLM*>(multi_), s->easy) != CURLM_OK) {
        if (s->easy) curl_easy_cleanup(s->easy);
        s->easy = nullptr;
        s->error = "the request could not be started";
        refused_.push_back(s);
        return s;
    }
    active_.push_back(s);
    return s;
}

// Sets up the easy handle from the state alone. It serves both the first request and each
// redirect, where the handle has just been reset, so an option set elsewhere would be lost on the
// way.
bool HttpClient::Configure(State& s) {
    CURL* e = s.easy;
    bool ok = true;
    // After the first option that fails, ok stays false and the rest are skipped.
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(e, option, value) == CURLE_OK; };
    set(CURLOPT_URL, s.currentUrl.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&s));
    set(CURLOPT_WRITEFUNCTION, &OnData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&s));
    set(CURLOPT_ERRORBUFFER, s.curlError);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Redirects are followed by hand (Complete), so that each hop's scheme is checked.
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // This stops a reply whose announced length is too large before its body arrives; OnData
    // catches those that announce none.
    if (s.maxBytes) set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBytes));
    // The size is set before the body because libcurl uses it to know how much to copy; otherwise
    // it would stop at the first zero byte.
    if (s.post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
        set(CURLOPT_COPYPOSTFIELDS, s.body.c_str());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    return ok;
}

void HttpClient::Pump() {
    // pumping_ keeps a call made from inside a running pump from entering the transfer loop a
    // second time.
    if (pumping_ || (active_.empty() && refused_.empty())) return;
    pumping_ = true;
    if (!refused_.empty()) {
        for (auto& s : refused_) s->done = true;
        refused_.clear();
    }
    if (!active_.empty()) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            void* user = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &user);
            // The result is passed by value because Finish removes the handle, after which the
            // message may no longer be read.
            if (user) Finish(*static_cast<State*>(user), m->data.result);
        }
        // Ended requests are dropped after the loop. A redirected one is not done, so it stays for
        // the next pump.
        std::erase_if(active_, [](const auto& s) { return s->done; });
    }
    pumping_ = false;
}

void HttpClient::Finish(State& s, int curlCode) {
    auto* multi = static_cast<CURLM*>(multi_);
    // The handle must leave the multi handle first, whether it is cleaned up below or added again
    // for a redirect.
    curl_multi_remove_handle(multi, s.easy);
    curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &s.status);
    if (curlCode != CURLE_OK) {
        // A size failure comes either from OnData or from libcurl's own length check; both get the
        // same message.
        if (s.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) s.error = "the reply is larger than allowed";
        else s.error = s.curlError[0] ? s.curlError : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (s.status >= 300 && s.status < 400) {
        char* location = nullptr;
        curl_easy_getinfo(s.easy, CURLINFO_REDIRECT_URL, &location);
        // A 3xx reply without a target, such as 304, falls through and ends without an error.
        if (location) {
            // The string belongs to the easy handle, so it is copied before the reset below.
            const std::string next = location;
            // Counts before comparing: with a limit of 5, the fifth redirect is followed and the
            // sixth is an error.
            if (++s.redirects > kMaxRedirects) {
                s.error = "too many redirects";
            } else if (std::string why = RedirectRefusal(s.currentUrl, next); !why.empty()) {
                s.error = why;
            } else {
                // As browsers do: a 303, or a 301 or 302 after a POST, goes on as a GET.
                if (s.post && (s.status == 301 || s.status == 302 || s.status == 303)) {
                    // Other redirects, such as 307 and 308, keep the method and send the body
                    // again.
                    s.post = false;
                    s.body.clear();
                }
                s.currentUrl = next;
                // The redirect's own body, status and error text must not mix with the next reply,
                // and the size limit then counts from zero.
                s.bytes.clear();
                s.status = 0;
                s.curlError[0] = 0;
                curl_easy_reset(s.easy);
                // Returning here skips Complete, so the request stays active and its next hop
                // starts moving when a later pump performs transfers. On failure the code goes on
                // to the clean-up below.
                if (Configure(s) && curl_multi_add_handle(multi, s.easy) == CURLM_OK) return;
                s.error = "the redirect could not be followed";
            }
        }
    } else if (s.status >= 400) {
        s.error = "HTTP error " + std::to_string(s.status);
    }
    curl_easy_cleanup(s.easy);
    s.easy = nullptr;
    Complete(s);
}

void HttpClient::Complete(State& s) {
    if (s.error.empty() && s.wantsTexture) {
        std::string why;
        // A picture that cannot be decoded turns a successful transfer into a failed request. The
        // address passed along is the one first asked for, not the redirected one.
        s.texture = world_.Get<Images>().LoadTexture(s.bytes, s.url, &why);
        if (!s.texture) s.error = "the reply is not a usable image: " + why;
    }
    s.done = true;
}

}  // namespace mma
