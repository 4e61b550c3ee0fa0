/*
 * Runs an httplib server on its own thread and answers requests from tables that the test fills
 * in. Catch-all routes lead to one handler, which logs the request, picks a reply by method and
 * path and sends it, late or cut short if the reply asks for that. The log, the scripts, the
 * folders and the stop flag are shared between threads under one mutex; one condition variable
 * announces both new requests and shutdown.
 */
#include "tests/support/fake_game_server.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "platform/core/world.h"
#include "platform/io/data_files.h"
#include "platform/net/http_form.h"

namespace mma::test {

namespace {

// A throwaway certificate for 127.0.0.1, made at start-up; its key never leaves memory.
struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        if (!key || !cert) throw std::runtime_error("cannot make a test certificate");
        // The version field counts from zero, so 2 means X.509 v3, which the extension added below
        // requires.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // Clients that check an IP address look for it in the subject alternative name, not the
        // CN. X509_add_ext stores a copy, hence the free.
        if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
            X509_add_ext(cert, san, -1);
            X509_EXTENSION_free(san);
        }
        // Signed last, because the signature covers all the fields set above.
        if (!X509_sign(cert, key, EVP_sha256())) throw std::runtime_error("cannot sign a test certificate");
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The condition is tested before the clock, so one that already holds gives true even with no time
// allowed. The pause gives the server and client threads time to work, while the limit counts real
// seconds, not the world's.
bool StepUntil(World& world, const std::function<bool()>& done, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string ServerRequest::Field(const std::string& name) const {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return "";
}

FakeGameServer::FakeGameServer(Tls tls) : tls_(tls == Tls::SelfSigned) {
    if (tls_) {
        SelfSigned made;  // the server takes its own references to both
        server_ = std::make_unique<httplib::SSLServer>(made.cert, made.key);
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    // The handler keeps a bare `this`, so the destructor must end the server thread before the
    // members go.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    server_->set_keep_alive_max_count(100);
    server_->set_keep_alive_timeout(1);  // an idle client connection must not hold up the end of a test
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the fake game server cannot bind a loopback port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits up to 500 x 2 ms, about a second, for the new thread to start serving.
    for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

FakeGameServer::~FakeGameServer() {
    {
        // The flag changes under the mutex so that a handler about to wait in Sleep cannot miss
        // it. Without the wake-up, a reply with After(2) could hold up the join for two seconds.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string FakeGameServer::baseAddress() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

// Replaces an earlier standing reply, but queued replies and an AnswerWith function for the same
// key still go first.
void FakeGameServer::Answer(const std::string& method, const std::string& path, ServerReply reply) {
    std::lock_guard lock(mutex_);
    scripts_[{Upper(method), path}].standing = std::make_unique<ServerReply>(std::move(reply));
}

void FakeGameServer::AnswerWith(const std::string& method, const std::string& path,
                                std::function<ServerReply(const ServerRequest&)> answer) {
    std::lock_guard lock(mutex_);
    scripts_[{Upper(method), path}].answer = std::move(answer);
}

void FakeGameServer::AnswerNext(const std::string& method, const std::string& path, ServerReply reply) {
    std::lock_guard lock(mutex_);
    scripts_[{Upper(method), path}].next.push_back(std::move(reply));
}

void FakeGameServer::ServeBytes(const std::string& path, std::vector<std::uint8_t> bytes,
                                const std::string& contentType) {
    ServerReply reply;
    reply.body.assign(bytes.begin(), bytes.end());
    reply.contentType = contentType;
    Answer("GET", path, std::move(reply));
}

void FakeGameServer::ServeFolder(const std::string& prefix, const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    folders_.emplace_back(prefix, folder);
}

std::vector<ServerRequest> FakeGameServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<ServerRequest> FakeGameServer::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<ServerRequest> out;
    for (const auto& r : requests_)
        if (r.path == path) out.push_back(r);
    return out;
}

std::size_t FakeGameServer::Count(const std::string& path) const { return Requests(path).size(); }

// A request counts once it is logged, before its reply is sent, so true does not mean the client
// has its answer.
bool FakeGameServer::WaitForRequests(std::size_t count, double seconds) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return requests_.size() >= count; });
}

bool FakeGameServer::Sleep(double seconds) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping_; });
}

void FakeGameServer::Handle(const httplib::Request& req, httplib::Response& res) {
    ServerRequest r;
    r.method = req.method;
    r.path = req.path;
    auto q = req.target.find('?');
    if (q != std::string::npos) r.query = req.target.substr(q + 1);
    r.contentType = req.get_header_value("Content-Type");
    r.body = req.body;
    // Decoded here, not by the library, whose parameters lose the order of the fields.
    if (r.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) r.fields = ParseFormFields(r.body);
    else r.fields = ParseFormFields(r.query);

    std::unique_ptr<ServerReply> reply;
    std::function<ServerReply(const ServerRequest&)> answer;
    std::filesystem::path file;
    {
        // The lock covers only logging and choosing. The answer function and the delay run after
        // its release, so that function may itself call Requests() or Answer(), and other requests
        // are not held up.
        std::lock_guard lock(mutex_);
        requests_.push_back(r);
        // The exact method is tried before the empty one, which stands for any. Within an entry
        // the order is queue, function, standing reply; an entry with an empty queue and nothing
        // else falls through to the next.
        for (const std::string& method : {r.method, std::string()}) {
            auto it = scripts_.find({method, r.path});
            if (it == scripts_.end()) continue;
            if (!it->second.next.empty()) {
                reply = std::make_unique<ServerReply>(std::move(it->second.next.front()));
                it->second.next.erase(it->second.next.begin());
            } else if (it->second.answer) {
                answer = it->second.answer;
            } else if (it->second.standing) {
                reply = std::make_unique<ServerReply>(*it->second.standing);
            }
            if (reply || answer) break;
        }
        // Folders serve only GETs that no script answered. When several prefixes match, the folder
        // added last decides.
        if (!reply && !answer && r.method == "GET")
            for (const auto& [prefix, folder] : folders_)
                if (r.path.rfind(prefix + "/", 0) == 0 && IsSafeRelativePath(r.path.substr(prefix.size() + 1)))
                    file = folder / r.path.substr(prefix.size() + 1);
    }
    changed_.notify_all();

    if (answer) reply = std::make_unique<ServerReply>(answer(r));
    if (!reply) {
        reply = std::make_unique<ServerReply>();
        std::error_code ec;
        if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
            std::ifstream in(file, std::ios::binary);
            reply->body.assign(std::istreambuf_iterator<char>(in), {});
            reply->contentType = "application/octet-stream";
        } else {
            reply->status = 404;
        }
    }
    // The request is already logged when the delay starts. If shutdown cuts the wait short, the
    // response stays unfilled.
    if (reply->delaySeconds > 0 && !Sleep(reply->delaySeconds)) return;
    res.status = reply->status;
    if (!reply->location.empty()) res.set_header("Location", reply->location);
    if (reply->dropConnection) {
        // Announces at least 16 bytes, so a client expects data even for an empty body; the
        // provider then returns false, which makes httplib give up after the headers.
        const std::size_t length = std::max<std::size_t>(reply->body.size(), 16);
        res.set_content_provider(length, reply->contentType,
                                 [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }
    res.set_content(reply->body, reply->contentType);
}

}  // namespace mma::test
