#pragma once
// The working state of one person-account edit dialog and the reactions of
// its pages, shared by the browse lists and the stand-alone dialog. The
// driver (browse list or stand-alone dialog) adds the pages named by
// PageNames, hands the frame to setUp and passes the pages' events on.
#include <optional>
#include <string>
#include <vector>

#include "KtMain2/bank_connections.h"
#include "KtMain2/comm_rows.h"
#include "KtMain2/correspondence.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktmain2 {

// Page numbers of one dialog; -1 for a page it does not have.
struct PersonPages {
    int address = -1, invoicing = -1, employee = -1, bank = -1, correspondence = -1, comm = -1, terms = -1, ledger = -1;
};

enum class EditSetting { Browser, StandAlone };

// A page to add: the library that holds it and its dialog name.
struct PageSpec {
    HINSTANCE instance;
    std::string name;
};

// A variable of the purpose of payment ("$" and its letter) and the part it
// belongs in; none for a command outside the two menus.
struct PurposeVariable {
    std::string code;
    bool variablePart;
};
std::optional<PurposeVariable> PurposeVariableOf(WORD command);
// The purpose of payment with the variable appended; none when the result
// would reach 55 characters.
std::optional<std::string> AppendedPurpose(const std::string& text, const std::string& code);

class PersonEditor {
public:
    PersonEditor(HWND mainWindow, char kind, EditSetting setting);
    ~PersonEditor();
    PersonEditor(const PersonEditor&) = delete;
    PersonEditor& operator=(const PersonEditor&) = delete;

    // The dialog names of the pages in their order, with the numbers they
    // get; mayEdit: the master-data right.
    std::vector<PageSpec> pageNames(bool mayEdit);
    const PersonPages& pages() const { return pages_; }

    void setUp(HWND frame);
    // New (defaults set by the caller), copied or loaded record shown.
    void fill(tagWUXRECORD* record, bool isNew);
    // OK: the pages into the record and the companion rows written; false
    // refuses OK (the message is shown).
    bool confirm(tagWUXRECORD* record);
    void cancelled();

    void fieldChanged(HWND page, WORD item);
    // Clicks, look-ups and table events of the pages: 1 handled.
    int clicked(HWND page, WORD item);
    int lookedUp(HWND page, WORD item);
    int tableNewRow(HWND page);
    void tableCell(HWND page, WORD field, int row);
    // Another page is shown (the one shown before is remembered).
    void pageChanged(int now);
    void bankChosen(HWND page);

    HWND page(int number) const;
    CBankListe& banks() { return banks_; }
    CommBlock* comm() const { return comm_; }

private:
    void showNames(HWND page);
    void showTerms(HWND page);
    void showCreditLimitTitle();
    void showPurpose(HWND page, LONG own);
    void showBankButtons(HWND page);
    // A variable of the purpose-of-payment menus into its part.
    void insertPurposeVariable(HWND page, const PurposeVariable& variable);
    void fillComm();
    void takeComm();
    void pushMainNumbers();
    bool refuseMissingName(tagWUXRECORD* record);
    bool groupChangeRefused(tagWUXRECORD* record);
    bool storeCompanions(tagWUXRECORD* record);
    void convertPurchasePrices(tagWUXRECORD* record, const std::string& number);
    bool storeEmployeeExtras(const std::string& number);
    void loadEmployeeExtras(const std::string& number);
    void currencyChanged(HWND page);
    void postalCodeChanged(HWND page, WORD item);
    void countryChanged(HWND page);
    void salutationChosen(HWND page, WORD item);
    void releaseComm();

    HWND mainWindow_;
    char kind_;
    EditSetting setting_;
    HWND frame_ = nullptr;
    PersonPages pages_;
    bool isNew_ = false;
    LONG group_ = 0;
    LONG startCurrency_ = 0;
    LONG shownCurrency_ = 0;
    int lastPage_ = -1;
    CommBlock* comm_ = nullptr;
    CBankListe banks_;
    KorresPage korres_;
    tagWUXRECORD* account_ = nullptr;  // the record shown, borrowed
};

// The checks and removals around deleting an account (an sPersKto record).
// Refused (true, with message 9623) while the account has turnover.
bool PersKtoDeleteRefused(HWND mainWindow, const tagWUXRECORD* account);
// Removes the account's communication rows, correspondence, bank
// connections, employee extras and article-supplier rows; the caller's
// transaction makes them one with the account's deletion. False at the
// first failure.
bool PersKtoDeleteCompanions(HWND mainWindow, const char* number, char kind);
// Storing an account as the edit dialog does on OK, after its defaults
// (SetDefaultFields for a new one) and what was entered are in the record
// (open on *sPersKto); the caller then stores or updates the record.
// The id of the message that refuses the account (no name 1, no short
// name); 0 when it may be stored.
UINT PersKtoStoreRefusal(const tagWUXRECORD* record);
// The kind, only the last four digits of a card number, and for a new
// account whose number another workstation took meanwhile the next free
// one. False when no number is left.
bool PersKtoCompleteForStore(HWND mainWindow, tagWUXRECORD* record, char kind, bool isNew);
// The connections of the list written for the account of the record, the
// active one into its bank field; true without connections, false when
// they could not be written.
bool PersKtoStoreBanks(CBankListe& banks, tagWUXRECORD* record);
// The copy of an account: the next free number of its kind and none of the
// fields that belong to the original alone.
bool PersKtoPrepareCopy(HWND mainWindow, tagWUXRECORD* account, char kind);
// The credit-card number as it is kept: its last four digits, every other
// character '*'.
std::string MaskedCardNumber(const std::string& number);

}  // namespace ktmain2
