// The posting engine as an object: its records, its transaction and its
// errors.
#include "KtFibu/postings/posting_engine.h"

#include "KtFibu/module_instance.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "win/text.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktfibu {

namespace {

namespace k = ids::KtrWin;
using ktutils::kOpenRead;
constexpr int kOpenWrite = ktutils::kOpenReadWrite;
constexpr int kOpenShared = 6;  // read and write like 1

// Restores a key field and the position of a record after a look-up on it.
class KeepPosition {
public:
    // Members are initialised in declaration order, so the key text and the position are both
    // taken before the look-up overwrites the field.
    KeepPosition(tagWUXRECORD* record, WORD field)
        : record_(record), field_(field), text_(qvx::TextField(record, field)), position_(dbSavePos(record))
    {
    }
    ~KeepPosition()
    {
        // The key text goes back even when no position was saved (position_ is 0); only the
        // repositioning depends on one.
        SetFieldValue(record_, field_, text_.c_str());
        if (position_) dbRestorePos(record_, position_);
    }
    KeepPosition(const KeepPosition&) = delete;
    KeepPosition& operator=(const KeepPosition&) = delete;

private:
    tagWUXRECORD* record_;
    WORD field_;
    std::string text_;
    DWORD position_;
};

}  // namespace

// The order is a contract: OpenOnExistingRecords fills the slots by index, OpenRecords reports the
// index as the failure number, and index 5 must stay the balance record. A name starting with "$"
// is opened with this module's instance, one with "*" with a null instance.
const CBuchungsAutomat::RecordSlot CBuchungsAutomat::kRecordSlots[11] = {
    {"*bFibuHd", kOpenRead, &CBuchungsAutomat::bFibuHd_},     {"$bBuchung", kOpenWrite, &CBuchungsAutomat::bBuchung_},
    {"$bBuchSub", kOpenShared, &CBuchungsAutomat::bBuchSub_}, {"$bOpoMain", kOpenWrite, &CBuchungsAutomat::bOpoMain_},
    {"$bOpoSub", kOpenShared, &CBuchungsAutomat::bOpoSub_},   {"*bSalden", kOpenShared, &CBuchungsAutomat::bSalden_},
    {"$sStTab", kOpenRead, &CBuchungsAutomat::sStTab_},       {"$sFestKto", kOpenRead, &CBuchungsAutomat::sFestKto_},
    {"*sPersKto", kOpenRead, &CBuchungsAutomat::sPersKto_},   {"*sSachKto", kOpenWrite, &CBuchungsAutomat::sSachKto_},
    {"*sSchlbez", kOpenRead, &CBuchungsAutomat::sSchlbez_},
};

CBuchungsAutomat::CBuchungsAutomat() = default;

CBuchungsAutomat::~CBuchungsAutomat()
{
    // An engine destroyed without Close still commits if no posting is open; the outcome is not
    // reported to anyone.
    CloseRecords(false);
    if (waitCursor_) MouseNormal();
}

bool CBuchungsAutomat::IsPersonKonto(const char* konto)
{
    return konto && (qvx::asciiUpper(konto[0]) == 'D' || qvx::asciiUpper(konto[0]) == 'K');
}

void CBuchungsAutomat::Init(HWND window, DWORD flags)
{
    // Must come first: CloseRecords ends the previous transaction on the old window_ and needs the
    // old foreignRecords_ to know whose records it holds.
    CloseRecords(false);
    window_ = window;
    options_ = flags;
    errorCode_ = 0;
    foreignRecords_ = false;
    abandoned_ = false;
    lookups_.clear();
    // Year 0 stands for the company: its constants' ledger currency, which
    // is also the posting currency until a posting names its year.
    LONG currency = 0;
    FibuGetInfo(window, 0, ktutils::kInfoLedgerCurrency, &currency);
    ledgerCurrency_ = postingCurrency_ = voucherCurrency_ = static_cast<int>(currency);
    idle_ = true;
    transactionOpen_ = 0;
}

bool CBuchungsAutomat::Open(HWND window, DWORD flags)
{
    Init(window, flags);
    return OpenRecords();
}

