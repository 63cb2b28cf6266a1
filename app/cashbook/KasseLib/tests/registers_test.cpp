// The current register and the register locks: a lock held by another
// process refuses the register, a lock left by a process that died does not
// block it, and another register really in use on the same cash account
// refuses it too.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "KasseLib/tests/cash_book_support.h"
#include "db/db.h"
#include "fixture/company.h"

namespace kasse::test {
namespace {

namespace k = ids::KtrWin;

// Another process that holds the lock file until it is killed.
class Holder {
public:
    explicit Holder(const std::string& path)
    {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0666);
            struct flock whole {};
            whole.l_type = F_WRLCK;
            const char ok = fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &whole) == 0 ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            for (;;) pause();
        }
        char ok = 0;
        EXPECT_EQ(::read(ready[0], &ok, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        locked_ = ok == '1';
    }
    ~Holder() { kill(); }
    bool locked() const { return locked_; }
    // Ends the process as a crash would, without releasing anything.
    void kill()
    {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool locked_ = false;
};

// 1 when another process can lock the file now.
bool OtherProcessCanLock(const std::string& path)
{
    Holder probe(path);
    return probe.locked();
}

LONG InUse(HWND window, LONG nummer)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sKassen", 3));
    SetFieldValue(r.get(), k::KasseNummer, &nummer);
    return dbFind(r.get(), k::KasseNummer) ? qvx::LongField(r.get(), k::bKasseOffen) : -1;
}

using Registers = CashBookTest;

TEST_F(Registers, LockPathSitsBesideTheCompany)
{
    EXPECT_EQ(KasseLockPath("/daten/Firma.ktr", 3), "/daten/FirmaK3.sem");
    EXPECT_EQ(KasseLockPath("/daten.alt/Firma", 12), "/daten.alt/FirmaK12.sem");
}

TEST_F(Registers, CurrentRegisterComesFromItsRowAndGoesBack)
{
    KassenDaten d;
    ASSERT_EQ(GetKasseDaten(&d), 1);
    EXPECT_EQ(d.nummer, kRegister);
    EXPECT_EQ(d.name, "Hauptkasse");
    EXPECT_EQ(d.konto, kKasse);
    EXPECT_EQ(d.buchPer, Period(3));
    d.name = "Ladenkasse";
    d.buchPer = Period(5);
    d.darfNegativ = 1;
    SetKasseDaten(d);
    ASSERT_EQ(StoreKasse(window()), 1);
    KassenDaten row;
    ASSERT_EQ(GetKasseInfo(window(), kRegister, &row), 1);
    EXPECT_EQ(row.name, "Ladenkasse");
    EXPECT_EQ(row.buchPer, Period(5)) << "the working period becomes the last-posting period";
    GetKasseDaten(&d);
    EXPECT_EQ(d.darfNegativ, 0) << "the negative-balance flag is not set through SetKasseDaten";
    EXPECT_EQ(GetKasseInfo(window(), 99, &row), 0);
}

TEST_F(Registers, AnotherProcessHoldingTheLockRefusesTheRegister)
{
    const std::string path = KasseLockPath(CompanyFile(window()), kRegister);
    Holder other(path);
    ASSERT_TRUE(other.locked());
    EXPECT_EQ(LockKasse(window(), kRegister), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"Die Kasse '1' wird benutzt.\nBitte wählen Sie eine andere Kasse aus."});
    EXPECT_EQ(InUse(window(), kRegister), 0);

    // The holder dies without releasing anything: the register opens.
    other.kill();
    EXPECT_TRUE(std::filesystem::exists(path)) << "the lock file stays in place";
    EXPECT_EQ(LockKasse(window(), kRegister), 0);
    EXPECT_EQ(InUse(window(), kRegister), 1);
    EXPECT_FALSE(OtherProcessCanLock(path)) << "now this process holds the register";

    EXPECT_EQ(UnlockKasse(window(), kRegister), 0);
    EXPECT_EQ(InUse(window(), kRegister), 0);
    EXPECT_TRUE(OtherProcessCanLock(path));
}

