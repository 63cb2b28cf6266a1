// The bank connections of a person account: loading, the list lines with
// the active connection, the bank dialog with its checks, and writing all
// changes back in one transaction.
#include "KtMain2/bank_connections.h"

#include <cstring>

#include "KtMain1/code_tables.h"
#include "KtMain2/bank_details.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace {

using ktmain2::BankDetails;
using ktmain2::ItemText;
using ktmain2::TextField;

// First character of a list line, before the tab. SetNewAktivBank overwrites just this one
// character in place, so both marks must stay exactly one character long.
constexpr char kMarkPlain = '\1';
constexpr char kMarkActive = '\2';

// Field masks by the company's country; the account field takes an IBAN
// (up to 34 characters) everywhere.
struct BankMasks {
    const char* code;
    const char* account;
};

// Any country other than Switzerland and Austria gets the German masks, as the checks in
// bank_details.cpp also treat it.
BankMasks masksOf(LONG country)
{
    if (country == ktutils::kSchweiz) return {"$SB$L[15]", "$L[34]"};
    if (country == ktutils::kOesterreich) return {"$SB$L[10]", "$L[34]"};
    return {"$SB$L[8]$C[#]", "$L[34]"};
}

// The dialog of one connection: the bank name from the bank-code table,
// the look-up of banks, and the checks on OK.
class BankDialogBox : public CDlg {
public:
    // The country is read once, so that the masks and the check on OK follow the same rules. The
    // details are the dialog's own copy: a cancelled dialog leaves the caller's entry as it was.
    BankDialogBox(HWND mainWindow, BankDetails details)
        : mainWindow_(mainWindow), country_(KtGetLand(mainWindow)), details_(std::move(details))
    {
    }
    // The details given at the start until OnOk accepts the input, then the normalized ones.
    // Callers read them only after Run returned 1.
    const BankDetails& details() const { return details_; }

    int OnInitDialog() override
    {
        const BankMasks masks = masksOf(country_);
        SetItemFormat(k::BVBLZ, masks.code);
        SetItemFormat(k::BVBankKonto, masks.account);
        SetItemFormat(k::BVBankName, "$L[27]");
        // Switzerland has clearing numbers instead of bank codes, so the title beside the field
        // changes; the field itself stays BVBLZ.
        if (country_ == ktutils::kSchweiz)
            SetItemValue(m::itBankVbBlzTitel, QVT_TEXT, ktmain2::Text(m::sBankVbClearingNr).c_str());
        SetItemValue(k::BVBLZ, QVT_TEXT, details_.code.c_str());
        SetItemValue(k::BVBankKonto, QVT_TEXT, details_.account.c_str());
        SetItemValue(k::BVBankName, QVT_TEXT, details_.name.c_str());
        return 0;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        // Leaving the code field without a change must not start a search, so that a name the user
        // has emptied stays empty.
        if (p && p->nItemID == k::BVBLZ && p->bChanged) completeName();
        return 0;
    }

    int OnLookup(tagDLGEVENTPARAMS* p) override
    {
        // 0 leaves the look-up of other fields alone. For the bank code the answer is 1 even when
        // no bank was chosen or the table did not open.
        if (!p || p->nItemID != k::BVBLZ) return 0;
        qvx::RecordPtr bank(dbCreateOpenRecord(mainWindow_, nullptr, "sBank", ktutils::kOpenRead));
        if (bank && BrowseBank(mainWindow_, bank.get(), ItemText(m_hWnd, k::BVBLZ).c_str(), k::BankBankleitzahl)) {
            // A chosen bank replaces code and name together, even a typed name, unlike
            // completeName, which keeps it.
            SetItemValue(k::BVBLZ, QVT_TEXT, TextField(bank.get(), k::BankBankleitzahl).c_str());
            SetItemValue(k::BVBankName, QVT_TEXT, TextField(bank.get(), k::BankBezeichnung).c_str());
        }
        return 1;
    }