bool CBuchungsAutomat::OpenRecords()
{
    int failed = -1;
    // Stops at the first failure, which leaves the later slots as the null pointers Init left. The
    // number shown to the user is 0 to 10 for a record, 5 also when the balance columns cannot be
    // restricted, and 11 when the transaction cannot begin.
    for (int i = 0; i < 11 && failed < 0; ++i) {
        const RecordSlot& slot = kRecordSlots[i];
        HINSTANCE instance = slot.name[0] == '$' ? Instance() : nullptr;
        this->*slot.record = dbCreateOpenRecord(window_, instance, slot.name, slot.mode);
        if (!(this->*slot.record)) failed = i;
    }
    if (failed < 0 && !ReadBalanceFiguresOnly(bSalden_)) failed = 5;
    if (failed < 0 && !dbBeginTrans(window_)) failed = 11;
    if (failed >= 0) {
        // A company another workstation holds past the wait is no lack of
        // memory: the user should know to wait for the other workstation.
        const bool heldElsewhere = dbError(window_) == DBERR_LOCKED;
        // transactionOpen_ is still 0 here, so this only destroys the records opened so far. The
        // database error is read before it, as closing makes further database calls.
        CloseRecords(false);
        if (heldElsewhere)
            DLLMsgBox(Instance(), ktutils::kInfoBox, window_, ids::KtFibu::sBuchungFirmaBelegt);
        else
            DLLMsgBox(Instance(), ktutils::kInfoBox, window_, ids::KtFibu::sBuchungKeineDatei, failed);
        return false;
    }
    transactionOpen_ = 1;
    pendingBalances_.start(window_);
    return true;
}

bool CBuchungsAutomat::OpenOnExistingRecords(HWND window, DWORD flags, tagWUXRECORD* bFibuHd, tagWUXRECORD* bBuchung,
                                             tagWUXRECORD* bBuchSub, tagWUXRECORD* bOpoMain, tagWUXRECORD* bOpoSub,
                                             tagWUXRECORD* bSalden, tagWUXRECORD* sStTab, tagWUXRECORD* sFestKto,
                                             tagWUXRECORD* sPersKto, tagWUXRECORD* sSachKto, tagWUXRECORD* sSchlbez)
{
    tagWUXRECORD* const given[11] = {bFibuHd, bBuchung, bBuchSub, bOpoMain, bOpoSub, bSalden,
                                     sStTab,  sFestKto, sPersKto, sSachKto, sSchlbez};
    if (!window) return false;
    for (tagWUXRECORD* record : given)
        if (!record) return false;
    Init(window, flags);
    for (int i = 0; i < 11; ++i) this->*kRecordSlots[i].record = given[i];
    // Set after Init, which clears it. transactionOpen_ stays 0, so BeginStep refuses and closing
    // leaves the caller's transaction alone.
    foreignRecords_ = true;
    return true;
}

bool CBuchungsAutomat::CloseRecords(bool rollBack)
{
    bool result = true;
    if (!foreignRecords_ && transactionOpen_) {
        // A step the caller left open goes back whole.
        while (!stepAbandoned_.empty()) EndStep(false);
        std::string failedRow;
        // The noted balance changes are written only when a commit is due, and still inside the
        // transaction. If a row fails, the commit turns into a roll-back, so no posting is stored
        // without its balances.
        if (idle_ && !abandoned_ && !rollBack && !pendingBalances_.write(bSalden_, &failedRow)) {
            SetError(kErrBalanceUpdate, failedRow.c_str());
            rollBack = true;
        }
        pendingBalances_.stop();
        if (idle_ && !abandoned_ && !rollBack) {
            lookups_.prepareKeeping(window_);
            result = dbEndTrans(window_, 0) != 0;
        } else {
            dbAbortTrans(window_);
            result = false;
        }
        pendingBalances_.transactionEnded(result);
        lookups_.transactionEnded(result);
    }
    transactionOpen_ = 0;
    idle_ = true;
    abandoned_ = false;
    stepAbandoned_.clear();
    lookups_.clear();
    pendingBalances_.stop();
    // Releases in reverse order of opening. A caller's records are only forgotten, not destroyed.
    for (int i = 10; i >= 0; --i) {
        tagWUXRECORD*& record = this->*kRecordSlots[i].record;
        if (record && !foreignRecords_) dbCloseDestroyRecord(record);
        record = nullptr;
    }
    foreignRecords_ = false;
    // The engine opens this record itself even when it works on a caller's records, so it is
    // closed whatever foreignRecords_ was.
    if (personGroups_) dbCloseDestroyRecord(personGroups_);
    personGroups_ = nullptr;
    return result;
}

