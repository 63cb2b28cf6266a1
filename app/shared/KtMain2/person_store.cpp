// Storing and deleting person accounts: the pages read back on OK with the
// companion rows written in their order (supplier prices, communication
// rows, correspondence, bank connections, employee extras), the removal of
// the companion rows with an account, the copy of an account, and the text
// helpers of the pages.
#include <cctype>

#include "KtMain2/balances.h"
#include "KtMain2/fields.h"
#include "KtMain2/list_support.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_accounts.h"
#include "KtMain2/person_edit.h"
#include "KtMain2/person_editor.h"
#include "KtMain2/queries.h"
#include "KtMain2/supplier_prices.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/date.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {

using qvx::LongField;

namespace {

constexpr std::size_t kVisibleCardDigits = 4;

// Word n (1-based) of the text; words are the runs between single blanks.
std::string wordOf(const std::string& text, int n)
{
    // An n outside the words gives an empty text: from "Anna Maria Berg", 3 gives "Berg" and 4
    // gives nothing.
    const std::vector<std::string> words = qvx::split(text, ' ');
    return n >= 1 && static_cast<std::size_t>(n) <= words.size() ? words[static_cast<std::size_t>(n) - 1] : "";
}

// Opens a separate record for the lookup, so the account being edited keeps its contents. False is
// also returned when the table cannot be opened.
bool accountExists(HWND mainWindow, const std::string& number)
{
    qvx::RecordPtr account(dbCreateOpenRecord(mainWindow, nullptr, "*sPersKto", ktutils::kOpenRead));
    if (!account) return false;
    SetFieldValue(account.get(), k::PersKtoNummer, number.c_str());
    return dbFind(account.get(), k::PersKtoNummer) != 0;
}

}  // namespace

// Replaces $1, $2 and $3 by name 1, name 2 and the contact; a digit 1 to 9 right after picks one
// word, and $$ stands for a single $. With name 1 "Anna Berg", "Hallo $12" becomes "Hallo Berg".
// An unknown code returns the whole text unexpanded, not a half-replaced one.
std::string PersKtoAnredeExpand(const std::string& text, const std::string& name1, const std::string& name2,
                                const std::string& contact)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            out += text[i];
            continue;
        }
        // A lone $ at the end has no code, so the text comes back as it was entered.
        if (i + 1 >= text.size()) return text;
        const char code = text[++i];
        if (code == '$') {
            out += '$';
            continue;
        }
        if (code < '1' || code > '3') return text;
        const std::string& source = code == '1' ? name1 : code == '2' ? name2 : contact;
        // Only 1 to 9 count as a word number. "$10" therefore gives the whole of name 1 followed
        // by a 0, which the next pass copies as ordinary text.
        if (i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9')
            out += wordOf(source, text[++i] - '0');
        else
            out += source;
    }
    return out;
}

// Both parts are needed: "Berg" and "Ulm" give "Berg - Ulm", while a missing one gives an empty
// text, meaning no proposal.
std::string ProposedShortName(const std::string& name1, const std::string& town)
{
    if (name1.empty() || town.empty()) return {};
    return name1 + " - " + town;
}

// Goes from the end to the front, keeps the last four digits and the blanks and stars out
// everything else: "1234 5678 9012" becomes "**** **** 9012". Masking that result again changes
// nothing, which matters because every store passes the number through here.
std::string MaskedCardNumber(const std::string& number)
{
    std::string masked = number;
    std::size_t kept = 0;
    for (std::size_t i = masked.size(); i-- > 0;) {
        // The cast is required, since isdigit is undefined for negative char values such as
        // umlauts can have.
        if (std::isdigit(static_cast<unsigned char>(masked[i])) && kept < kVisibleCardDigits) {
            ++kept;
            continue;
        }
        if (masked[i] != ' ') masked[i] = '*';
    }
    return masked;
}

// ---------------------------------------------------------------- storing

UINT PersKtoStoreRefusal(const tagWUXRECORD* record)
{
    // Names of blanks alone count as missing. The result is the message number of the first
    // missing field, and 0 means the record may be stored.
    if (qvx::trim(TextField(record, k::PersKtoName1)).empty()) return m::sPersKtoNameLeer;
    if (qvx::trim(TextField(record, k::PersKtoKurzbez)).empty()) return m::sPersKtoKurzbezLeer;
    return 0;
}

