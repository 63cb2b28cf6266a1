/*
 * Keeps the logged-in participant, his company file and the records that go with them. Create
 * prepares the records, SetTlnNr logs a participant in, and SetMandantDatei then opens a company.
 * A Get call with lock reserves a record for changing, the matching Update call writes it and ends
 * the lock, and the Unlock call reads the row again and so drops the changes. These locks are
 * flags of this object and not locks in the database. Without a participant, the Get calls return
 * null and the Update calls report success without writing.
 */
#include "KtUtils/tlninfo.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "KtUtils/company_files.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/password.h"
#include "utils/progress.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "win/module.h"
#include "win/text.h"
#include "win/window.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtUtils;

namespace {

constexpr std::size_t kComputerSize = 40;


LONG getLong(const tagWUXRECORD* r, WORD field)
{
    LONG value = 0;
    GetFieldValue(r, field, &value);
    return value;
}

// Writes the record's row: the row with its key when there is one, else a new
// row. The record is bound for the call only.
bool writeByKey(tagWUXRECORD* r, WORD key)
{
    if (!dbOpenRecord(r, ktutils::kOpenReadWrite)) return false;
    // The key field must be set before the call, as it alone decides between changing a row and
    // adding one.
    const bool ok = dbKeyFind(r, key) ? dbUpdate(r, key) : dbStore(r, key);
    dbCloseRecord(r);
    return ok;
}

// This workstation's name as the participant row keeps it.
std::string computerName()
{
    // One byte less is offered than the buffer holds, so the name stays terminated even when
    // gethostname cuts it off. A failure gives an empty name.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return std::string(qvx::utf8Cut(name, kComputerSize - 1));
}

// A terminal id for a new login: milliseconds of the monotonic clock, never 0.
LONG newTerminalId()
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    // Keeps the low 31 bits, so the id is never negative; the values repeat after about 25 days. 0
    // is avoided because SetTlnNr uses it for a workstation that has no stored id yet.
    const LONG id = static_cast<LONG>(ms & 0x7FFFFFFF);
    return id ? id : 1;
}

}  // namespace

CTlnInfo::~CTlnInfo()
{
    // Not set unless Create succeeded, so there is nothing to log out or to write.
    if (!mainWindow_) return;
    if (tlnNr_ > 0 && tln_) {
        // Reads the row again if it was locked, so unfinished changes are dropped and only the
        // active flag is changed below.
        UnlockTln();
        const LONG inactive = 0;
        SetFieldValue(tln_.get(), k::TlnActive, &inactive);
        UpdateTln();
    }
    // Unlike the participant's row, company records that are still locked are written and not
    // dropped.
    if (mandantDatei_[0]) {
        if (fkabfLocked_) UpdateFKAbf();
        if (fkonstLocked_) UpdateFKonst();
    }
}

// Each object owns its records, so their contents are copied and not the pointers; a record that
// exists in the target is reused. The lock flags are copied too. The window property set by Create
// still points to the object on which Create was called.
CTlnInfo& CTlnInfo::operator=(const CTlnInfo& other)
{
    if (this == &other) return *this;
    mainWindow_ = other.mainWindow_;
    auto copy = [](qvx::RecordPtr& target, const qvx::RecordPtr& source) {
        if (!source) {
            target.reset();
            return;
        }
        if (!target) target.reset(CreateDuplicateRecord(source.get()));
        if (target) CopyRecord(target.get(), source.get());
    };
    copy(fkonst_, other.fkonst_);
    copy(tln_, other.tln_);
    copy(fkabf_, other.fkabf_);
    fkonstLocked_ = other.fkonstLocked_;
    tlnLocked_ = other.tlnLocked_;
    fkabfLocked_ = other.fkabfLocked_;
    tlnNr_ = other.tlnNr_;
    std::memcpy(mandantDatei_, other.mandantDatei_, sizeof mandantDatei_);
    std::memcpy(rights_, other.rights_, sizeof rights_);
    fibuWaehrung_ = other.fibuWaehrung_;
    return *this;
}

