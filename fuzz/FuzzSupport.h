#pragma once
// What every fuzz target shares: quiet logs, the input as text, a failed check that aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/Settings.h"

namespace fg {
class Engine;
}
namespace ferngrit {
class GameLanuncher;
}

namespace fuzz {

// The whole game booted headless with the committed assets and an in-memory store, once per process.
struct Game {
    fg::Settings settings;
    std::unique_ptr<fg::Engine> engine;
    ferngrit::GameLanuncher* launcher = nullptr;
    Game();
    ~Game();
};
Game& BootedGame();

// Turns the log's console output off once (a fuzzer runs millions of inputs that all log).
void Quiet();

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A broken invariant: libFuzzer reports the abort with the input that caused it.
#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

}  // namespace fuzz
