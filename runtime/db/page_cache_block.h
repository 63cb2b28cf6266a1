#pragma once
// Connections opened without the first block of their page cache.
//
// A file connection's page cache takes its first kPageCacheBlockKiB in one
// block at its first page (db/connection.h), which serves long runs on a
// company. SQLite writes into every slot of that block when it makes it, so
// a connection that reads little pays some 500 new pages of the system for
// nothing: the data folder's check at the start and the global database,
// opened at every start. While a WithoutPageCacheBlock lives, the caches
// of the connections its thread opens take their pages one by one; their
// cache size is as for any other connection.
namespace qvx::db {

class WithoutPageCacheBlock {
public:
    WithoutPageCacheBlock();
    ~WithoutPageCacheBlock();
    WithoutPageCacheBlock(const WithoutPageCacheBlock&) = delete;
    WithoutPageCacheBlock& operator=(const WithoutPageCacheBlock&) = delete;

private:
    bool outer_;
};

}  // namespace qvx::db