BOOL CTlnInfo::Create(HWND mainWindow, BOOL message)
{
    HWND top = GetTopLevelWindow(mainWindow);
    tln_.reset(CreateRecord(top, ktutils::Instance(), "sTln"));
    fkonst_.reset(CreateRecord(top, ktutils::Instance(), "*sFKonst"));
    fkabf_.reset(CreateRecord(top, ktutils::Instance(), "*sABFKons"));
    bool found = false;
    if (tln_ && fkonst_ && fkabf_) {
        // Participant 1 must exist, otherwise the program counts as not installed. The search runs
        // on a duplicate, so tln_ holds no participant before SetTlnNr.
        qvx::RecordPtr first(CreateDuplicateRecord(tln_.get()));
        qvx::SetLongField(first.get(), k::TlnNr, 1);
        found = dbOpenRecord(first.get(), ktutils::kOpenRead) && dbFind(first.get(), k::TlnNr);
    }
    if (found) {
        // Set on success only; the destructor relies on this to do nothing after a failed Create.
        mainWindow_ = top;
        // The property holds the bare address of this object, so the object must stay in place
        // while others fetch it from the window.
        SetProp(top, kTlnInfoProperty, this);
        return TRUE;
    }
    if (message) DLLMsgBox(ktutils::Instance(), MB_OK | MB_ICONWARNING, top, s::sNichtInstalliert);
    tln_.reset();
    fkonst_.reset();
    fkabf_.reset();
    return FALSE;
}

BOOL CTlnInfo::CreateStdTln() { return StoreStandardParticipant(mainWindow_); }

// Writes participant 1, the row that Create looks for, with every right in every module. It needs
// no CTlnInfo, so it can run before one was created.
BOOL StoreStandardParticipant(HWND mainWindow)
{
    qvx::RecordPtr tln(CreateRecord(GetTopLevelWindow(mainWindow), ktutils::Instance(), "sTln"));
    const std::string hash = qvx::HashPassword("");
    // An empty hash ends the call, so no row is stored without a password hash.
    if (!tln || hash.empty()) return FALSE;
    qvx::SetLongField(tln.get(), k::TlnNr, 1);
    SetFieldValue(tln.get(), k::TlnName, "QVX");
    SetFieldValue(tln.get(), k::TlnPassword, hash.c_str());
    const DWORD all = 0xFFFFFFFF;
    for (int i = 0; i < kTlnRightsCount; ++i) SetVectorFieldValue(tln.get(), k::TlnRights, i, &all);
    return dbOpenRecord(tln.get(), ktutils::kOpenReadWrite) && dbStore(tln.get(), k::TlnNr);
}

// Loads the participant's row and hands its rights to the host.
bool CTlnInfo::readTln(LONG number)
{
    // The record is closed again after the search, but its values stay and serve GetTln as a
    // cache. The rights go to the host only when the row was found.
    qvx::SetLongField(tln_.get(), k::TlnNr, number);
    bool found = dbOpenRecord(tln_.get(), ktutils::kOpenRead) && dbFind(tln_.get(), k::TlnNr);
    dbCloseRecord(tln_.get());
    if (!found) return false;
    loadRights();
    SetModuleRights(mainWindow_, -1, rights_);
    return true;
}

void CTlnInfo::loadRights()
{
    for (int i = 0; i < kTlnRightsCount; ++i) GetVectorFieldValue(tln_.get(), k::TlnRights, i, &rights_[i]);
}

// Reads the row only if the record does not hold this participant yet; otherwise the values in
// memory are returned, including changes not yet written. A second lock gives null even though the
// row exists.
tagWUXRECORD* CTlnInfo::GetTln(BOOL lock)
{
    if (!tln_ || tlnNr_ <= 0) return nullptr;
    if (lock && tlnLocked_) return nullptr;
    const bool found = getLong(tln_.get(), k::TlnNr) == tlnNr_ || readTln(tlnNr_);
    if (lock) tlnLocked_ = found;
    return found ? tln_.get() : nullptr;
}

