// policyserver: serves a JSON file as the reply of the ad-policy request, on 127.0.0.1, so that policies can
// be tried without editing code:
//
//   policyserver --file tools/policyserver/example-policy.json --port 8765
//   FERNGRIT_POLICY_URL=http://127.0.0.1:8765 ferngrit
//
// The file is read again for every request, so edits show at the game's next start. --delay holds each reply
// back (to see the game's request limit at work); --status answers with another HTTP status.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr const char* kPath = "/common/config/info";

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

httplib::Server* g_server = nullptr;

void OnSignal(int) {
    if (g_server) g_server->stop();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Serves a JSON file as the Ferngrit ad-policy reply on 127.0.0.1"};
    std::string file;
    int port = 0;
    double delay = 0;
    int status = 200;
    app.add_option("-f,--file", file, "The JSON reply to serve, e.g. {\"data\": {\"Debug\": 1}}")->required();
    app.add_option("-p,--port", port, "Port on 127.0.0.1; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--delay", delay, "Seconds to wait before each reply")->check(CLI::Range(0.0, 600.0));
    app.add_option("--status", status, "HTTP status of each reply")->check(CLI::Range(100, 599));
    CLI11_PARSE(app, argc, argv);

    auto text = ReadFile(file);
    if (!text) {
        std::cerr << "policyserver: cannot read " << file << "\n";
        return 1;
    }
    if (nlohmann::json::parse(*text, nullptr, false).is_discarded())
        std::cerr << "policyserver: warning: " << file << " is not JSON; it is served as it is\n";

    httplib::Server server;
    server.Get(kPath, [&](const httplib::Request& req, httplib::Response& res) {
        if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        auto body = ReadFile(file);
        if (!body) {
            res.status = 500;
            res.set_content("cannot read the policy file", "text/plain");
            std::cerr << "policyserver: cannot read " << file << "\n";
            return;
        }
        res.status = status;
        res.set_content(*body, "application/json; charset=utf-8");
        std::string query;
        for (const auto& [key, value] : req.params) query += (query.empty() ? "?" : "&") + key + "=" + value;
        std::cout << "policyserver: " << req.method << " " << req.path << query << " -> " << status << ", "
                  << body->size() << " bytes" << std::endl;
    });

    int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                          : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::cerr << "policyserver: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    g_server = &server;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "policyserver: serving " << file << " at http://127.0.0.1:" << bound << kPath << "\n"
              << "policyserver: start the game with FERNGRIT_POLICY_URL=http://127.0.0.1:" << bound
              << std::endl;
    server.listen_after_bind();
    return 0;
}
