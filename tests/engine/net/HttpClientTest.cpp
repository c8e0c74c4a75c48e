/*
 * Runs HttpGet and HttpRequest against real servers on the loopback address and checks the
 * result's ok flag, status, body and error text. HttpGetTest starts a plain HTTP server for each
 * test, with routes that answer normally, fail, send too much, stall or redirect. The TLS tests
 * start their own server with a certificate made in memory and vary which authorities the client
 * is told to trust. Route handlers run on the server's threads and share the fixture's atomics
 * with the test, so the server has to stop before the fixture goes away.
 */
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace fg {
namespace {

using Clock = std::chrono::steady_clock;

// A cpp-httplib server on 127.0.0.1 at a port of its choosing, serving on its own thread.
class TestServer {
  public:
    // Takes the server over; an SSLServer can be passed as well, since it derives from
    // httplib::Server.
    explicit TestServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {}
    ~TestServer() { Stop(); }

    httplib::Server& Routes() { return *server_; }

    // Binds before the thread starts, so the port is known to the caller and the thread only has
    // to listen. Add the routes before calling this.
    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Waits up to 500 times 2 ms, about a second, for the listening thread, so that a request
        // sent right after Start() finds the server running.
        for (int i = 0; i < 500 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server_->is_running());
    }
    // Can be called again without harm: after the join the thread is no longer joinable, so the
    // destructor's call following TearDown's returns at once. The join is needed because
    // destroying a joinable std::thread ends the program.
    void Stop() {
        if (!thread_.joinable()) return;
        server_->stop();
        thread_.join();
    }
    // The caller names the scheme, so a test can build an https address for a port that speaks
    // plain HTTP.
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Port() const { return port_; }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

class HttpGetTest : public ::testing::Test {
  protected:
    // Bytes a body may have in the limit tests; /exact sends just this many and /over one more.
    static constexpr size_t kLimit = 1024;

    void SetUp() override {
        auto& r = server_.Routes();
        r.Get("/hello",
              [](const auto&, auto& res) { res.set_content("hello 世界", "text/plain; charset=utf-8"); });
        r.Get("/created", [](const auto&, auto& res) {
            res.status = 201;
            res.set_content("made", "text/plain");
        });
        r.Get("/missing", [](const auto&, auto& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        r.Get("/exact",
              [](const auto&, auto& res) { res.set_content(std::string(kLimit, 'e'), "text/plain"); });
        r.Get("/over",
              [](const auto&, auto& res) { res.set_content(std::string(kLimit + 1, 'o'), "text/plain"); });
        // Sends 64 KiB chunks and would stop by itself only after 1 GiB, that is 16384 chunks. A
        // client that hangs up makes the write fail, which ends it early; streamed_ keeps how far
        // it got.
        r.Get("/endless", [this](const auto&, auto& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [this](size_t, httplib::DataSink& sink) {
                                                 static const std::string chunk(64 * 1024, 'z');
                                                 if (!sink.write(chunk.data(), chunk.size())) return false;
                                                 return (streamed_ += chunk.size()) < (1ull << 30);
                                             });
        });
        r.Get("/slow", [this](const auto&, auto& res) {
            WaitForRelease();
            res.set_content("late", "text/plain");
        });
        // Sends one byte every 50 ms, so data keeps arriving and only a limit on the whole
        // transfer can end it, not one on silence.
        r.Get("/trickle", [this](const auto&, auto& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                if (!sink.write("t", 1)) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return !released_.load();
            });
        });
        r.Get("/to-hello", [](const auto&, auto& res) { res.set_redirect("/hello"); });
        r.Get("/to-https",
              [this](const auto&, auto& res) { res.set_redirect(server_.Url("https", "/hello")); });
        server_.Start();
    }
    void TearDown() override {
        // Set before Stop(), which could otherwise wait on a handler still sitting in /slow or
        // /trickle.
        released_ = true;
        // Stopped here and not left to the destructor: members are destroyed in reverse order, so
        // the atomics used by the handlers would be gone before server_.
        server_.Stop();
    }
    void WaitForRelease() {
        // The cap lets the handler finish even if the test never releases it.
        auto until = Clock::now() + std::chrono::seconds(5);
        while (!released_ && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string Url(const std::string& path) const { return server_.Url("http", path); }

    TestServer server_{std::make_unique<httplib::Server>()};
    std::atomic<bool> released_{false};
    std::atomic<size_t> streamed_{0};
};

TEST_F(HttpGetTest, TwoHundredsAreOkWithTheirBody) {
    HttpLimits limits;
    limits.maxBytes = kLimit;
    struct Case {
        const char* path;
        long status;
        std::string body;
    };
    const Case cases[] = {
        {"/hello", 200, "hello 世界"},
        {"/created", 201, "made"},
        {"/exact", 200, std::string(kLimit, 'e')},
        {"/to-hello", 200, "hello 世界"},  // a redirect within the scheme is followed
    };
    for (const Case& c : cases) {
        HttpResult r = HttpGet(Url(c.path), limits);
        EXPECT_TRUE(r.ok) << c.path << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.path;
        // For /exact the body is 1024 bytes with a limit of 1024, so the limit itself is still
        // allowed.
        EXPECT_EQ(r.body, c.body) << c.path;
        EXPECT_EQ(r.error, "") << c.path;
    }
}

TEST_F(HttpGetTest, ErrorStatusIsAFailureWithTheStatus) {
    HttpResult r = HttpGet(Url("/missing"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 404);
    // The page did send text, but a failed request does not pass it on.
    EXPECT_EQ(r.body, "");
    EXPECT_NE(r.error.find("404"), std::string::npos) << r.error;
}

TEST_F(HttpGetTest, OversizedBodyFailsAndStopsTheTransfer) {
    HttpLimits limits;
    limits.maxBytes = kLimit;
    for (const char* path : {"/over", "/endless"}) {
        HttpResult r = HttpGet(Url(path), limits);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.body, "") << path;
        EXPECT_NE(r.error.find("larger than 1024 bytes"), std::string::npos) << path << ": " << r.error;
    }
    // The endless body was cut off after at most what the socket buffers hold, not read to its end.
    EXPECT_LT(streamed_.load(), 64u << 20);
}

TEST_F(HttpGetTest, TotalLimitEndsASlowReply) {
    HttpLimits limits;
    limits.connectSeconds = 0.5;
    limits.totalSeconds = 0.5;
    // Slow to answer at all, and answering with a body that never ends.
    for (const char* path : {"/slow", "/trickle"}) {
        const auto start = Clock::now();
        HttpResult r = HttpGet(Url(path), limits);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_FALSE(r.ok) << path;
        EXPECT_EQ(r.body, "") << path;
        EXPECT_NE(r.error.find("Timeout"), std::string::npos) << path << ": " << r.error;
        // Well over the half-second limit to allow for a slow machine, but under the five seconds
        // /slow would take by itself.
        EXPECT_LT(seconds, 2.0) << path;
    }
}

TEST_F(HttpGetTest, RefusesOtherSchemes) {
    // Two of these name the running server's port, so a refusal cannot be put down to nothing
    // listening there.
    const std::string urls[] = {
        "file:///etc/hostname",
        "ftp://127.0.0.1:" + std::to_string(server_.Port()) + "/",
        "127.0.0.1:" + std::to_string(server_.Port()) + "/hello",
        "",
    };
    for (const std::string& url : urls) {
        HttpResult r = HttpGet(url);
        EXPECT_FALSE(r.ok) << url;
        EXPECT_EQ(r.body, "") << url;
        EXPECT_FALSE(r.error.empty()) << url;
    }
    // A redirect to another scheme is not followed.
    HttpResult r = HttpGet(Url("/to-https"));
    EXPECT_FALSE(r.ok);
    // The status is that of the redirect reply itself, as the request it pointed to was never
    // made.
    EXPECT_EQ(r.status, 302);
    EXPECT_NE(r.error.find("Unsupported protocol"), std::string::npos) << r.error;

    // With redirects turned off even one within the scheme is a failure.
    HttpLimits none;
    none.maxRedirects = 0;
    HttpResult stay = HttpGet(Url("/to-hello"), none);
    EXPECT_FALSE(stay.ok);
    EXPECT_EQ(stay.status, 302);
    EXPECT_EQ(stay.body, "");
}

TEST(HttpGet, ClosedPortFailsAtOnce) {
    // A port that was free a moment ago and has nothing listening on it.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The address was zeroed, so its port is 0 and the system picks a free one; getsockname then
    // reads back which. The socket never listens and is closed before the request.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    close(fd);

    HttpResult r = HttpGet("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/hello");
    EXPECT_FALSE(r.ok);
    // No HTTP reply came, so there is no status to give.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.body, "");
    EXPECT_FALSE(r.error.empty());
}

// A self-signed certificate for 127.0.0.1, made on the spot.
struct SelfSigned {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // The field counts from zero, so 2 means an X.509 version 3 certificate.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from an hour ago until an hour from now, which leaves room for small clock
        // differences.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        // This name still belongs to the certificate, so the entry is added in place and the name
        // is not freed.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, which together with signing by its own key makes
        // it self-signed.
        X509_set_issuer_name(cert, name);
        // Signing comes last because the signature covers the fields set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        // The certificate holds its own reference to the key, so both are freed here. Copying this
        // struct would free them twice.
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

TEST(HttpGet, RejectsACertificateItCannotVerify) {
    SelfSigned credentials;
    // Declared after the credentials, so it is destroyed, and its thread stopped, before they are
    // freed.
    TestServer server(std::make_unique<httplib::SSLServer>(credentials.cert, credentials.key));
    server.Routes().Get("/hello", [](const auto&, auto& res) { res.set_content("secret", "text/plain"); });
    server.Start();

    // The server does serve TLS: a client that skips verification gets the page.
    httplib::SSLClient trusting("127.0.0.1", server.Port());
    trusting.enable_server_certificate_verification(false);
    auto reply = trusting.Get("/hello");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->body, "secret");

    HttpResult r = HttpGet(server.Url("https", "/hello"));
    EXPECT_FALSE(r.ok);
    // The connection is dropped during the TLS handshake, before any HTTP status could arrive.
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.body, "");
    EXPECT_NE(r.error.find("certificate"), std::string::npos) << r.error;
}

// The certificate as PEM text, as a bundle holds it.
std::string Pem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    // Points data into the BIO's own memory, so the text has to be copied before BIO_free.
    long n = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(n));
    BIO_free(bio);
    return pem;
}