// Changes the record in place and must run before the companion rows are written, because the
// number may change here. The existence test applies only to new accounts, as an existing one
// would find its own row. False means that no free number was obtained.
bool PersKtoCompleteForStore(HWND mainWindow, tagWUXRECORD* record, char kind, bool isNew)
{
    SetFieldValue(record, k::PersKtoArt, &kind);
    // Only the last four digits of a card number are kept.
    SetFieldValue(record, k::PersKtoKredKte, MaskedCardNumber(TextField(record, k::PersKtoKredKte)).c_str());
    // A number another workstation took meanwhile gives way to the next free
    // one before any companion row is written under it.
    return !isNew || !accountExists(mainWindow, TextField(record, k::PersKtoNummer)) ||
           PersKtoNextFreeNumber(mainWindow, record, kind, kPersonNumberLimit);
}

bool PersKtoStoreBanks(CBankListe& banks, tagWUXRECORD* record)
{
    // Without entries the record's PersKtoBankVerbindung is left as it is.
    if (banks.Entries().empty()) return true;
    // The number is set at this late point because a new account may have received another one
    // since the list was filled.
    banks.SetPersKto(TextField(record, k::PersKtoNummer).c_str());
    if (!banks.UpdateBankVerbindung()) return false;
    LONG active = banks.GetAktivBank();
    SetFieldValue(record, k::PersKtoBankVerbindung, &active);
    return true;
}

// True means refused: the user has seen the message and the dialog has been switched to the
// address page.
bool PersonEditor::refuseMissingName(tagWUXRECORD* record)
{
    const UINT missing = PersKtoStoreRefusal(record);
    if (!missing) return false;
    DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, missing);
    DlgMultiSelect(frame_, pages_.address);
    return true;
}

// A changed group of a customer or supplier is stored only when the user
// confirms: account sheets printed before may no longer add up.
bool PersonEditor::groupChangeRefused(tagWUXRECORD* record)
{
    // New accounts, the other kinds and every setting but Browser pass without a question.
    if (isNew_ || setting_ != EditSetting::Browser || (kind_ != kKindCustomer && kind_ != kKindSupplier)) return false;
    if (LongField(record, k::PersKtoGruppe) == group_) return false;
    const std::string question = Text(kind_ == kKindCustomer ? m::sPersKtoGruppeKunde : m::sPersKtoGruppeLieferant) +
                                 Text(m::sPersKtoGruppeFolgen) + Text(m::sPersKtoGruppeFrage);
    // The text goes in as an argument of "%s", so a percent sign in it is not read as a format.
    // Any answer other than yes refuses the store.
    return DLLMsgBox(Instance(), ktutils::kYesNoBox, frame_, "%s", question.c_str()) != IDYES;
}

// Reads the pages into the record, corrects the fields the general read does not settle, then
// checks, fixes the number and writes the companion rows. The order matters, because up to the
// checks nothing has been written to the tables and the user can still be sent back.
bool PersonEditor::confirm(tagWUXRECORD* record)
{
    account_ = record;
    if (lastPage_ == pages_.comm) takeComm();
    pushMainNumbers();
    DlgMultiGetRecord(frame_, -1, record);
    // A group list without a selection (no groups defined, or the account's
    // group no longer among them) leaves the account's group as it was.
    if (HWND ledger = page(pages_.ledger); ledger && DlgListGetCurIndex(ledger, k::PersKtoGruppe) < 0)
        SetFieldValue(record, k::PersKtoGruppe, &group_);
    // The check box has an id of its own instead of the field's id, so its value is carried into
    // PersKtoEigenerVZ by hand. Without a bank page the field keeps its value.
    if (HWND bank = page(pages_.bank)) {
        LONG fixed = 0;
        DlgGetItemValue(bank, m::itPersKtoVZFest, QVT_BOOL, &fixed);
        SetFieldValue(record, k::PersKtoEigenerVZ, &fixed);
    }
    // The group question is skipped when a name is missing, so the user deals with one refusal at
    // a time.
    if (refuseMissingName(record) || groupChangeRefused(record)) return false;
    if (!PersKtoCompleteForStore(mainWindow_, record, kind_, isNew_)) return false;
    return storeCompanions(record);
}