    // A fault keeps the dialog open with its message.
    int OnOk() override
    {
        // The order is code, name, account, as in BankDetails; all three are strings, so a swap
        // would compile unnoticed.
        const BankDetails typed{ItemText(m_hWnd, k::BVBLZ), ItemText(m_hWnd, k::BVBankName),
                                ItemText(m_hWnd, k::BVBankKonto)};
        const ktmain2::BankDetailsFault f = ktmain2::CheckBankDetails(country_, typed);
        if (f.message) {
            // The message takes either one number or two texts, and a nonzero limit tells which. A
            // new fault with a number therefore has to set limit, otherwise its message would be
            // handed string pointers.
            if (f.limit)
                DLLMsgBox(ktmain2::Instance(), ktutils::kWarningBox, m_hWnd, f.message, static_cast<int>(f.limit));
            else
                DLLMsgBox(ktmain2::Instance(), ktutils::kWarningBox, m_hWnd, f.message, f.first.c_str(),
                          f.second.c_str());
            return 1;
        }
        // Only input that passed is kept, in its stored form: "de89 3704 0044 0532 0130 00"
        // becomes "DE89370400440532013000", and an empty code becomes "37040044".
        details_ = ktmain2::NormalizedBankDetails(typed);
        return 0;
    }

private:
    // A typed bank code with no name yet: the name from the bank-code table.
    void completeName()
    {
        const std::string code = ItemText(m_hWnd, k::BVBLZ);
        // A name already there is never overwritten, and an empty code gives nothing to search
        // for.
        if (code.empty() || !ItemText(m_hWnd, k::BVBankName).empty()) return;
        char name[42] = "";
        char buffer[16] = "";
        // BankFind takes a writable buffer with its size, hence the copy. At most 15 characters
        // are copied into the zeroed 16, so the text stays terminated.
        std::strncpy(buffer, code.c_str(), sizeof buffer - 1);
        if (BankFind(mainWindow_, name, sizeof name, buffer, sizeof buffer, FALSE) && *name)
            SetItemValue(k::BVBankName, QVT_TEXT, name);
    }

    HWND mainWindow_;
    LONG country_;
    BankDetails details_;
};

// Fills all fields of the row from the entry. The parameter account is the person account, while
// e.account is the number at the bank. The owner comes from outside the entry, which lets
// CopyBankVerbindung write loaded entries under another account.
void setBankRow(tagWUXRECORD* row, const CBankListe::Entry& e, const std::string& account)
{
    SetFieldValue(row, k::BVIndex, &e.bankNumber);
    SetFieldValue(row, k::BVPersKto, account.c_str());
    SetFieldValue(row, k::BVBLZ, e.code.c_str());
    SetFieldValue(row, k::BVBankKonto, e.account.c_str());
    SetFieldValue(row, k::BVBankName, e.name.c_str());
}

// Writes one entry; false when the database refused.
bool writeBankEntry(tagWUXRECORD* row, CBankListe::Entry& e, const std::string& account, LONG* highest)
{
    // Number 0 means the entry has no row yet. If it was added and deleted before saving, nothing
    // is written and no number is used up.
    if (e.bankNumber == 0) {
        if (e.deleted) return true;
        // The counter is shared by the whole pass: with 41 as the highest number, two new entries
        // get 42 and 43. The entry keeps its number so that the caller can take it over as the
        // active one.
        e.bankNumber = ++*highest;
        setBankRow(row, e, account);
        return dbStore(row, k::BVIndex) != 0;
    }
    // Entries loaded and left alone cost no database access.
    if (!e.changed) return true;
    SetFieldValue(row, k::BVIndex, &e.bankNumber);
    const bool found = dbFind(row, k::BVIndex) != 0;
    // A deleted connection whose row is gone already needs nothing.
    if (e.deleted) return !found || dbDelete(row, k::BVIndex);
    // Must follow dbFind, which fills the record from the table; set before it, the typed values
    // would be lost. An edited connection whose row has gone is stored again under its old number.
    setBankRow(row, e, account);
    return found ? dbUpdate(row, k::BVIndex) != 0 : dbStore(row, k::BVIndex) != 0;
}

}  // namespace