BOOL CTlnInfo::UpdateTln()
{
    if (tlnNr_ <= 0) return TRUE;
    if (!tln_) return FALSE;
    // Sets the key again, so that a change to the record in between cannot direct the write to
    // another participant's row.
    qvx::SetLongField(tln_.get(), k::TlnNr, tlnNr_);
    if (!writeByKey(tln_.get(), k::TlnNr)) return FALSE;
    loadRights();
    // Reached only after a successful write; a failed one keeps the lock and the changes.
    tlnLocked_ = FALSE;
    return TRUE;
}

BOOL CTlnInfo::UnlockTln()
{
    if (tlnNr_ <= 0 || !tlnLocked_) return TRUE;
    tlnLocked_ = FALSE;
    // Reads directly and not through GetTln, which would find the number in the record and return
    // the changed values.
    return readTln(tlnNr_);
}

// The host keeps the participant of the context (messages, settings keys).
void CTlnInfo::tellHost()
{
    char name[41] = {};
    GetFieldValue(tln_.get(), k::TlnName, name);
    SetTeilnehmer(mainWindow_, tlnNr_, name);
}

void CTlnInfo::logOut()
{
    std::string example;
    if (CompanyExamplePath(mainWindow_, example) && qvx::compareNoCase(example, mandantDatei_) == 0) {
        // The example company never becomes the participant's default.
        qvx::RecordPtr stored(CreateDuplicateRecord(tln_.get()));
        qvx::SetLongField(stored.get(), k::TlnNr, tlnNr_);
        if (dbOpenRecord(stored.get(), ktutils::kOpenRead) && dbFind(stored.get(), k::TlnNr))
            CopyField(tln_.get(), k::TlnMandantDatei, stored.get(), k::TlnMandantDatei);
    }
    // The company is closed first; then the participant's row is written. That still needs tlnNr_,
    // which is why SetTlnNr changes the number only after this call.
    dbOpenMandant(mainWindow_, nullptr);
    SetMandant(mainWindow_, 0, nullptr, nullptr, nullptr);
    mandantDatei_[0] = 0;
    ClearField(tln_.get(), k::TlnActive);
    ClearField(tln_.get(), k::TlnTerminalID);
    ClearField(tln_.get(), k::TlnComputer);
    UpdateTln();
    SetTeilnehmer(mainWindow_, 0, nullptr);
}

// A login that fails or is declined leaves the previous number in the
// context and reports 0, so that no caller goes on as if the new
// participant were logged in.
BOOL CTlnInfo::SetTlnNr(LONG number)
{
    if (!tln_ || tlnLocked_) return FALSE;
    // Also happens when the same number logs in again, and before the new number is checked. After
    // a failure, restore() therefore brings back number and record, but not the open company.
    if (tlnNr_ > 0) logOut();
    const LONG previous = tlnNr_;
    auto restore = [&] {
        ClearRecord(tln_.get());
        tlnNr_ = previous;
        if (GetTln(FALSE)) tellHost();
        return FALSE;
    };
    // Empties the record so that GetTln has to read the new row.
    ClearRecord(tln_.get());
    tlnNr_ = number;
    // A number of 0 or less is a plain logout. It also returns FALSE.
    if (number <= 0) return FALSE;
    if (!GetTln(TRUE)) return restore();

    LONG terminal = 0;
    RegistryGetValue(mainWindow_, nullptr, "TermId", &terminal, 3, 1);
    // An active row with another terminal id means a login at another place, so the user is asked.
    // If the id equals the stored one, this workstation did not log out properly last time, and
    // the login goes on without a question.
    if (getLong(tln_.get(), k::TlnActive) && getLong(tln_.get(), k::TlnTerminalID) != terminal &&
        DLLMsgBox(ktutils::Instance(), MB_YESNO | MB_ICONQUESTION, mainWindow_, s::sTlnAktiv) != IDYES) {
        tlnLocked_ = FALSE;
        return restore();
    }
    terminal = newTerminalId();
    // The new id goes to the settings and into the row; the next login compares the two.
    RegistrySetValue(mainWindow_, nullptr, "TermId", &terminal, 3, 1);
    qvx::SetLongField(tln_.get(), k::TlnTerminalID, terminal);
    qvx::SetLongField(tln_.get(), k::TlnActive, 1);
    SetFieldValue(tln_.get(), k::TlnComputer, computerName().c_str());
    if (!UpdateTln()) {
        tlnLocked_ = FALSE;
        return restore();
    }
    tellHost();
    return GetTln(FALSE) != nullptr;
}

