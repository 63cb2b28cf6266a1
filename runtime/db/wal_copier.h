#pragma once
// Copies a database file's WAL into the file on a thread of its own. The
// copy (SQLite's passive checkpoint) reads every page's newest frame back
// from the WAL, writes it into the file and syncs the file; in a large
// company a commit changes pages all over the file, and the copy with its
// sync took as long as the commit itself. Done here, the connection that
// committed goes on with its next transaction meanwhile. The copy opens a
// connection of its own for each run and closes it after, so that between
// runs nothing but the company's own connection has the file open.
//
// What a commit makes durable does not change: the commit syncs the WAL
// before it returns, and the copy syncs the WAL before and the file after
// it writes pages into the file, as SQLite's own copy does.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace qvx::db {

class WalCopier {
public:
    explicit WalCopier(std::string file) : m_file(std::move(file)) {}
    // Waits for a copy under way, then ends the thread.
    ~WalCopier();
    WalCopier(const WalCopier&) = delete;
    WalCopier& operator=(const WalCopier&) = delete;

    // Asks for a copy of everything committed so far; returns at once (a
    // copy asked for while one runs follows it). False when the thread could
    // not be started: the caller copies itself.
    bool request() noexcept;
    // Waits for a copy under way to end; none starts while the lock is held.
    // For what needs the WAL to itself: a copy on the caller's connection,
    // a change of the journal mode, closing the file.
    std::unique_lock<std::mutex> quiet() { return std::unique_lock<std::mutex>(m_copying); }

private:
    void run();
    void copy();

    const std::string m_file;
    std::mutex m_state;  // guards m_wanted and m_stopping
    std::condition_variable m_wake;
    bool m_wanted = false, m_stopping = false;
    std::mutex m_copying;  // held while a copy runs
    std::thread m_thread;
};

}  // namespace qvx::db