// Writes the companion rows step by step and returns false at the first failing step, so later
// steps do not run. It also completes the record itself with the main numbers and the active bank.
bool PersonEditor::storeCompanions(tagWUXRECORD* record)
{
    // Read only now, after PersKtoCompleteForStore may have replaced the number; all rows below
    // must carry this one.
    const std::string number = TextField(record, k::PersKtoNummer);
    if (comm_) {
        // The rows were collected under the number shown in the dialog, so they are moved to the
        // final number before they are written.
        PersKommUpdatePersKtoNr(comm_, number.c_str());
        MainNumbers main;
        if (!PersKommWrite(mainWindow_, comm_, &main)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sKommSpeichernFehler);
            return false;
        }
        // The account repeats its main numbers and contacts in its own fields. They are taken from
        // what PersKommWrite returned, so the record and the communication rows agree.
        SetFieldValue(record, k::PersKtoTelefon, main.phone.c_str());
        SetFieldValue(record, k::PersKtoAnsprech, main.contact.c_str());
        SetFieldValue(record, k::PersKtoTelefax, main.fax.c_str());
        SetFieldValue(record, k::PersKtoAnsprechFAX, main.faxContact.c_str());
    }
    // A negative page index means the dialog has no correspondence page, and there is nothing to
    // store.
    if (pages_.correspondence >= 0 && !korres_.store()) return false;
    if (!PersKtoStoreBanks(banks_, record)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sPersKtoBankFehler, number.c_str());
        return false;
    }
    if (kind_ == kKindEmployee && !storeEmployeeExtras(number)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sPersKtoMaZusFehler, number.c_str());
        return false;
    }
    convertPurchasePrices(record, number);
    // Reached only when all steps succeeded; after a failure comm_ is still there for the next OK.
    releaseComm();
    return true;
}

// A supplier's new currency, once every other row is written: its purchase
// prices follow after the user agreed, else the currency stays. Converted
// prices count as the starting currency, so that a second OK after a
// refused store does not convert them again.
void PersonEditor::convertPurchasePrices(tagWUXRECORD* record, const std::string& number)
{
    // The record already holds the currency chosen on the page, while startCurrency_ is the one
    // the stored prices are in.
    const LONG currency = LongField(record, k::PersKtoDefWaehrungIdx);
    if (kind_ != kKindSupplier || currency == startCurrency_) return;
    LONG state = 0;
    if (ConvertSupplierPurchasePrices(mainWindow_, frame_, number.c_str(), startCurrency_, currency, &state)) {
        startCurrency_ = currency;
        return;
    }
    // Puts the old currency back so that it matches the unconverted prices. A message follows only
    // for a failed conversion; otherwise the currency is restored silently.
    SetFieldValue(record, k::PersKtoDefWaehrungIdx, &startCurrency_);
    if (state == kPriceConversionFailed)
        DLLMsgBox(Instance(), ktutils::kInfoBox, frame_, m::sPersKtoEkUmrechnungFehler, number.c_str());
}

// Fills the info items of the employee page, or empties them when the employee has no extras row.
// Items and record fields share the same ids, which must stay consecutive from MAZusInfo1 to
// MAZusInfo8 for the loop to work.
void PersonEditor::loadEmployeeExtras(const std::string& number)
{
    HWND employee = page(pages_.employee);
    if (!employee) return;
    qvx::RecordPtr extras(dbCreateOpenRecord(mainWindow_, nullptr, "*sMAZus", ktutils::kOpenRead));
    if (!extras) return;
    SetFieldValue(extras.get(), k::MAZusNummer, number.c_str());
    const bool found = dbFind(extras.get(), k::MAZusNummer) != 0;
    for (WORD field = k::MAZusInfo1; field <= k::MAZusInfo8; ++field)
        DlgSetItemValue(employee, field, QVT_TEXT, found ? TextField(extras.get(), field).c_str() : "");
}