// Unlike GetTln this reads the row on every call, so even a call without lock replaces changes in
// the record that were not written.
tagWUXRECORD* CTlnInfo::GetFKonst(BOOL lock)
{
    if (!fkonst_ || tlnNr_ <= 0) return nullptr;
    if (lock && fkonstLocked_) return nullptr;
    bool found = dbOpenRecord(fkonst_.get(), ktutils::kOpenRead) && dbGetFirst(fkonst_.get(), k::FKonstID);
    dbCloseRecord(fkonst_.get());
    if (found) fibuWaehrung_ = getLong(fkonst_.get(), k::FKonstFibuWaehrung);
    if (lock) fkonstLocked_ = found;
    return found ? fkonst_.get() : nullptr;
}

BOOL CTlnInfo::UpdateFKonst()
{
    if (tlnNr_ <= 0) return TRUE;
    if (!fkonst_) return FALSE;
    // The key is fixed, so the write goes to the same row each time.
    qvx::SetLongField(fkonst_.get(), k::FKonstID, ktutils::kCompanyFileMark);
    if (!writeByKey(fkonst_.get(), k::FKonstID)) return FALSE;
    fkonstLocked_ = FALSE;
    return TRUE;
}

BOOL CTlnInfo::UnlockFKonst()
{
    if (tlnNr_ <= 0 || !fkonstLocked_) return TRUE;
    fkonstLocked_ = FALSE;
    return GetFKonst(FALSE) != nullptr;
}

// Without lock and reload the record is returned as it is, without reading. A reload without lock
// also ends an existing lock.
tagWUXRECORD* CTlnInfo::GetFKAbf(BOOL lock, BOOL reload)
{
    if (!fkabf_ || tlnNr_ <= 0) return nullptr;
    if (lock && fkabfLocked_) return nullptr;
    if (!lock && !reload) return fkabf_.get();
    const bool read = dbOpenRecord(fkabf_.get(), ktutils::kOpenRead) && dbGetFirst(fkabf_.get(), k::FKAbfKey);
    // A row whose FKAbfKopienRechnung is null counts as not filled in yet, and CreateFKAbf
    // supplies the defaults.
    bool present = read && !FieldValueIsNull(fkabf_.get(), k::FKAbfKopienRechnung);
    dbCloseRecord(fkabf_.get());
    // The defaults start from the row read, or from nothing.
    if (!read) ClearRecord(fkabf_.get());
    if (!present) present = CreateFKAbf();
    fkabfLocked_ = lock && present;
    return present ? fkabf_.get() : nullptr;
}

// The company keeps one row: the first one by key, which GetFKAbf reads, is
// the one changed; only a company without any row gets a new one.
bool CTlnInfo::storeFKAbf()
{
    qvx::RecordPtr first(CreateDuplicateRecord(fkabf_.get()));
    if (!first || !dbOpenRecord(first.get(), ktutils::kOpenRead)) return false;
    if (dbGetFirst(first.get(), k::FKAbfKey))
        CopyField(fkabf_.get(), k::FKAbfKey, first.get(), k::FKAbfKey);
    else
        ClearField(fkabf_.get(), k::FKAbfKey);
    // Releases the reading record before the same table is opened for writing.
    first.reset();
    return writeByKey(fkabf_.get(), k::FKAbfKey);
}