// Only keeps the windows and the list id. Nothing is loaded or shown until one of the fill methods
// runs.
CBankListe::CBankListe(HWND mainWindow, HWND dialog, WORD listId, BOOL clearOnly)
    : mainWindow_(mainWindow), dialog_(dialog), listId_(listId), clearOnly_(clearOnly)
{
}

BOOL CBankListe::SetPersKto(const char* number)
{
    // Null counts as the empty account. The entries stay untouched, and CopyBankVerbindung relies
    // on that when it changes the owner after loading.
    account_ = number ? number : "";
    return TRUE;
}

LONG CBankListe::FillComboBankVerbindung(HWND mainWindow, HWND dialog, WORD listId, const char* account,
                                         LONG activeBank, BOOL clearOnly)
{
    mainWindow_ = mainWindow;
    dialog_ = dialog;
    listId_ = listId;
    clearOnly_ = clearOnly;
    // Clear-only ends here, without opening the table.
    if (clearOnly) {
        entries_.clear();
        liveCount_ = 0;
        return 1;
    }
    SetPersKto(account);
    LoadBanken();
    activeBank_ = activeBank;
    // Lines lets a list index win over the bank number, so an index left from the previous account
    // would mark the wrong line. With -1, the filling below finds the index from activeBank_.
    activeIndex_ = -1;
    FillCombo();
    return 1;
}

LONG CBankListe::FillComboBankVerbindung(HWND mainWindow, HWND dialog, WORD listId, const tagWUXRECORD* record,
                                         BOOL clearOnly)
{
    // Without a record the account is empty and the bank field 0, so no connection is preset as
    // active.
    const std::string account = record ? TextField(record, k::PersKtoNummer) : std::string();
    const LONG activeBank = record ? qvx::LongField(record, k::PersKtoBankVerbindung) : 0;
    return FillComboBankVerbindung(mainWindow, dialog, listId, account.c_str(), activeBank, clearOnly);
}

LONG CBankListe::FillComboBankVerbindung()
{
    // Does not load again, so additions, edits and deletions not yet saved stay visible.
    FillCombo();
    return 1;
}

LONG CBankListe::LoadBanken()
{
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow_, nullptr, "*sBankVb", ktutils::kOpenRead));
    // Both early returns come before the list is cleared, so a failed load leaves the entries as
    // they were.
    if (!row) return 0;
    // The account has to be in the record before the query opens, as it selects the rows.
    SetFieldValue(row.get(), k::BVPersKto, account_.c_str());
    if (!dbOpenQueryFilter(row.get(), ktutils::kOpenRead, k::BVKey)) return 0;
    entries_.clear();
    for (BOOL more = dbStepFirst(row.get()); more; more = dbStepNext(row.get())) {
        Entry e;
        // Taken before the entry is appended, so the first row gets 1.
        e.listIndex = static_cast<LONG>(entries_.size()) + 1;
        e.bankNumber = qvx::LongField(row.get(), k::BVIndex);
        e.code = TextField(row.get(), k::BVBLZ);
        e.name = TextField(row.get(), k::BVBankName);
        e.account = TextField(row.get(), k::BVBankKonto);
        entries_.push_back(std::move(e));
    }
    liveCount_ = static_cast<LONG>(entries_.size());
    return 1;
}

