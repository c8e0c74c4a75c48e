// The policy request against a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/rx/Scheduler.h"
#include "engine/time/FrameLoop.h"
#include "game/ads/BMSService.h"
#include "game/shell/GameContext.h"

namespace ferngrit {
namespace {

using Clock = std::chrono::steady_clock;

// A loopback HTTP server whose single route gives a reply chosen by the test. The handler runs on
// the server's threads, so the reply is set with Serve() before a fetch starts, while Hold() may
// be switched during a request.
class PolicyServer {
  public:
    PolicyServer() {
        server_.Get("/common/config/info", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            // Both parameters are joined into one string so that a test can compare them in a
            // single check.
            lastQuery_ = req.get_param_value("version") + "|" + req.get_param_value("app_name");
            // Held until the test lets the answer go (bounded, so a broken test cannot hang).
            for (int i = 0; i < 2000 && hold_ && !stopping_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The delay is slept in 5 ms slices that watch stopping_, so a test that ends early
            // does not sit out the rest of it.
            if (delaySeconds_ > 0) {
                auto end = Clock::now() + std::chrono::duration<double>(delaySeconds_);
                while (Clock::now() < end && !stopping_)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            res.status = status_;
            res.set_content(body_, "application/json");
        });
        // Binding happens here rather than on the thread, so the port the system picked is known
        // before BaseUrl() is used.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Gives the listening thread up to about a second to come up before a test sends anything.
        for (int i = 0; i < 500 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~PolicyServer() {
        // The flag goes first: it releases handlers that are still holding or delaying an answer,
        // which the join would otherwise have to wait for.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    // Replaces the whole reply, so status and delay fall back to 200 and none unless given again.
    void Serve(std::string body, int status = 200, double delaySeconds = 0) {
        body_ = std::move(body);
        status_ = status;
        delaySeconds_ = delaySeconds;
    }
    void Hold(bool on) { hold_ = on; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Requests() const { return requests_; }
    std::string LastQuery() const { return lastQuery_; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::string body_;
    int status_ = 200;
    double delaySeconds_ = 0;
    // These three are atomic because the test thread and the server's threads use them while a
    // request is running.
    std::atomic<int> requests_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> hold_{false};
    std::string lastQuery_;
};

// Each test gets its own server, so request counts start at zero. Console output is switched off
// only for the test's duration; log::Capture still sees the lines.
class BMSFetchTest : public ::testing::Test {
  protected:
    void SetUp() override { fg::log::SetConsole(false); }
    void TearDown() override { fg::log::SetConsole(true); }

    // Runs one complete fetch: the settings must be read before Init() starts the request, and
    // PollFetch() then waits up to 10 s for its end. That is longer than the total limits used
    // with it (4 s and 0.5 s), so the outcome is settled on return.
    std::unique_ptr<BMSService> Fetch(const std::string& baseUrl, const char* total = "4") {
        fg::Settings settings;
        settings.Set("policy_url", baseUrl);
        settings.Set("policy_total_timeout", total);
        auto service = std::make_unique<BMSService>();
        service->ReadSettings(settings);
        service->Init();
        service->PollFetch(10);
        return service;
    }

    PolicyServer server_;
};

TEST_F(BMSFetchTest, FullReplyReplacesTheDefaultsAndIsLogged) {
    // Only the members of "data" form the policy; "code" and "other" are there to be passed over.
    server_.Serve(R"({"code":0,"data":{"Debug":1,"Interstitial":0,"LevelCompenteAD":5,"EnterSandBoxAD":0,)"
                  R"("SandBoxAD":30,"Video1gateAD":[4,3]},"other":"ignored"})");
    fg::log::Capture log;
    // The trailing slash must not be doubled in the request address, which the BMS_URL check below
    // confirms.
    auto owned = Fetch(server_.BaseUrl() + "/");
    BMSService& s = *owned;
    EXPECT_TRUE(s.asyncLoadDone);
    EXPECT_EQ(s.bmsConfig, (BMSConfig{1, 0, 5, 0, 30, {4, 3}}));
    EXPECT_TRUE(log.HasInfo(
        R"(BMS参数: {"Debug":1,"Interstitial":0,"LevelCompenteAD":5,"EnterSandBoxAD":0,"SandBoxAD":30,"Video1gateAD":[4,3]})"));
    EXPECT_EQ(server_.Requests(), 1);
    EXPECT_EQ(server_.LastQuery(), "1.1.13|ferngrit_hw_az");
    EXPECT_EQ(s.BMS_URL, server_.BaseUrl() + "/common/config/info?version=1.1.13&app_name=ferngrit_hw_az");
}

// The request runs beside the frames: Init returns while the server still holds its answer, the defaults
// hold meanwhile, and the answer is taken on a later poll (a frame).
TEST_F(BMSFetchTest, TheFetchDoesNotHoldUpTheFrames) {
    server_.Serve(R"({"data":{"Debug":1,"SandBoxAD":30}})");
    // Held before Init(), so the answer cannot slip in ahead of the checks on the defaults.
    server_.Hold(true);
    fg::Settings settings;
    settings.Set("policy_url", server_.BaseUrl());
    BMSService s;
    s.ReadSettings(settings);
    s.Init();
    EXPECT_FALSE(s.asyncLoadDone);
    EXPECT_TRUE(s.Fetching());
    // The argument is how long a poll may wait, so these five take about 50 ms in all and find
    // nothing.
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(s.PollFetch(0.01));
    EXPECT_EQ(s.bmsConfig, BMSConfig{});
    server_.Hold(false);
    EXPECT_TRUE(s.PollFetch(10));
    EXPECT_TRUE(s.asyncLoadDone);
    EXPECT_EQ(s.bmsConfig.Debug, 1);
    EXPECT_EQ(s.bmsConfig.SandBoxAD, 30);
    EXPECT_EQ(server_.Requests(), 1);
}

TEST_F(BMSFetchTest, RepliesThatFailKeepEveryDefault) {
    struct Case {
        const char* name;
        std::string body;
        int status;
        const char* logPart;
    };
    // Several bodies carry a valid policy so that only one thing can be at fault: the 500 reply
    // fails on its status alone, and the oversized one on its length, as 70 * 1024 = 71680 bytes
    // of padding exceed 65536. A policy wrapped in a string is not unpacked.
    const Case cases[] = {
        {"no data", R"({"code":0})", 200, "no \"data\""},
        {"data not an object", R"({"data":[1,2]})", 200, "not an object"},
        {"data a string", R"({"data":"{\"Debug\":1}"})", 200, "not an object"},
        {"not JSON", "<html>busy</html>", 200, "not JSON"},
        {"not an object", "[1]", 200, "not a JSON object"},
        {"HTTP 500", R"({"data":{"Debug":1}})", 500, "HTTP status 500"},
        {"oversized", R"({"data":{"Debug":1},"pad":")" + std::string(70 * 1024, 'x') + "\"}", 200,
         "larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One server serves all cases in turn; each fetch has ended before the next reply is set.
        server_.Serve(c.body, c.status);
        fg::log::Capture log;
        auto owned = Fetch(server_.BaseUrl());
        BMSService& s = *owned;
        EXPECT_TRUE(s.asyncLoadDone);
        EXPECT_EQ(s.bmsConfig, BMSConfig{});
        EXPECT_TRUE(log.HasWarning(c.logPart));
        EXPECT_TRUE(log.HasWarning("default ad policy holds"));
        // The policy line is logged for an accepted reply only, so its absence shows that nothing
        // was applied.
        EXPECT_FALSE(log.HasLine("BMS参数"));
    }
}

TEST_F(BMSFetchTest, MissingAndMistypedKeysKeepTheirDefaults) {
    // Keys are judged one by one: "Debug" is text and the gate array has one number instead of
    // two, yet neither spoils the valid SandBoxAD.
    server_.Serve(R"({"data":{"SandBoxAD":40,"Debug":"1","Video1gateAD":[4],"Extra":7}})");
    fg::log::Capture log;
    auto owned = Fetch(server_.BaseUrl());
    BMSService& s = *owned;
    // Starts from the defaults and changes the one key that should get through, so an unexpected
    // change in another field fails the comparison.
    BMSConfig expected;
    expected.SandBoxAD = 40;
    EXPECT_EQ(s.bmsConfig, expected);
    EXPECT_TRUE(log.HasWarning("'Debug' is not an integer"));
    EXPECT_TRUE(log.HasWarning("'Video1gateAD' is not an array of two integers"));
    EXPECT_TRUE(log.HasInfo("BMS参数: "));
}

TEST_F(BMSFetchTest, SlowServerEndsAtTheTotalLimitWithTheDefaults) {
    // The answer would take 3 s against a limit of 0.5 s.
    server_.Serve(R"({"data":{"Debug":1}})", 200, 3.0);
    fg::log::Capture log;
    auto start = Clock::now();
    auto owned = Fetch(server_.BaseUrl(), "0.5");
    BMSService& s = *owned;
    double took = std::chrono::duration<double>(Clock::now() - start).count();
    // Under 2 s shows that the limit ended the wait and not the answer; at least 0.4 s shows that
    // the request really waited instead of failing at once.
    EXPECT_LT(took, 2.0);
    EXPECT_GE(took, 0.4);
    EXPECT_TRUE(s.asyncLoadDone);
    EXPECT_EQ(s.bmsConfig, BMSConfig{});
    EXPECT_TRUE(log.HasWarning("default ad policy holds"));
}

// However long the request may take, the loading screen waits a few seconds at most; the answer that
// comes later is the policy from then on, with the sandbox timer it asks for.
TEST_F(BMSFetchTest, LoadingWaitsAFewSecondsAtMostAndALateAnswerApplies) {
    server_.Serve(R"({"data":{"Interstitial":1,"SandBoxAD":90,"EnterSandBoxAD":0}})");
    server_.Hold(true);
    fg::FrameLoop loop;
    fg::Scheduler scheduler{loop};
    GameContext context;
    context.loop = &loop;
    context.scheduler = &scheduler;
    fg::Settings settings;
    settings.Set("policy_url", server_.BaseUrl());
    // A limit of 60 s keeps the request alive well past the loading wait, so the two cannot be
    // confused.
    settings.Set("policy_total_timeout", "60");
    fg::log::Capture log;
    BMSService s;
    s.context = &context;
    s.links.scheduler = &scheduler;
    s.links.isSandBox = [] { return true; };
    s.links.isProcessing = [] { return false; };
    s.ReadSettings(settings);
    s.Init();
    int frames = 0;
    // Time here is simulated in steps of 0.25 s without sleeping, so the wait passes quickly. The
    // 100-frame cap stops a hang after 25 simulated seconds.
    while (!s.asyncLoadDone && frames < 100) {
        loop.Frame(0.25f);
        ++frames;
    }
    EXPECT_TRUE(s.asyncLoadDone);
    // The extra half second allows two frames of slack.
    EXPECT_LE(frames * 0.25, BMSService::kMostLoadingWait + 0.5);
    EXPECT_EQ(s.bmsConfig, BMSConfig{});
    EXPECT_TRUE(log.HasWarning("a later answer applies"));
    // Started while the defaults hold, so the interval seen further down can only come from the
    // late answer; OnStart() is not called again.
    s.OnStart();
    EXPECT_EQ(s.showInterstitialInterval, 0);  // the default policy has no sandbox timer

    server_.Hold(false);
    auto end = Clock::now() + std::chrono::seconds(10);
    // These frames sleep for real, since the answer now has to cross an actual connection. The
    // deadline keeps a lost answer from looping forever.
    while (s.Fetching() && Clock::now() < end) {
        loop.Frame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(s.bmsConfig.SandBoxAD, 90);
    EXPECT_EQ(s.bmsConfig.EnterSandBoxAD, 0);
    EXPECT_EQ(s.showInterstitialInterval, 90);
}

// Numbers of the reply are brought into their documented ranges, one line each.
TEST_F(BMSFetchTest, PolicyNumbersAreClampedToTheirRanges) {
    // Three values are out of range: SandBoxAD 1 rises to the minimum, the first gate number rises
    // from the lowest 32-bit integer to 1, and Interstitial 7 drops to 1. The second gate number
    // and Debug already fit, hence three warnings.
    server_.Serve(R"({"data":{"SandBoxAD":1,"Video1gateAD":[-2147483648,1],"Interstitial":7,"Debug":0}})");
    fg::log::Capture log;
    auto owned = Fetch(server_.BaseUrl());
    const BMSConfig& c = owned->bmsConfig;
    EXPECT_EQ(c.SandBoxAD, BMSConfig::kMinSandBoxInterval);
    EXPECT_EQ(c.Video1gateAD[0], 1);
    EXPECT_EQ(c.Video1gateAD[1], 1);
    EXPECT_EQ(c.Interstitial, 1);
    EXPECT_EQ(log.Warnings().size(), 3u);
    EXPECT_TRUE(BMSService::IsDoubleReward(c, 20));
    // Off stays off.
    EXPECT_EQ(BMSConfig::FromJson(nlohmann::ordered_json::parse(R"({"SandBoxAD":0})")).SandBoxAD, 0);
}

TEST_F(BMSFetchTest, TheLimitsComeFromTheSettings) {
    fg::Settings settings;
    BMSService s;
    // Empty settings show the built-in limits; the second read below shows that later values
    // replace them.
    s.ReadSettings(settings);
    EXPECT_DOUBLE_EQ(s.Limits().connectSeconds, 2);
    EXPECT_DOUBLE_EQ(s.Limits().totalSeconds, 4);
    EXPECT_EQ(s.Limits().maxBytes, 64u * 1024u);
    settings.Set("policy_connect_timeout", "1");
    settings.Set("policy_total_timeout", "3");
    s.ReadSettings(settings);
    EXPECT_DOUBLE_EQ(s.Limits().connectSeconds, 1);
    EXPECT_DOUBLE_EQ(s.Limits().totalSeconds, 3);
}

TEST_F(BMSFetchTest, NoPolicyUrlMakesNoRequest) {
    server_.Serve(R"({"data":{"Debug":1}})");
    fg::log::Capture log;
    // With no address configured, loading still counts as done, and this is logged as information
    // rather than as an error.
    auto owned = Fetch("");
    BMSService& s = *owned;
    EXPECT_TRUE(s.asyncLoadDone);
    EXPECT_EQ(s.bmsConfig, BMSConfig{});
    EXPECT_EQ(server_.Requests(), 0);
    EXPECT_TRUE(log.HasInfo("no policy_url set"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BMSFetchTest, UnusableBaseUrlsMakeNoRequest) {
    server_.Serve(R"({"data":{"Debug":1}})");
    // Takes ":port" from the base address, so most of the bases below point at the live server. If
    // one were wrongly accepted, its request would be counted.
    const std::string port = server_.BaseUrl().substr(server_.BaseUrl().rfind(':'));
    // In order: plain http to a remote host, another scheme, a query in the base, user
    // information, no scheme, and a space in the path.
    for (const std::string& base : std::vector<std::string>{
             "http://example.com", "ftp://127.0.0.1" + port, "http://127.0.0.1" + port + "/?x=1",
             "http://user@127.0.0.1" + port, "127.0.0.1" + port, "http://127.0.0.1" + port + "/a b"}) {
        SCOPED_TRACE(base);
        fg::log::Capture log;
        auto owned = Fetch(base);
        BMSService& s = *owned;
        EXPECT_EQ(s.bmsConfig, BMSConfig{});
        EXPECT_TRUE(log.HasWarning("default ad policy holds"));
    }
    EXPECT_EQ(server_.Requests(), 0);
}

TEST(BMSRequestUrlTest, BuildsThePathAndQueryOnTheBase) {
    const char* q = "/common/config/info?version=1.1.13&app_name=ferngrit_hw_az";
    struct Case {
        const char* base;
        // Accepted bases use https, or http to a loopback host. Scheme and host are lowercased, a
        // port and path are kept, and trailing slashes are dropped. A host name that merely begins
        // with a loopback address is refused, as is a port above 65535.
        std::string url;  // empty: refused
    } cases[] = {
        {"https://policy.example.com", std::string("https://policy.example.com") + q},
        {"HTTPS://Policy.Example.com:8443/", std::string("https://policy.example.com:8443") + q},
        {"https://policy.example.com/api//", std::string("https://policy.example.com/api") + q},
        {"http://localhost:9000", std::string("http://localhost:9000") + q},
        {"http://127.1.2.3", std::string("http://127.1.2.3") + q},
        {"http://[::1]:80", std::string("http://[::1]:80") + q},
        {"http://policy.example.com", ""},
        {"http://127.0.0.1.example.com", ""},
        {"http://128.0.0.1", ""},
        {"https://", ""},
        {"https://host:99999", ""},
        {"https://host#frag", ""},
        {"https://host\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        std::string error;
        auto url = BMSRequestUrl(c.base, &error);
        if (c.url.empty()) {
            EXPECT_FALSE(url);
            EXPECT_FALSE(error.empty());
        } else {
            // A refusal is turned into text here, so a failing case prints its reason instead of
            // an empty optional.
            EXPECT_EQ(url.value_or("(refused: " + error + ")"), c.url);
        }
    }
}

}  // namespace
}  // namespace ferngrit
