#include "KasseLib/registers.h"

#include <memory>
#include <string>

#include "KasseLib/module_instance.h"
#include "KtFibu/postings/ledger_services.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "db/server_company.h"
#include "dlg/dlg.h"
#include "ids/KasseLib.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KasseLib;

namespace kasse {

namespace {

struct RegisterState {
    KassenDaten current;
    // The lock this workstation holds: the file's, or on a server the row
    // lock of the record that stays open with it.
    LONG locked = -1;
    ktfibu::FileLock file;
    qvx::RecordPtr serverRow;
};

RegisterState& State()
{
    static RegisterState state;
    return state;
}

qvx::RecordPtr OpenRegisters(HWND mainWindow, int mode)
{
    return qvx::RecordPtr(dbCreateOpenRecord(mainWindow, nullptr, "*sKassen", mode));
}

KassenDaten ReadRow(const tagWUXRECORD* r)
{
    KassenDaten d;
    d.nummer = qvx::LongField(r, k::KasseNummer);
    d.name = qvx::TextField(r, k::KasseBez);
    d.isAuto = qvx::LongField(r, k::KasseIsAuto);
    d.konto = qvx::TextField(r, k::KasseKonto);
    GetFieldValue(r, k::KasseEroeffDatum, &d.eroeffDatum);
    d.eroeffBestand = qvx::MoneyField(r, k::KasseEroeffBestand);
    GetFieldValue(r, k::KasseGedrBis, &d.gedrBis);
    GetFieldValue(r, k::KasseLetzteBuchPer, &d.buchPer);
    GetFieldValue(r, k::KasseLastPageNr, &d.lastPageNr);
    d.darfNegativ = qvx::LongField(r, k::KasseDarfNegativSein);
    d.waehrung = qvx::LongField(r, k::KasseWaehrung);
    d.notiz = qvx::TextField(r, k::KasseNotiz);
    return d;
}

bool FindRow(tagWUXRECORD* r, LONG nummer)
{
    ClearRecord(r);
    SetFieldValue(r, k::KasseNummer, &nummer);
    return dbFind(r, k::KasseNummer) != 0;
}

// Sets the in-use flag of the register in a short transaction of its own;
// a register without row gets one with only number and flag.
bool SetInUse(HWND mainWindow, LONG nummer, LONG inUse)
{
    if (!dbBeginTrans(mainWindow)) return false;
    qvx::RecordPtr r = OpenRegisters(mainWindow, ktutils::kOpenReadWrite);
    bool ok = false;
    if (r) {
        const bool exists = FindRow(r.get(), nummer);
        if (!exists) SetFieldValue(r.get(), k::KasseNummer, &nummer);
        qvx::SetLongField(r.get(), k::bKasseOffen, inUse);
        ok = exists ? dbUpdate(r.get(), k::KasseNummer) : dbStore(r.get(), k::KasseNummer);
    }
    r.reset();
    if (ok) return dbEndTrans(mainWindow) != 0;
    dbAbortTrans(mainWindow);
    return false;
}

// Another register on the same (non-empty) cash account that is really in
// use: its flag is set and its lock is held. A flag left by a workstation
// that died does not count.
std::string AccountInUseBy(HWND mainWindow, LONG nummer, const std::string& konto, bool onServer)
{
    if (konto.empty()) return {};
    qvx::RecordPtr r = OpenRegisters(mainWindow, onServer ? ktutils::kOpenReadWrite : ktutils::kOpenRead);
    if (!r) return {};
    const std::string company = CompanyFile(mainWindow);
    for (BOOL ok = dbGetFirst(r.get(), k::KasseNummer); ok; ok = dbGetNext(r.get(), k::KasseNummer)) {
        const LONG other = qvx::LongField(r.get(), k::KasseNummer);
        if (other == nummer || !qvx::LongField(r.get(), k::bKasseOffen)) continue;
        if (qvx::TextField(r.get(), k::KasseKonto) != konto) continue;
        bool held = true;
        if (onServer) {
            held = !dbLock(r.get(), 0);
            if (!held) dbUnlock(r.get());
        } else {
            ktfibu::FileLock probe;
            int error = 0;
            held = probe.tryLock(KasseLockPath(company, other), &error) == 0;
        }
        if (held) return konto;
    }
    return {};
}

// On a server the row lock refuses changes through other records, its
// holder's own included once it wrote: the lock is given up for the short
// write of the flag and taken again on the row read anew (false when
// another workstation came in between).
bool SetInUseHeld(HWND mainWindow, LONG nummer, LONG inUse, bool relock)
{
    tagWUXRECORD* r = State().serverRow.get();
    dbUnlock(r);
    if (!SetInUse(mainWindow, nummer, inUse)) return false;
    return !relock || (FindRow(r, nummer) && dbLock(r, 0));
}

void ReleaseLock()
{
    RegisterState& st = State();
    st.file.unlock();
    if (st.serverRow) dbUnlock(st.serverRow.get());
    st.serverRow.reset();
    st.locked = -1;
}

// Takes the register's own lock: 1 taken, 0 held elsewhere, -1 failed with
// the reason shown.
int TakeLock(HWND mainWindow, LONG nummer, bool onServer)
{
    RegisterState& st = State();
    if (st.locked == nummer) return 1;
    ReleaseLock();
    if (onServer) {
        qvx::RecordPtr r = OpenRegisters(mainWindow, ktutils::kOpenReadWrite);
        if (!r) return -1;
        if (!FindRow(r.get(), nummer)) {
            SetFieldValue(r.get(), k::KasseNummer, &nummer);
            if (!dbStore(r.get(), k::KasseNummer)) return -1;
        }
        if (!dbLock(r.get(), 0)) return 0;
        st.serverRow = std::move(r);
    } else {
        const std::string path = KasseLockPath(CompanyFile(mainWindow), nummer);
        int error = 0;
        const int taken = st.file.tryLock(path, &error);
        if (taken < 0) {
            Message(mainWindow, ktutils::kInfoBox, Formatted(s::sSperrdateiFehler, error, path.c_str()));
            return -1;
        }
        if (taken == 0) return 0;
    }
    st.locked = nummer;
    return 1;
}

}  // namespace

std::string CompanyFile(HWND mainWindow)
{
    char path[1024] = "";
    GetMandantInfo(mainWindow, 0, path, nullptr, sizeof path);
    return path;
}

std::string CompanyLockPath(const std::string& companyFile, const std::string& suffix)
{
    const std::string::size_type dot = companyFile.rfind('.');
    const std::string::size_type slash = companyFile.find_last_of("/\\");
    const bool hasDot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasDot ? companyFile.substr(0, dot) : companyFile) + suffix;
}