BOOL CTlnInfo::UpdateFKAbf()
{
    if (tlnNr_ <= 0) return TRUE;
    if (!fkabf_ || !storeFKAbf()) return FALSE;
    fkabfLocked_ = FALSE;
    return TRUE;
}

BOOL CTlnInfo::UnlockFKAbf()
{
    if (tlnNr_ <= 0 || !fkabfLocked_) return TRUE;
    fkabfLocked_ = FALSE;
    return GetFKAbf(FALSE, TRUE) != nullptr;
}

LONG CTlnInfo::GetLand()
{
    if (!fkonst_ || tlnNr_ <= 0) return 0;
    LONG code = getLong(fkonst_.get(), k::FKonstLaendercode);
    // The row is read again only if the record is not locked, because GetFKonst would overwrite
    // the pending changes.
    if (code == 0 && !fkonstLocked_ && GetFKonst(FALSE)) code = getLong(fkonst_.get(), k::FKonstLaendercode);
    // A code above 99 loses its last digit: 491 becomes 49, while 49 stays as it is.
    return code > 99 ? code / 10 : code;
}

// Opening the current company again, compared without regard to case, does nothing and succeeds.
BOOL CTlnInfo::SetMandantDatei(const char* path)
{
    if (!mainWindow_ || !path || !*path) return FALSE;
    if (mandantDatei_[0] && qvx::compareNoCase(path, mandantDatei_) == 0) return TRUE;
    // The path must leave room for the end mark, since it is copied below without a further check.
    if (std::strlen(path) >= sizeof mandantDatei_) return FALSE;
    // Locks belong to the company used so far. Changes not written by now are lost, even if the
    // new file is refused.
    fkonstLocked_ = FALSE;
    fkabfLocked_ = FALSE;
    MouseWait();
    const bool ok = TestMandantFile(mainWindow_, path, TRUE, fkonst_.get()) && dbOpenMandant(mainWindow_, path);
    if (!ok) {
        MouseNormal();
        return FALSE;
    }
    std::strcpy(mandantDatei_, path);
    char shortName[42] = {};
    char uuid[51] = {};
    // Taken from fkonst_, which was passed to TestMandantFile above; GetFKonst runs only further
    // down.
    GetFieldValue(fkonst_.get(), k::FKonstKurzbez, shortName);
    GetFieldValue(fkonst_.get(), k::FKonstUUID, uuid);
    SetMandant(mainWindow_, 1, path, shortName, uuid);
    // Changes the record in memory only. The path becomes the participant's default with the next
    // UpdateTln, at the latest in logOut.
    if (tln_) SetFieldValue(tln_.get(), k::TlnMandantDatei, path);
    GetFKonst(FALSE);
    GetFKAbf(FALSE, TRUE);
    std::string name = shortName;
    RegisterMandant(mainWindow_, nullptr, path, name);
    KtInitWaehrung(mainWindow_);
    MouseNormal();
    return TRUE;
}

BOOL CTlnInfo::GetMandantDatei(char* buffer, std::size_t size) const
{
    if (!buffer || size == 0) return FALSE;
    qvx::copyText(buffer, size, mandantDatei_);
    return TRUE;
}

BOOL CTlnInfo::GetDefaultMandantDatei(char* buffer, std::size_t size) const
{
    if (!buffer || size == 0) return FALSE;
    // Emptied first, so that the caller gets an empty text even when there is no participant
    // record.
    buffer[0] = 0;
    if (!tln_) return FALSE;
    char path[260] = {};
    GetFieldValue(tln_.get(), k::TlnMandantDatei, path);
    qvx::copyText(buffer, size, path);
    return TRUE;
}

// A module number outside the table has no rights.
DWORD CTlnInfo::GetRights(int module) const { return module >= 0 && module < kTlnRightsCount ? rights_[module] : 0; }

// The leading colons call the global function; without them the method would name itself.
DWORD CTlnInfo::GetAppFlags() const { return ::GetAppFlags(mainWindow_); }