// Not const: when only the bank number of the active connection is known, this pass also sets
// activeIndex_.
std::vector<CBankListe::Line> CBankListe::Lines()
{
    std::vector<Line> lines;
    for (const Entry& e : entries_) {
        // Deleted entries stay in memory until they are saved, because UpdateBankVerbindung still
        // needs their numbers to delete the rows.
        if (e.deleted) continue;
        bool active = false;
        // The index goes first because unsaved connections all have the number 0 and can be told
        // apart only by index.
        if (activeIndex_ > 0)
            active = e.listIndex == activeIndex_;
        else if (activeBank_ > 0 && e.bankNumber == activeBank_) {
            // With activeBank_ 7 and the stored numbers 5, 7 and 9, the second entry matches and
            // activeIndex_ becomes 2; the entries after it are compared by index.
            active = true;
            activeIndex_ = e.listIndex;
        }
        // A connection without a name shows its code and account instead, such as "BLZ:37040044
        // Kto:532013000".
        const std::string text = e.name.empty() ? "BLZ:" + e.code + " Kto:" + e.account : e.name;
        lines.push_back({std::string(1, active ? kMarkActive : kMarkPlain) + "\t" + text, e.listIndex});
    }
    return lines;
}

void CBankListe::FillCombo()
{
    const std::vector<Line> lines = Lines();
    if (dialog_) {
        DlgListClear(dialog_, listId_);
        for (const Line& l : lines) DlgListAddString(dialog_, listId_, l.text.c_str(), l.data);
    }
    // Runs after the lines are in the control, since SetNewAktivBank changes the mark of an
    // existing line. It applies when the bank field names none of the loaded connections or the
    // active one was deleted: the first live one takes over, also without a dialog.
    if (activeIndex_ <= 0 && !lines.empty()) {
        LogMsg(-1, " Keine aktive Bank! -> Erste AKTIVIEREN");
        SetNewAktivBank(lines.front().data);
    }
}

LONG CBankListe::SetNewAktivBank(LONG index)
{
    if (index < 0) return -1;
    if (dialog_) {
        const auto mark = [&](LONG listIndex, char c) {
            // The list index is the item data, not the position: once connection 2 of 3 is
            // deleted, index 3 stands on the second line. A connection without a line is skipped.
            const int line = DlgListFindIndex(dialog_, listId_, listIndex);
            char text[128] = "";
            if (line < 0 || !DlgListGetString(dialog_, listId_, line, text, sizeof text)) return;
            text[0] = c;
            DlgListChangeString(dialog_, listId_, text, line);
        };
        // The old mark goes first. In the reverse order, choosing the connection that is already
        // active would leave it marked as plain.
        if (activeIndex_ > 0) mark(activeIndex_, kMarkPlain);
        mark(index, kMarkActive);
    }
    activeIndex_ = index;
    // 0 for a connection not yet stored; UpdateBankVerbindung puts in the real number once it is
    // assigned.
    activeBank_ = GetBankNummer(index);
    return activeBank_;
}

// The pointer holds only until entries_ grows or is replaced, so it must not be kept across
// AddBank, a load or a save.
CBankListe::Entry* CBankListe::find(LONG index, bool liveOnly)
{
    for (Entry& e : entries_)
        if (e.listIndex == index && !(liveOnly && e.deleted)) return &e;
    return nullptr;
}

// 0 stands both for an unknown index and for a connection without a row.
LONG CBankListe::GetBankNummer(LONG index) const
{
    for (const Entry& e : entries_)
        if (e.listIndex == index) return e.bankNumber;
    return 0;
}

