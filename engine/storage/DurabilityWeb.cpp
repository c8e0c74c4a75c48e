#include <emscripten/emscripten.h>

#include "engine/storage/Durability.h"

namespace fg {
namespace {

// The page (web/shell/ferngrit.js) owns the IndexedDB copy: it coalesces requests and logs failures.
// clang-format off
EM_JS(void, fg_flush_saves, (), {
    if (Module['ferngritFlushSaves']) Module['ferngritFlushSaves']();
});
// clang-format on

}  // namespace

const char* StoreJournalMode() {
    return "DELETE";
}

void FlushSavesToDevice() {
    fg_flush_saves();
}

}  // namespace fg
