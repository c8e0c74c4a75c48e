#pragma once
// Where a committed write has to go next to be kept, per platform. On a desktop SQLite's own syncs are
// enough and the journal is WAL. In a browser the database lives in memory and is copied to IndexedDB
// file by file: there the journal is the rollback one (after a commit the database file alone holds
// everything, no side file can be copied out of step with it) and every commit asks for a copy.
namespace fg {

// The SQLite journal mode of the store, as the pragma names it ("WAL", "DELETE").
const char* StoreJournalMode();
// Called after each committed write: a browser copies the save folder to IndexedDB (one copy at a time;
// a request while one runs makes one more after it). Nothing to do on a desktop.
void FlushSavesToDevice();

}  // namespace fg