namespace ktmain2 {

namespace {

// Puts the row on the account's first connection in key order.
bool firstOf(tagWUXRECORD* row, const std::string& account)
{
    // The record is used for several look-ups in a row. Clearing it leaves the account as the only
    // field set when the query opens.
    ClearRecord(row);
    SetFieldValue(row, k::BVPersKto, account.c_str());
    return dbOpenQueryFilter(row, ktutils::kOpenRead, k::BVKey) && dbStepFirst(row);
}

// Puts the row on the connection payments of the account use.
PaymentConnection findPaymentConnection(tagWUXRECORD* row, const std::string& account, LONG activeBank)
{
    // A record that could not be opened counts as None, so callers may pass the result of
    // OpenBankConnections without testing it.
    if (!row || account.empty()) return PaymentConnection::None;
    bool found = false;
    if (activeBank > 0) {
        SetFieldValue(row, k::BVIndex, &activeBank);
        found = dbFind(row, k::BVIndex) != 0;
        // A row of another account ends the search: the account's own first connection is not used
        // in its place. Only a number without a row falls through to it.
        if (found && TextField(row, k::BVPersKto) != account) return PaymentConnection::Foreign;
    }
    if (!found) found = firstOf(row, account);
    return found ? PaymentConnection::Found : PaymentConnection::None;
}

BankDetails detailsOf(tagWUXRECORD* row)
{
    return {TextField(row, k::BVBLZ), TextField(row, k::BVBankName), TextField(row, k::BVBankKonto)};
}

}  // namespace

PaymentConnection PaymentBankConnection(HWND mainWindow, const std::string& account, LONG activeBank,
                                        BankDetails* details)
{
    // Opens the table for this one call. For many accounts, the overload with an opened record
    // saves the repeated opening.
    qvx::RecordPtr row(OpenBankConnections(mainWindow));
    return PaymentBankConnection(row.get(), account, activeBank, details);
}

// The caller owns the record and has to release it, for instance through qvx::RecordPtr as above.
tagWUXRECORD* OpenBankConnections(HWND mainWindow)
{
    return dbCreateOpenRecord(mainWindow, nullptr, "*sBankVb", ktutils::kOpenRead);
}

PaymentConnection PaymentBankConnection(tagWUXRECORD* row, const std::string& account, LONG activeBank,
                                        BankDetails* details)
{
    const PaymentConnection result = findPaymentConnection(row, account, activeBank);
    // For None and Foreign the caller's details stay unchanged.
    if (result == PaymentConnection::Found && details) *details = detailsOf(row);
    return result;
}

PaymentConnection PaymentBankConnection(tagWUXRECORD* row, const std::string& account, LONG activeBank,
                                        const ActiveConnection* active, BankDetails* details)
{
    // Passes 0 instead of activeBank: the caller already knows that no row has that number, so a
    // search for it would be wasted.
    if (account.empty() || activeBank <= 0 || !active) return PaymentBankConnection(row, account, 0, details);
    // From here on the answer comes from what the caller read; row is not touched and may be null.
    if (active->owner != account) return PaymentConnection::Foreign;
    if (details) *details = active->details;
    return PaymentConnection::Found;
}

std::vector<BankDetails> PersonBankConnections(HWND mainWindow, const std::string& account, LONG activeBank)
{
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow, nullptr, "*sBankVb", ktutils::kOpenRead));
    // Foreign gives an empty list too, even if the account has connections of its own.
    if (findPaymentConnection(row.get(), account, activeBank) != PaymentConnection::Found) return {};
    // Copied at once, because firstOf below moves the same record to another row.
    std::vector<BankDetails> connections{detailsOf(row.get())};
    const LONG paid = qvx::LongField(row.get(), k::BVIndex);
    // Goes through all connections again and leaves out the one already listed: with 3, 5 and 8 in
    // key order and 5 used for payments, the result is 5, 3, 8.
    for (BOOL more = firstOf(row.get(), account); more; more = dbStepNext(row.get()))
        if (qvx::LongField(row.get(), k::BVIndex) != paid) connections.push_back(detailsOf(row.get()));
    return connections;
}

}  // namespace ktmain2

LONG CBankListe::NewBank()
{
    const LONG code = BankDialog(0, true);
    // A cancelled dialog returns 0 and is not counted.
    if (code) ++liveCount_;
    return code;
}

LONG CBankListe::EditBank(LONG index) { return BankDialog(index, false); }

LONG CBankListe::BankDialog(LONG index, bool isNew)
{
    Entry* entry = nullptr;
    if (!isNew) {
        // Editing needs a live entry; a deleted or unknown index opens no dialog.
        if (index < 0 || !(entry = find(index, true))) return 0;
    }
    BankDialogBox box(mainWindow_, entry ? BankDetails{entry->code, entry->name, entry->account} : BankDetails{});
    if (!box.Open(dialog_ ? dialog_ : mainWindow_, ktmain2::Instance(), "BankVB")) return 0;
    const int code = box.Run();
    // Any end other than 1 leaves the entry and its changed flag alone.
    if (code != 1) return 0;
    if (isNew) return AddBank(box.details());
    // List index and bank number stay, so the save updates the existing row instead of adding one.
    entry->code = box.details().code;
    entry->name = box.details().name;
    entry->account = box.details().account;
    entry->changed = true;
    return code;
}

