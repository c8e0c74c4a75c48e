/*
 * The desktop answers: a WAL journal and no extra copy step.
 */
#include "engine/storage/Durability.h"

namespace fg {

const char* StoreJournalMode() {
    return "WAL";
}

void FlushSavesToDevice() {}

}  // namespace fg