// A flag left set by a workstation that died without its lock.
void SetInUseFlag(HWND window, LONG nummer)
{
    qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sKassen", 1));
    SetFieldValue(r.get(), k::KasseNummer, &nummer);
    ASSERT_TRUE(dbFind(r.get(), k::KasseNummer));
    qvx::SetLongField(r.get(), k::bKasseOffen, 1);
    ASSERT_TRUE(dbUpdate(r.get(), k::KasseNummer));
}

TEST_F(Registers, StaleInUseFlagDoesNotBlock)
{
    SetInUseFlag(window(), kRegister);
    EXPECT_EQ(LockKasse(window(), kRegister), 0);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(InUse(window(), kRegister), 1);
}

TEST_F(Registers, NegativeNumberIsNeitherLockedNorReleased)
{
    EXPECT_EQ(LockKasse(window(), -1), 0);
    EXPECT_EQ(UnlockKasse(window(), -1), 0);
    EXPECT_EQ(InUse(window(), -1), -1) << "no row was written";
}

// A second register on the same cash account, flagged in use: it refuses
// only while its lock is really held.
TEST_F(Registers, SameCashAccountInUseElsewhere)
{
    storeRegister(2, "Nebenkasse", kKasse);
    SetInUseFlag(window(), 2);
    Holder other(KasseLockPath(CompanyFile(window()), 2));
    ASSERT_TRUE(other.locked());
    EXPECT_EQ(LockKasse(window(), kRegister), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"Das Kassenkonto 'S100000' wird benutzt.\nBitte wählen Sie eine "
                                                "andere Kasse aus."});
    EXPECT_EQ(InUse(window(), kRegister), 0);
    other.kill();
    EXPECT_EQ(LockKasse(window(), kRegister), 0) << "the other register's flag is stale";
}

TEST_F(Registers, AustrianCompaniesSeeKassa)
{
    setCountry(ktutils::kOesterreich);
    Holder other(KasseLockPath(CompanyFile(window()), kRegister));
    EXPECT_EQ(LockKasse(window(), kRegister), 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"Die Kassa '1' wird benutzt.\nBitte wählen Sie eine andere Kassa aus."});
}

// On a database server the register's lock is the server's advisory lock
// on its row: another holder of the row is refused until it is released.
TEST(ServerRegisters, LockIsTheServersAdvisoryLock)
{
    if (!qvx::fixture::TestServerSocket())
        GTEST_SKIP() << "KONTORA_PG_SOCKET is not set: no PostgreSQL test server (scripts/pg_cluster.sh)";
    qvx::fixture::FixtureCompany company(
        {.libraries = {"KtUtils", "KtMain1", "KtMain2", "KtFibu", "KasseLib"}, .backend = qvx::fixture::Backend::Server});
    HWND window = company.window();
    {
        qvx::RecordPtr r(dbCreateOpenRecord(window, nullptr, "*sKassen", 1));
        ClearRecord(r.get());
        LONG nummer = 4;
        SetFieldValue(r.get(), k::KasseNummer, &nummer);
        SetFieldValue(r.get(), k::KasseKonto, kKasse);
        ASSERT_TRUE(dbStore(r.get(), k::KasseNummer));
    }
    ASSERT_EQ(KasseAuswaehlen(window, 4, Period(3)), 1);
    ASSERT_EQ(LockKasse(window, 4), 0);
    EXPECT_EQ(InUse(window, 4), 1);
    EXPECT_FALSE(std::filesystem::exists(KasseLockPath(company.companyFile(), 4))) << "no lock file on a server";
    qvx::RecordPtr other(dbCreateOpenRecord(window, nullptr, "*sKassen", 1));
    LONG nummer = 4;
    SetFieldValue(other.get(), k::KasseNummer, &nummer);
    ASSERT_TRUE(dbFind(other.get(), k::KasseNummer));
    EXPECT_FALSE(dbLock(other.get(), 0)) << "the register's row is locked";
    UnlockKasse(window, 4);
    EXPECT_EQ(InUse(window, 4), 0);
    EXPECT_TRUE(dbLock(other.get(), 0));
    dbUnlock(other.get());
}

}  // namespace
}  // namespace kasse::test