bool PersonEditor::storeEmployeeExtras(const std::string& number)
{
    HWND employee = page(pages_.employee);
    // Without the page no info text can have been edited, so this counts as success and leaves a
    // stored row alone.
    if (!employee) return true;
    qvx::RecordPtr extras(dbCreateOpenRecord(mainWindow_, nullptr, "*sMAZus", ktutils::kOpenReadWrite));
    if (!extras) return false;
    SetFieldValue(extras.get(), k::MAZusNummer, number.c_str());
    const bool found = dbFind(extras.get(), k::MAZusNummer) != 0;
    // A new row starts from a cleared record, which also wipes the search key, so the number has
    // to be set again.
    if (!found) {
        ClearRecord(extras.get());
        SetFieldValue(extras.get(), k::MAZusNummer, number.c_str());
    }
    for (WORD field = k::MAZusInfo1; field <= k::MAZusInfo8; ++field)
        SetFieldValue(extras.get(), field, ItemText(employee, field).c_str());
    // The result of the search decides between changing the existing row and adding one, so an
    // employee stored twice still has a single row from here.
    return (found ? dbUpdate(extras.get(), k::MAZusNummer) : dbStore(extras.get(), k::MAZusNummer)) != 0;
}

// ---------------------------------------------------------------- deleting

bool PersKtoDeleteRefused(HWND mainWindow, const tagWUXRECORD* account)
{
    // True means the account must stay and the user has already been told, so a caller needs no
    // message of its own.
    const std::string number = TextField(account, k::PersKtoNummer);
    if (!KontoHatUmsaetze(mainWindow, number.c_str())) return false;
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, m::sPersKtoHatUmsaetze, number.c_str());
    return true;
}

// Removes the rows that belong to an account, communication rows first, then the tables below in
// their order. It stops with false at the first failing delete; the account's own row is not
// touched here.
bool PersKtoDeleteCompanions(HWND mainWindow, const char* number, char kind)
{
    // An empty number is refused before the first delete, since the commands would otherwise match
    // rows with an empty key.
    if (!number || !*number) return false;
    if (!PersKommDelete(mainWindow, number)) return false;
    // The last column limits a step to the kinds that have such rows: a supplier runs sPersKor,
    // sBankVb and ArtLief, a customer only the first two.
    const struct {
        const char* table;
        const char* command;
        bool wanted;
    } steps[] = {{"sPersKor", sql::kPersKtoKorrespondenzLoeschen, true},
                 {"sBankVb", sql::kPersKtoBankenLoeschen, true},
                 {"sMAZus", sql::kPersKtoMaZusLoeschen, kind == kKindEmployee},
                 {"ArtLief", sql::kPersKtoArtLiefLoeschen, kind == kKindSupplier}};
    for (const auto& step : steps) {
        // A table the company does not have is skipped and is no error; running the command on it
        // would fail and stop the whole removal.
        if (!step.wanted || !CompanyHasTable(mainWindow, step.table)) continue;
        if (!dbCommandSQL(mainWindow, step.command, {qvx::SqlValue(number)})) return false;
    }
    return true;
}

// ---------------------------------------------------------------- copying

bool PersKtoPrepareCopy(HWND mainWindow, tagWUXRECORD* account, char kind)
{
    // The new number comes first: if none is free, the record has not yet lost any of its other
    // values, and the DATEV number below is set for an account that already has its own number.
    if (!PersKtoNextFreeNumber(mainWindow, account, kind, kPersonNumberLimit)) return false;
    if (kind == kKindCustomer) SetFieldValue(account, k::PersKtoAbwRgEmpf, "");
    // A zeroed date clears the three fields, which describe the history of the original and not of
    // the copy.
    const tagKDATE noDate{};
    for (WORD field : {WORD(k::PersKtoLetzteMahnung), WORD(k::PersKtoLetzterUmsatz), WORD(k::PersKtoDATEVDatum)})
        SetFieldValue(account, field, &noDate);
    PersKtoSetDatevNumber(mainWindow, account, kind);
    // Bank rows are tied to the account number, so the copy has none yet and must not point to a
    // connection of the original.
    LONG noBank = 0;
    SetFieldValue(account, k::PersKtoBankVerbindung, &noBank);
    return true;
}

}  // namespace ktmain2