LONG CBankListe::AddBank(const BankDetails& details)
{
    const LONG index = static_cast<LONG>(entries_.size()) + 1;
    // Number 0 makes the next save store a new row and assign its number.
    entries_.push_back({index, 0, details.code, details.name, details.account, true, false});
    // The first entry has no number yet, so it is active by its index alone, and GetAktivBank
    // answers 0 until it is saved.
    if (entries_.size() == 1) {
        activeIndex_ = index;
        activeBank_ = 0;
    }
    return 1;
}

LONG CBankListe::DeleteBank(LONG index)
{
    Entry* e = find(index, true);
    if (!e) {
        LogMsg(-1, "::DeleteBank(%d) - Konnte die Bank nicht finden!", static_cast<int>(index));
        return 0;
    }
    // Only marked here; the row goes with the next UpdateBankVerbindung. Until then the entry is
    // skipped by Lines and by searches for live entries.
    e->deleted = true;
    e->changed = true;
    // With both values at -1, the next filling of the list makes the first live connection active.
    if (e->listIndex == activeIndex_) activeIndex_ = activeBank_ = -1;
    --liveCount_;
    return 1;
}

LONG CBankListe::UpdateBankVerbindung()
{
    if (entries_.empty()) return 0;
    qvx::RecordPtr row(dbCreateOpenRecord(mainWindow_, nullptr, "*sBankVb", ktutils::kOpenReadWrite));
    // The record is tested first, so no transaction is begun when the table did not open.
    if (!row || !dbBeginTrans(mainWindow_)) return 0;
    // The highest number of the whole table, not of this account, since BVIndex alone identifies a
    // row. An empty table gives 0, so the first connection gets 1.
    LONG highest = dbGetLast(row.get(), k::BVIndex) ? qvx::LongField(row.get(), k::BVIndex) : 0;
    // The entries change only when the whole pass is committed.
    std::vector<Entry> written = entries_;
    LONG activeBank = activeBank_;
    bool ok = true;
    for (Entry& e : written) {
        ok = writeBankEntry(row.get(), e, account_, &highest);
        if (!ok) break;
        // Gives an active new connection its real number: index 3 with number 0 may become 42,
        // which GetAktivBank then returns for the account's bank field. A deleted active one has
        // index -1 and matches nothing.
        if (e.listIndex == activeIndex_) activeBank = e.bankNumber;
    }
    if (!ok || !dbEndTrans(mainWindow_)) {
        if (!ok) dbAbortTrans(mainWindow_);
        return 0;
    }
    // Reached only after the commit. Until here the members still hold the old state with its
    // flags, so after a failure the same changes can be saved again.
    std::erase_if(written, [](const Entry& e) { return e.deleted; });
    for (Entry& e : written) e.changed = false;
    entries_ = std::move(written);
    activeBank_ = activeBank;
    return 1;
}

LONG CBankListe::CopyBankVerbindung(const char* from, const char* to)
{
    // The account is set twice: LoadBanken reads the rows of account_, and the later save writes
    // to account_. Both calls are needed in this order.
    SetPersKto(from);
    if (!LoadBanken() || entries_.empty()) return 0;
    SetPersKto(to);
    for (Entry& e : entries_) {
        // Without a number each entry is stored as a new row, so the connections of the source
        // account keep theirs.
        e.bankNumber = 0;
        e.changed = true;
    }
    return 1;
}

LONG CBankListe::CleanBankVerbindung(const char* number)
{
    // Later additions belong to this account. While the list stays empty, UpdateBankVerbindung
    // returns 0 and writes nothing.
    SetPersKto(number);
    entries_.clear();
    liveCount_ = 0;
    return 1;
}
