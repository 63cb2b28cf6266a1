#pragma once
// The file layer (SQLite VFS) of the database files: SQLite's own for the
// platform, except that the writes into a WAL are gathered. SQLite writes
// every WAL frame in two calls (its 24-byte header, then the page), each
// touching the file system's pages of the frame anew; a commit of a posting
// handle writes a thousand frames and more. Here consecutive writes gather
// in a buffer of up to 64 KiB that goes to the file in one call before
// anything reads, syncs, sizes or truncates the WAL, before the WAL closes,
// and before SQLite publishes new frames to other connections (the memory
// barrier between its two copies of the WAL index header): nobody reads
// a frame that is not in the file yet, and what a sync makes durable is
// unchanged.
namespace qvx::db {

// The name of the layer, registered on the first call (not as the default).
const char* WalGatheringVfs();

}  // namespace qvx::db
