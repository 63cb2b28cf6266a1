/*
 * Sets chosen master fields on a list of customer or supplier accounts inside one database
 * transaction. RunQuickChange gets the account numbers from QuickChangeAccounts and hands them
 * with the progress window to changeAll, which opens the outer transaction and calls changeAccount
 * number by number. There the account is loaded into a shared record, applyChange alters its
 * fields, and the record is written within a nested transaction. The Step that comes back decides
 * the rest: Stop rolls the whole run back, the other two let the loop go on.
 */
#include "KtMain2/quick_change.h"

#include <algorithm>
#include <cstdio>

#include "KtMain1/payment_terms.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/queries.h"
#include "KtMain2/supplier_prices.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

// The run's own texts.
constexpr char kTitleCustomers[] = "Kunden-Schnelländerung";
constexpr char kTitleSuppliers[] = "Lieferanten-Schnelländerung";
constexpr char kWorkingOn[] = "Datensatz %s wird bearbeitet.";
constexpr char kCancelled[] = "Schnelländerung wurde vom Benutzer abgebrochen.";
constexpr char kPricesFailed[] = "Die Aktualisierung der EK für Lieferant %s schlug fehl!";
constexpr char kUpdateFailed[] = "Fehler! Personenkonto %s konnte nicht geändert werden.\n"
                                 "Soll die Verarbeitung abgebrochen werden?";

// Clamped before it indexes the table, so a choice of 5 reads entry 2 and gives 'I', as the number
// 73.
LONG taxCode(LONG choice) { return kQuickTaxCodes[std::clamp<LONG>(choice, 0, 2)]; }

qvx::SqlValue bound(const std::string& text) { return qvx::SqlValue(text.c_str()); }
// A 0 or 1 sent beside each text bound to tell the query whether the bound was entered.
qvx::SqlValue given(const std::string& text) { return qvx::SqlValue(LONG(text.empty() ? 0 : 1)); }

// The 17 values are positional and must stay in the order the range query expects; each text bound
// takes two, its flag and then its text. The tax bounds go in as character codes, which rise with
// the choices (45, 69, 73), so choices 0 to 1 become codes 45 to 69 and still form a range.
std::vector<qvx::SqlValue> rangeParams(char kind, const QuickChangeRange& r)
{
    return {qvx::SqlValue(LONG(kind)),
            given(r.numberFrom),
            bound(r.numberFrom),
            given(r.numberTo),
            bound(r.numberTo),
            qvx::SqlValue(taxCode(r.taxFrom)),
            qvx::SqlValue(taxCode(r.taxTo)),
            qvx::SqlValue(r.currencyFrom),
            qvx::SqlValue(r.currencyTo),
            qvx::SqlValue(r.groupFrom),
            qvx::SqlValue(r.groupTo),
            qvx::SqlValue(r.termsFrom),
            qvx::SqlValue(r.termsTo),
            given(r.selectionFrom),
            bound(r.selectionFrom),
            given(r.selectionTo),
            bound(r.selectionTo)};
}

// A new currency: the credit limit converted and, for a supplier, its
// purchase prices. False when the prices could not be converted; the
// account then keeps its currency.
bool changeCurrency(HWND mainWindow, HWND owner, tagWUXRECORD* account, LONG currency)
{
    const LONG old = qvx::LongField(account, k::PersKtoDefWaehrungIdx);
    if (old == currency) return true;
    const std::string number = TextField(account, k::PersKtoNummer);
    // The kind is read from the first character of the number. The prices go first because their
    // conversion can fail, and at this point neither the limit nor the currency of the account has
    // been altered.
    if (PersonNumberPrefix(kKindSupplier) == number.front() &&
        !ConvertSupplierPurchasePrices(mainWindow, owner, number.c_str(), old, currency, nullptr, false)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, kPricesFailed, number.c_str());
        return false;
    }
    tagCY amount;
    GetFieldValue(account, k::PersKtoKreditlimit, &amount);
    Currency limit(amount);
    if (limit.DoConvert(static_cast<int>(old), static_cast<int>(currency)) && limit.Round(2, 0))
        SetFieldValue(account, k::PersKtoKreditlimit, &limit.Cy());
    SetFieldValue(account, k::PersKtoDefWaehrungIdx, &currency);
    return true;
}

void setLong(tagWUXRECORD* account, WORD field, const std::optional<LONG>& value)
{
    // A zero is a real value and is written; only an empty optional leaves the field alone.
    if (value) SetFieldValue(account, field, &*value);
}

// Writes the chosen fields into the loaded account.
void applyChange(HWND mainWindow, HWND owner, tagWUXRECORD* account, char kind, const QuickChange& c)
{
    if (c.taxChoice) {
        const char tax = static_cast<char>(taxCode(*c.taxChoice));
        SetFieldValue(account, k::PersKtoStBerechnung, &tax);
    }
    // The result is not used: when a supplier's prices cannot be converted, its other chosen
    // fields are still set and written.
    if (c.currency) changeCurrency(mainWindow, owner, account, *c.currency);
    setLong(account, k::PersKtoGruppe, c.group);
    setLong(account, k::PersKtoFavorit, c.favourite);
    if (c.terms) {
        LONG days[3] = {};
        Currency rates[2];
        // The account carries its own three day counts and two rates beside the key of the terms,
        // so they are replaced along with it.
        if (GetZKD(mainWindow, *c.terms, days, rates, nullptr)) {
            SetFieldValue(account, k::PersKtoSktTage1, &days[0]);
            SetFieldValue(account, k::PersKtoSktTage2, &days[1]);
            SetFieldValue(account, k::PersKtoSktTage3, &days[2]);
            SetFieldValue(account, k::PersKtoSktSatz1, &rates[0].Cy());
            SetFieldValue(account, k::PersKtoSktSatz2, &rates[1].Cy());
        }
        SetFieldValue(account, k::PersKtoZKD, &*c.terms);
    }
    setLong(account, k::PersKtoInkasso, c.collection);
    // Guards the customers' own fields here as well, so values filled in for them have no effect
    // on a supplier.
    if (kind != kKindCustomer) return;
    setLong(account, k::PersKtoMahnkz, c.dunning);
    setLong(account, k::PersKtoLastschrift, c.directDebit);
    setLong(account, k::PersKtoPreisGruppe, c.priceGroup);
    setLong(account, k::PersKtoSammelRg, c.collectiveInvoice);
}