std::string KasseLockPath(const std::string& companyFile, LONG nummer)
{
    return CompanyLockPath(companyFile, "K" + std::to_string(nummer) + ".sem");
}

}  // namespace kasse

using namespace kasse;

namespace {
HWND kabuFenster = nullptr;
}

void SetKabuFenster(HWND fenster) { kabuFenster = fenster; }

LONG KabuFensterHinweis(LONG code)
{
    if (!kabuFenster) return 0;
    DlgCustomEvent(kabuFenster, code, 0);
    return 1;
}

LONG GetKasseDaten(KassenDaten* daten)
{
    if (daten) *daten = State().current;
    return 1;
}

LONG SetKasseDaten(const KassenDaten& daten)
{
    const LONG darfNegativ = State().current.darfNegativ;
    State().current = daten;
    State().current.darfNegativ = darfNegativ;
    return 1;
}

LONG GetKasseInfo(HWND mainWindow, LONG nummer, KassenDaten* daten)
{
    qvx::RecordPtr r = OpenRegisters(mainWindow, ktutils::kOpenRead);
    if (!r || !FindRow(r.get(), nummer)) return 0;
    if (daten) *daten = ReadRow(r.get());
    return 1;
}

LONG KasseAuswaehlen(HWND mainWindow, LONG nummer, PERIODE periode)
{
    KassenDaten d;
    if (!GetKasseInfo(mainWindow, nummer, &d)) return 0;
    d.buchPer = periode;
    State().current = d;
    return 1;
}

LONG StoreKasse(HWND mainWindow)
{
    const KassenDaten& d = State().current;
    qvx::RecordPtr r = OpenRegisters(mainWindow, ktutils::kOpenReadWrite);
    if (!r || !FindRow(r.get(), d.nummer)) return 0;
    SetFieldValue(r.get(), k::KasseBez, d.name.c_str());
    qvx::SetLongField(r.get(), k::KasseIsAuto, d.isAuto);
    SetFieldValue(r.get(), k::KasseKonto, d.konto.c_str());
    SetFieldValue(r.get(), k::KasseEroeffDatum, &d.eroeffDatum);
    qvx::SetMoneyField(r.get(), k::KasseEroeffBestand, d.eroeffBestand);
    SetFieldValue(r.get(), k::KasseGedrBis, &d.gedrBis);
    SetFieldValue(r.get(), k::KasseLetzteBuchPer, &d.buchPer);
    SetFieldValue(r.get(), k::KasseLastPageNr, &d.lastPageNr);
    qvx::SetLongField(r.get(), k::KasseWaehrung, d.waehrung);
    return dbUpdate(r.get(), k::KasseNummer) ? 1 : 0;
}

LONG LockKasse(HWND mainWindow, LONG nummer)
{
    if (nummer < 0) return 0;
    const bool onServer = qvx::db::isServerCompanyFile(CompanyFile(mainWindow));
    const UINT benutzt = ByCountry(mainWindow, s::sKasseBenutzt, s::sKassaBenutzt);
    const int taken = TakeLock(mainWindow, nummer, onServer);
    if (taken < 0) return 1;
    if (taken == 0) {
        Message(mainWindow, ktutils::kInfoBox, Formatted(benutzt, static_cast<int>(nummer)));
        return 1;
    }
    // The flag goes up before the other registers are looked at: of two
    // workstations choosing registers on one cash account at the same
    // moment, the one that looks later sees the other's flag.
    const bool flagged = onServer ? SetInUseHeld(mainWindow, nummer, 1, true) : SetInUse(mainWindow, nummer, 1);
    if (!flagged) {
        ReleaseLock();
        Message(mainWindow, ktutils::kInfoBox, Formatted(benutzt, static_cast<int>(nummer)));
        return 1;
    }
    const std::string konto = AccountInUseBy(mainWindow, nummer, State().current.konto, onServer);
    if (!konto.empty()) {
        UnlockKasse(mainWindow, nummer);
        const UINT id = ByCountry(mainWindow, s::sKassenkontoBenutzt, s::sKassakontoBenutzt);
        Message(mainWindow, ktutils::kInfoBox, Formatted(id, konto.c_str()));
        return 1;
    }
    return 0;
}

LONG UnlockKasse(HWND mainWindow, LONG nummer)
{
    if (nummer < 0) return 0;
    if (State().locked == nummer && State().serverRow)
        SetInUseHeld(mainWindow, nummer, 0, false);
    else
        SetInUse(mainWindow, nummer, 0);
    if (State().locked == nummer) ReleaseLock();
    return 0;
}