tagWUXRECORD* CBuchungsAutomat::personGroups()
{
    if (personGroups_) return personGroups_;
    // A failed opening leaves the pointer null, so the next call tries again.
    personGroups_ = dbCreateOpenRecord(window_, nullptr, "*sPersKto", kOpenRead);
    if (personGroups_ && !dbSetIOFields(personGroups_, {k::PersKtoNummer, k::PersKtoGruppe})) {
        dbCloseDestroyRecord(personGroups_);
        personGroups_ = nullptr;
    }
    return personGroups_;
}

bool CBuchungsAutomat::BeginStep()
{
    if (foreignRecords_ || !transactionOpen_ || !idle_ || !dbBeginTrans(window_)) return false;
    // Pushed only once the savepoint exists, so the vector holds one entry per open step and
    // EndStep always matches the innermost one.
    stepAbandoned_.push_back(abandoned_);
    return true;
}

bool CBuchungsAutomat::EndStep(bool keep)
{
    if (stepAbandoned_.empty()) return false;
    // A posting still open cannot be kept: the step goes back whole.
    keep = keep && idle_ && !abandoned_;
    const bool kept = keep ? dbEndTrans(window_, 0) != 0 : (dbAbortTrans(window_), false);
    if (!kept) {
        // What the step wrote is gone with its savepoint, its balance
        // changes with it (PendingBalances watches the levels).
        idle_ = true;
        // Example: abandoned_ was false at BeginStep and an exception in the step set it.
        // EndStep(true) then rolls back and returns false, but abandoned_ is false again and Close
        // can commit the earlier steps.
        abandoned_ = stepAbandoned_.back();
    }
    stepAbandoned_.pop_back();
    return kept;
}

bool CBuchungsAutomat::Close(bool commit)
{
    // On a caller's records this is true without any transaction ending, so Close(true) then
    // returns true while the commit remains the caller's.
    const bool closed = CloseRecords(!commit);
    if (waitCursor_) {
        MouseNormal();
        waitCursor_ = false;
    }
    return closed && commit;
}

void CBuchungsAutomat::SetError(int code, const char* detail)
{
    if (errorCode_ != 0) return;
    errorCode_ = code;
    errorDetail_ = detail ? detail : "";
}

void CBuchungsAutomat::Fail(const char* what)
{
    // Cleared first because SetError keeps an earlier error, and the exception has to replace it.
    errorCode_ = 0;
    SetError(kErrException, what);
    abandoned_ = true;
}

std::string CBuchungsAutomat::GetErrorText() const
{
    char* text = StringLoadf(nullptr, Instance(), ids::KtFibu::sBuchungFehlerNr, FALSE, errorCode_);
    // A code without a text of its own reads as the unknown error.
    const int code = errorCode_ >= 0 && errorCode_ <= kErrLast ? errorCode_ : kErrNone;
    // The first line shows the real number while the text falls back: code 48 reads string 10548,
    // but a code of 70 prints 70 with the text of code 0.
    text = StringLoadf(text, Instance(), ids::KtFibu::sBuchungFehler0 + code, TRUE, errorDetail_.c_str());
    qvx::StringPtr owner(text);
    return text ? text : "";
}

void CBuchungsAutomat::ShowError() const
{
    // The text goes through "%s" so that a percent sign in the detail is not read as a format.
    DLLMsgBox(Instance(), ktutils::kInfoBox, window_, "%s", GetErrorText().c_str());
}

bool CBuchungsAutomat::ExistsKonto(const char* konto)
{
    if (!konto || !*konto) return false;
    if (lookups_.knownAccount(konto)) return true;
    const bool general = qvx::asciiUpper(konto[0]) == 'S';
    tagWUXRECORD* record = general ? sSachKto_ : sPersKto_;
    if (!record) return false;
    const WORD field = general ? ids::KtrWin::SachKtoNummer : ids::KtrWin::PersKtoNummer;
    // Has to exist before the key field is overwritten; its destructor restores the record on both
    // returns below.
    KeepPosition keep(record, field);
    SetFieldValue(record, field, konto);
    if (!dbKeyFind(record, field)) return false;
    // Only accounts that were found are remembered, so one created after a failed look-up is still
    // found next time.
    lookups_.noteAccount(konto);
    return true;
}

}  // namespace ktfibu