TEST(HttpGet, TrustsTheCertificateAuthoritiesItIsGiven) {
    SelfSigned credentials;
    TestServer server(std::make_unique<httplib::SSLServer>(credentials.cert, credentials.key));
    server.Routes().Get("/hello", [](const auto&, auto& res) { res.set_content("secret", "text/plain"); });
    server.Start();
    const std::string pem = Pem(credentials.cert);
    const std::string file = std::string(FERNGRIT_TEST_TMP) + "/ca-bundle-test.pem";
    std::filesystem::create_directories(FERNGRIT_TEST_TMP);
    {
        // The inner scope closes the file, so the whole bundle is on disk before a request reads
        // it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << pem;
    }
    SelfSigned stranger;

    // The bundle's bytes (as an app package carries them), a bundle file, and one that trusts someone else.
    HttpLimits bytes;
    bytes.caBundle = pem;
    HttpLimits named;
    named.caFile = file;
    HttpLimits other;
    other.caBundle = Pem(stranger.cert);
    HttpLimits missing;
    // A bundle that cannot be read has to fail the request, not fall back to going without
    // verification.
    missing.caFile = file + ".missing";
    struct Case {
        const char* what;
        // Only a reference, so the HttpLimits objects above must outlive the table.
        const HttpLimits& limits;
        bool ok;
    } cases[] = {{"bytes", bytes, true},
                 {"file", named, true},
                 {"another CA", other, false},
                 {"no file", missing, false}};
    for (const Case& c : cases) {
        HttpResult r = HttpGet(server.Url("https", "/hello"), c.limits);
        EXPECT_EQ(r.ok, c.ok) << c.what << ": " << r.error;
        EXPECT_EQ(r.body, c.ok ? "secret" : "") << c.what;
    }
    std::filesystem::remove(file);
}

// A started request answers nothing while the server holds it, then its result once, with HttpGet's limits.
TEST_F(HttpGetTest, AStartedRequestIsPolledUntilItsAnswer) {
    HttpLimits limits;
    limits.maxBytes = kLimit;
    HttpRequest slow = HttpRequest::Start(Url("/slow"), limits);
    EXPECT_TRUE(slow.Pending());
    // The server holds /slow until released_ is set, so these short polls have to come back empty.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(slow.Poll(0.01).has_value());
    released_ = true;
    auto r = slow.Poll(10);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->ok) << r->error;
    EXPECT_EQ(r->body, "late");
    EXPECT_FALSE(slow.Pending());
    // The answer was handed out by the poll before, so a further one gives nothing.
    EXPECT_FALSE(slow.Poll(0).has_value());

    HttpRequest over = HttpRequest::Start(Url("/over"), limits);
    auto tooLarge = over.Poll(10);
    ASSERT_TRUE(tooLarge.has_value());
    EXPECT_FALSE(tooLarge->ok);
    EXPECT_TRUE(tooLarge->body.empty());

    // A request that was never started has nothing to wait for.
    EXPECT_FALSE(HttpRequest().Pending());
}

}  // namespace
}  // namespace fg