enum class Step { Written, Skipped, Stop };

// One account in a savepoint of its own: written, or left as it was when
// it cannot be found or the user lets a failed write go; Stop when the
// user cancelled or chose to abort.
Step changeAccount(HWND mainWindow, HWND owner, HDLGCOMP progress, long position, tagWUXRECORD* account,
                   const std::string& number, char kind, const QuickChange& c)
{
    char text[80];
    // The fixed text takes 27 of the 79 usable characters, so a number of up to 52 fits; a longer
    // one is cut off.
    std::snprintf(text, sizeof text, kWorkingOn, number.c_str());
    DlgCompUpdateText(progress, text);
    // The number serves as the search key: dbFind looks the account up by the field set here.
    SetFieldValue(account, k::PersKtoNummer, number.c_str());
    if (!dbFind(account, k::PersKtoNummer)) return Step::Skipped;
    if (!dbBeginTrans(mainWindow)) return Step::Stop;
    applyChange(mainWindow, owner, account, kind, c);
    // Asked after the fields are set but before dbUpdate, so a cancel finds the account record not
    // yet written. Only the savepoint is rolled back here; the outer transaction is left to
    // changeAll.
    if (!DlgCompUpdate(progress, position)) {
        dbAbortTrans(mainWindow);
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, kCancelled);
        return Step::Stop;
    }
    if (dbUpdate(account, k::PersKtoNummer) && dbEndTrans(mainWindow)) return Step::Written;
    dbAbortTrans(mainWindow);
    const bool abort = DLLMsgBox(Instance(), ktutils::kYesNoBox, owner, kUpdateFailed, number.c_str()) == IDYES;
    return abort ? Step::Stop : Step::Skipped;
}

bool changeAll(HWND mainWindow, HWND owner, HDLGCOMP progress, const std::vector<std::string>& numbers, char kind,
               const QuickChange& c)
{
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
    if (!account || !dbBeginTrans(mainWindow)) return false;
    long position = 0;
    for (const std::string& number : numbers) {
        // Counts from 1, so the last of 40 accounts reports 40, the upper limit RunQuickChange
        // gave the progress window.
        if (changeAccount(mainWindow, owner, progress, ++position, account.get(), number, kind, c) == Step::Stop) {
            dbAbortTrans(mainWindow);
            return false;
        }
    }
    return dbEndTrans(mainWindow) || (dbAbortTrans(mainWindow), false);
}

}  // namespace

std::optional<std::vector<std::string>> QuickChangeAccounts(HWND mainWindow, const QuickChangeSelection& selection)
{
    // Hand-picked numbers win over a range, and an empty list is passed on as empty.
    if (selection.picked) return *selection.picked;
    qvx::RecordPtr row(CreateRecord(mainWindow, nullptr, "*sPersKto"));
    if (!row) return std::nullopt;
    const bool opened = selection.range ? dbOpenQuerySQL(row.get(), ktutils::kOpenRead, sql::kSchnellaenderungBereich,
                                                         rangeParams(selection.kind, *selection.range))
                                        : dbOpenQuerySQL(row.get(), ktutils::kOpenRead, sql::kSchnellaenderungKonten,
                                                         {qvx::SqlValue(LONG(selection.kind))});
    // Nullopt means failure, whereas a query without rows gives an empty list; RunQuickChange
    // answers the two with different messages.
    if (!opened) return std::nullopt;
    std::vector<std::string> numbers;
    for (bool on = dbStepFirst(row.get()); on; on = dbStepNext(row.get()))
        numbers.push_back(TextField(row.get(), k::PersKtoNummer));
    return numbers;
}

QuickChangeResult RunQuickChange(HWND mainWindow, HWND owner, const QuickChangeSelection& selection,
                                 const QuickChange& change)
{
    const std::optional<std::vector<std::string>> numbers = QuickChangeAccounts(mainWindow, selection);
    if (numbers && numbers->empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, m::sSAKeineSaetze);
        return QuickChangeResult::NothingSelected;
    }
    bool done = false;
    bool cancelled = false;
    if (numbers) {
        const char* title = selection.kind == kKindSupplier ? kTitleSuppliers : kTitleCustomers;
        HDLGCOMP progress = DlgCompOpen(mainWindow, 0, title, 0, static_cast<long>(numbers->size()));
        done = changeAll(mainWindow, owner, progress, *numbers, selection.kind, change);
        // Read before DlgCompClose ends the use of the window. A run stopped for another reason,
        // such as the abort answer to a failed write, ends as Failed.
        cancelled = !done && progress && progress->cancelled();
        DlgCompClose(progress);
    }
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner, done ? m::sSAErfolg : m::sSAFehler);
    if (done) return QuickChangeResult::Done;
    return cancelled ? QuickChangeResult::Cancelled : QuickChangeResult::Failed;
}

}  // namespace ktmain2
