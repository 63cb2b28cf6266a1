#pragma once
// The bank connections of one person account (company table *sBankVb,
// keyed by the account number): held in memory while the bank page of the
// account's edit dialog shows and changes them, and written back in one
// transaction when the dialog is confirmed. One connection is the active
// one; its number goes into the account's bank field.
//
// List indexes are 1-based and stay with their connection (the item data of
// its line); bank numbers are the rows' BVIndex, 0 while not stored.
#include <string>
#include <vector>

#include "KtMain2/bank_details.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// The connection payments of a person account use: the row its bank field
// (PersKtoBankVerbindung) names or, when that names none, the account's
// first one. Foreign: the bank field names another account's row.
enum class PaymentConnection { Found, None, Foreign };
PaymentConnection PaymentBankConnection(HWND mainWindow, const std::string& account, LONG activeBank,
                                        BankDetails* details);
// The same on a record of the connections opened once (OpenBankConnections,
// null when it could not be opened) by a caller that looks up many accounts.
tagWUXRECORD* OpenBankConnections(HWND mainWindow);
PaymentConnection PaymentBankConnection(tagWUXRECORD* row, const std::string& account, LONG activeBank,
                                        BankDetails* details);
// The same by a caller that read the row the bank field names together with
// the person (active: its account and details; null when no row has that
// number): only without such a row is the account's first one looked up on
// row (opened by OpenBankConnections).
struct ActiveConnection {
    std::string owner;  // the account the row belongs to
    BankDetails details;
};
PaymentConnection PaymentBankConnection(tagWUXRECORD* row, const std::string& account, LONG activeBank,
                                        const ActiveConnection* active, BankDetails* details);
// The account's connections as lists show them: the one payments use first,
// then its others in key order; empty when payments find none.
std::vector<BankDetails> PersonBankConnections(HWND mainWindow, const std::string& account, LONG activeBank);

}  // namespace ktmain2

class CBankListe {
public:
    struct Entry {
        LONG listIndex = 0;
        LONG bankNumber = 0;
        std::string code;
        std::string name;
        std::string account;
        bool changed = false;
        bool deleted = false;
    };
    // One line of the list control: the mark (1, 2 for the active one), a
    // tab and the text; data is the list index.
    struct Line {
        std::string text;
        LONG data = 0;
    };

    CBankListe() : CBankListe(nullptr, nullptr, 0, FALSE) {}
    CBankListe(HWND mainWindow, HWND dialog, WORD listId, BOOL clearOnly);

    BOOL SetPersKto(const char* number);
    // Keeps the windows; clear-only empties the list, otherwise the
    // connections of the account are loaded, activeBank (the account's bank
    // field) becomes the active one and the list control is filled.
    LONG FillComboBankVerbindung(HWND mainWindow, HWND dialog, WORD listId, const char* account, LONG activeBank,
                                 BOOL clearOnly);
    // The same for the person account of the record (*sPersKto): its number
    // and its bank field.
    LONG FillComboBankVerbindung(HWND mainWindow, HWND dialog, WORD listId, const tagWUXRECORD* record, BOOL clearOnly);
    // Fills the list control again from memory.
    LONG FillComboBankVerbindung();
    // The bank dialog for a new connection / the connection of the index;
    // the dialog's end code (nonzero when taken).
    LONG NewBank();
    // A new connection with checked details, as the dialog adds it on OK;
    // the first one becomes the active one. 1.
    LONG AddBank(const ktmain2::BankDetails& details);
    LONG EditBank(LONG index);
    // Marks the live connection deleted; 0 when there is none.
    LONG DeleteBank(LONG index);
    // The bank number of the connection now active; -1 for a negative index.
    LONG SetNewAktivBank(LONG index);
    // The active bank number, 0 when none.
    LONG GetAktivBank() const { return activeBank_ > 0 ? activeBank_ : 0; }
    // Writes every change in one transaction: new connections get the
    // highest BVIndex + 1. 1 when written; 0 when the list is empty or the
    // write failed (then nothing is changed, in the table or in memory).
    LONG UpdateBankVerbindung();
    // Loads the connections of from as new ones of to (written by the next
    // UpdateBankVerbindung); 0 when from has none.
    LONG CopyBankVerbindung(const char* from, const char* to);
    // Empties the list for the account without touching the table.
    LONG CleanBankVerbindung(const char* number);

    // What the list control shows; finds the active connection as filling
    // the list does.
    std::vector<Line> Lines();
    const std::vector<Entry>& Entries() const { return entries_; }
    LONG LiveCount() const { return liveCount_; }
    LONG ActiveIndex() const { return activeIndex_; }

private:
    LONG BankDialog(LONG index, bool isNew);
    LONG LoadBanken();
    void FillCombo();
    LONG GetBankNummer(LONG index) const;
    Entry* find(LONG index, bool liveOnly);

    HWND mainWindow_ = nullptr;
    HWND dialog_ = nullptr;
    WORD listId_ = 0;
    BOOL clearOnly_ = FALSE;
    std::vector<Entry> entries_;
    LONG liveCount_ = 0;
    std::string account_;
    LONG activeBank_ = -1;
    LONG activeIndex_ = -1;
};
