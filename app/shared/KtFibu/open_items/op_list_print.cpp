// The open-item list's run: the walk over the rows of a section, the print
// job, the plain list and the credit-limit list. The movements list, the
// analysis and the key-date list are in op_list_variants.cpp.
#include "KtFibu/open_items/op_list_print.h"

#include <memory>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/op_list_print_p.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtMain1/collection.h"
#include "KtUtils/account_display.h"
#include "KtUtils/currencies.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/services.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

// Sorts an item into bucket 0 to 3 by its distance from the evaluation date; -1 means it belongs
// in none, because it lies on the other side of that date or the unit is unknown.
int OpListBucket(const tagKDATE& due, const tagKDATE& evaluationDate, LONG unit, LONG dueChoice,
                 const std::array<LONG, 3>& limits)
{
    // Months count as 30 days and years as 360, so twelve months equal one year whatever the
    // calendar says.
    static constexpr LONG kDaysPerUnit[] = {1, 30, 360};
    if (unit < 0 || unit > 2) return -1;
    const LONG factor = kDaysPerUnit[unit];
    // Signed values let the difference fall below zero, which the test for -1 depends on.
    const LONG dueDay = static_cast<LONG>(DateToJulian(&due));
    const LONG evaluationDay = static_cast<LONG>(DateToJulian(&evaluationDate));
    const LONG days = dueChoice == 1 ? dueDay - evaluationDay : evaluationDay - dueDay;
    if (days < 0) return -1;
    // Searches from the top, so the highest limit exceeded wins; the limits must therefore ascend.
    // With months and limits 1, 2, 3, an item 45 days overdue passes neither 90 nor 60 but does
    // pass 30: bucket 1. Exactly 30 days is still bucket 0.
    for (int bucket = 3; bucket > 0; --bucket)
        if (days > limits[static_cast<std::size_t>(bucket - 1)] * factor) return bucket;
    return 0;
}

namespace oplist {

namespace {

constexpr char kOpListForm[] = "OP-Liste";
// The item line, the page subtotal and the section total share this layout, so the same field
// numbers work for all three.
constexpr int kOpListLineRecord = 5054;
constexpr int kQueryRecord = 6000;

}  // namespace

// Works on its own copy of the selection, in which a missing today is filled in. PrintPosition
// counts the age of items from that day.
OpList::OpList(const OpListSelection& selection) : selection_(selection)
{
    if (!DateIsValid(&selection_.today)) GetCurDate(&selection_.today);
}

OpList::~OpList()
{
    // Covers a list destroyed without Close. After Close form_ is null, so the form is not
    // released twice.
    if (form_) FormExit(form_);
}

bool OpList::Init(HWND mainWindow)
{
    mainWindow_ = mainWindow;
    // Both tables must be there; opening them for writing makes them in a
    // company that has none yet.
    for (const char* table : {"*sPersKto", "$bOpoMain"}) {
        // A name beginning with "$" is opened with this module's instance, the other without one.
        // The probe record is released at the end of each pass; only the success of opening
        // matters.
        qvx::RecordPtr probe(
            dbCreateOpenRecord(mainWindow, table[0] == '$' ? Instance() : nullptr, table, ktutils::kOpenReadWrite));
        if (!probe) return false;
    }
    // The wait cursor stays on after Init returns; PrintSektion or Close sets it back.
    MouseWait();
    line_ = newRecord(kOpListLineRecord);
    total_ = newRecord(kOpListLineRecord);
    subtotal_ = newRecord(kOpListLineRecord);
    if (!line_ || !total_ || !subtotal_) {
        Close();
        return false;
    }
    // Without a readable ledger currency the run goes on with currency 0.
    if (!FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &ledgerCurrency_)) ledgerCurrency_ = 0;
    return true;
}

void OpList::Close()
{
    // Neither flag set means that no section found an item to print, and the user is told so.
    // After a cancelled print dialog there is no message, and form_ may already be null.
    if (jobOpened_ || cancelled_) {
        if (form_) {
            FormClose(form_);
            FormPrint(form_);
        }
    } else {
        MouseNormal();
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow_, f::sKeineOpsAuswahl);
    }
    // The flags cancelled_ and headerPrinted_ are deliberately not touched here: PrintOpList reads
    // them after Close.
    if (form_) FormExit(form_);
    form_ = nullptr;
    line_.reset();
    total_.reset();
    subtotal_.reset();
    MouseNormal();
}

// Walks the rows and prints header, account lines, items and sums as they fall due. Nothing is
// printed until a row passes all tests, so an empty section leaves no page. False means that the
// print was cancelled and no further section should follow.
bool OpList::PrintSektion(int section, const std::string& from, const std::string& to, LONG groupFrom, LONG groupTo)
{
    if (cancelled_) return false;
    query_ = newRecord(kQueryRecord);
    // The walk detects accounts by a change of number, so either statement has to deliver the
    // items of one account together. The upper account number fills two placeholders.
    const auto& text = selection_.byShortName ? sql::kOpListeNachKurzbez : sql::kOpListeNachNummer;
    if (!query_ || !dbOpenQuerySQL(query_.get(), ktutils::kOpenRead, text,
                                   {from, to, to, groupFrom, groupTo, selection_.levelFrom, selection_.levelTo})) {
        query_.reset();
        // A query that cannot be opened counts as an empty section, so the next one still gets its
        // turn.
        return true;
    }
    // Forgets the last account of the previous section, so that the first accepted row here begins
    // a new one.
    account_.clear();
    ClearRecord(subtotal_.get());
    // printed: the section's header is out. accountLineDue: an account has begun but its line is
    // not printed yet. stopped: the form could not be opened.
    bool printed = false, accountLineDue = false, stopped = false;
    for (BOOL more = dbStepFirst(row()); more && !stopped; more = dbStepNext(row())) {
        const std::string konto = rowText(k::PersKtoNummer);
        // An account is tested only until one of its items has been accepted. A rejected account
        // is asked about again for each of its rows, so an expensive test should remember its
        // answer.
        if (konto != account_ && !PruefeKonto()) continue;
        if (!listsSettled() && rowLong(f::OpMainAusgleich)) continue;
        // Runs also for rows that the restriction or PruefeOP turns away afterwards.
        startRow();
        if (selection_.restriction != kOpListeAlleInkasso && rowLong(f::OpMainInkassoIdx) != selection_.restriction)
            continue;
        if (!PruefeOP()) continue;
        // The account changes only on an accepted item, so accounts without one get neither line
        // nor sum. The previous sum must go out before account_ is overwritten, because
        // PrintKontoSumme takes its number from there.
        if (konto != account_) {
            if (printed) PrintKontoSumme();
            accountLineDue = true;
            account_ = konto;
        }
        if (!printed) {
            // Both sections print into one form: it is opened by the first item of the whole run,
            // and a second section finds it open.
            if (!form_) {
                // The normal cursor is needed while the print dialog is up; the wait cursor
                // returns for the rest of the walk.
                MouseNormal();
                if (!OpenFormular()) {
                    stopped = true;
                    break;
                }
                MouseWait();
                jobOpened_ = true;
            }
            const int one = 1;
            // Page numbers start again at 1 in each section.
            FormSetSysFieldValue(form_, kPageNumberField, QVT_LONG, &one);
            PrintKopf(section);
            // The totals restart here, so a supplier section does not carry on the customers'
            // sums.
            accountSums_.fill(Currency());
            sectionSums_.fill(Currency());
            ClearRecord(total_.get());
            printed = true;
        }
        // Held back until now because the account line needs the open form and must follow the
        // section header.
        if (accountLineDue) {
            PrintKonto(accountBlock_);
            accountLineDue = false;
        }
        PrintPosition();
    }
    if (printed) {
        // The loop prints a sum only when the next account begins, so the last one is still owed.
        // It also completes the section total, which the closing footer shows.
        PrintKontoSumme();
        if (form_ && !cancelled_) FormPrintFooter(form_);
    }
    MouseNormal();
    query_.reset();
    return !stopped;
}

bool OpList::PruefeOP()
{
    // The limit day itself is accepted. A minimum of zero switches the amount test off; with a
    // minimum of 10.00, a rest of 10.00 is listed, while 9.99 and negative rests are not.
    const tagKDATE date = rowDate(f::OpMainRgDatum);
    if (DateIsValid(&selection_.olderThan) && DateCmp(&date, &selection_.olderThan) > 0) return false;
    return selection_.minimum == Currency() || rowMoney(f::OpMainRestBetrag) >= selection_.minimum;
}

bool OpList::PrintPosition()
{
    const Currency brutto = rowMoney(f::OpMainBruttoBetrag);
    const Currency bruttoBeleg = rowMoney(f::OpMainWaehrungBrutto);
    printItemLine(brutto, rowMoney(f::OpMainRestBetrag), bruttoBeleg, rowMoney(f::OpMainWaehrungRest),
                  selection_.today);
    return true;
}

// Prints one item and keeps the running sums. The caller supplies the amounts and the day from
// which the age counts; all other values come from the current row.
void OpList::printItemLine(const Currency& rechnung, const Currency& rest, const Currency& rechnungBeleg,
                           const Currency& restBeleg, const tagKDATE& from)
{
    tagWUXRECORD* line = line_.get();
    // The same record also carries account lines and sums, whose values would otherwise show up in
    // the item line.
    ClearRecord(line);
    SetFieldValue(line, f::fbOPMNummer, rowText(f::OpMainNummer).c_str());
    const tagKDATE rgDatum = rowDate(f::OpMainRgDatum), faellig = rowDate(f::OpMainFaelligDatum);
    SetFieldValue(line, f::fbOPMDatum, &rgDatum);
    SetFieldValue(line, f::fbOPMFaelliam, &faellig);
    SetFieldValue(line, f::fbOPMRefNr, rowText(f::OpMainRefNr).c_str());
    const LONG waehrung = rowLong(f::OpMainWaehrung), mahnKz = rowLong(f::OpMainMahnKz);
    SetFieldValue(line, f::fbOPMWaehrung, &waehrung);
    // Days from the invoice date to the given day: 1 January to 31 January gives 30. An invoice
    // dated later gives a negative age.
    const LONG alter = static_cast<LONG>(DateToJulian(&from)) - static_cast<LONG>(DateToJulian(&rgDatum));
    SetFieldValue(line, f::fbOPMAlter, &alter);
    SetFieldValue(line, f::fbOPMMKZ, &mahnKz);
    setMoney(line, f::fbOPMRechnung, rechnung);
    // The paid amount is not read but derived: an invoice of 100 with a rest of 30 shows 70 paid.
    setMoney(line, f::fbOPMZahlung, rechnung - rest);
    setMoney(line, f::fbOPMRest, rest);
    setMoney(line, f::fbOPMRechnungBeleg, rechnungBeleg);
    setMoney(line, f::fbOPMZahlungBeleg, rechnungBeleg - restBeleg);
    setMoney(line, f::fbOPMRestBeleg, restBeleg);
    // Only the first pair of amounts is added up. The second belongs to a currency that is stored
    // per item and may change from line to line.
    accountSums_[0] += rechnung;
    accountSums_[1] += rechnung - rest;
    accountSums_[2] += rest;
    const LONG zediert = rowLong(f::OpMainZediert), zession = rowLong(f::OpMainZession);
    const tagKDATE zessionDate = rowDate(f::OpMainZessionDate);
    SetFieldValue(line, f::fbOPMZediert, &zediert);
    SetFieldValue(line, f::fbOPMZessionDate, &zessionDate);
    SetFieldValue(line, f::fbOPMZessionPart, rowText(f::OpMainZessionPart).c_str());
    SetFieldValue(line, f::fbOPMZession, &zession);
    FormSetRecord(form_, SETBLOCK, kPosten, line);
    FormPrintBlock(form_, kPosten);
    // The extra line appears only for an assigned item; its text is composed in OnFormEvent when
    // the form asks for the field.
    if (zession != 0 && zediert) {
        FormSetRecord(form_, SETBLOCK, kZession, line);
        FormPrintBlock(form_, kZession);
    }
    // Updated only after the item is printed. If that line causes a page break, the footer of the
    // finished page shows the sums without it.
    SetFieldValue(subtotal_.get(), f::fbOPMKonto, ktutils::AccountDisplayNumber(rowText(k::PersKtoNummer)).c_str());
    setMoney(subtotal_.get(), f::fbOPMRechnung, accountSums_[0]);
    setMoney(subtotal_.get(), f::fbOPMZahlung, accountSums_[1]);
    setMoney(subtotal_.get(), f::fbOPMRest, accountSums_[2]);
}

// Prints the account's sums, adds them to the section and sets them to zero for the next account.
// Calling it twice for one account would print a second line of zeros.
bool OpList::PrintKontoSumme()
{
    setMoney(line_.get(), f::fbOPMRechnung, accountSums_[0]);
    setMoney(line_.get(), f::fbOPMZahlung, accountSums_[1]);
    setMoney(line_.get(), f::fbOPMRest, accountSums_[2]);
    // Taken from account_ and not from the row, which by now stands on the next account or past
    // the last one.
    SetFieldValue(line_.get(), f::fbOPMKonto, ktutils::AccountDisplayNumber(account_).c_str());
    FormSetRecord(form_, SETBLOCK, kKontoSumme, line_.get());
    FormPrintBlock(form_, kKontoSumme);
    // Rests of 30 and 50 from two accounts make a section rest of 80. The total grows only at the
    // end of an account, so it is complete only after the last one.
    for (std::size_t i = 0; i < accountSums_.size(); ++i) sectionSums_[i] += accountSums_[i];
    setMoney(total_.get(), f::fbOPMRechnung, sectionSums_[0]);
    setMoney(total_.get(), f::fbOPMZahlung, sectionSums_[1]);
    setMoney(total_.get(), f::fbOPMRest, sectionSums_[2]);
    accountSums_.fill(Currency());
    return true;
}

// Reads the current row, so it must be called while the row still belongs to the account being
// opened. The currency shown is the account's default, not that of an item.
void OpList::PrintKonto(int block)
{
    tagWUXRECORD* line = line_.get();
    SetFieldValue(line, f::fbOPMKonto, ktutils::AccountDisplayNumber(rowText(k::PersKtoNummer)).c_str());
    SetFieldValue(line, f::fbOPMKurzbez, rowText(k::PersKtoKurzbez).c_str());
    setMoney(line, f::fbOPMLimit, rowMoney(k::PersKtoKreditlimit));
    const LONG waehrung = rowLong(k::PersKtoDefWaehrungIdx);
    SetFieldValue(line, f::fbOPMWaehrung, &waehrung);
    FormSetRecord(form_, SETBLOCK, block, line);
    FormPrintBlock(form_, block);
}

bool OpList::PrintKopf(int section)
{
    // GetTitel does more than return text: it also chooses the header block, so it must run before
    // FormPrintHeader.
    std::string title = GetTitel();
    if (selection_.restriction != kOpListeAlleInkasso) {
        char name[kInkassoNameSize] = "";
        // A procedure that cannot be found leaves its name blank in the title; the print goes on.
        if (!CInkasso(mainWindow_).GetInfo(selection_.restriction, name, nullptr)) name[0] = '\0';
        title += Text(f::sOpListeFuer) + name + ", ";
    }
    title += Text(selection_.byShortName ? f::sOpListeNachKurzbez : f::sOpListeNachNummer);
    title += Text(section == kKunden ? f::sOpStJTitelUSt : f::sOpStJTitelVSt);
    FormSetSysFields(mainWindow_, form_, title.c_str(), ledgerCurrency_, selection_.currency, FALSE, -1);
    // A section after the first begins a page of its own: its header is
    // printed without footers, so that the page break does not repeat the
    // totals the section before has printed.
    FormSetRecord(form_, SETFOOTER, 0, nullptr);
    FormSetRecord(form_, SETLASTFOOTER, 0, nullptr);
    FormPrintHeader(form_);
    bindFooters();
    // Makes PrintOpList report success, provided the run was not cancelled.
    headerPrinted_ = true;
    return true;
}

void OpList::bindFooters()
{
    // The records are bound once per section and changed afterwards: subtotal_ after each item,
    // total_ after each account.
    FormSetRecord(form_, SETFOOTER, kSeitenFuss, subtotal_.get());
    FormSetRecord(form_, SETLASTFOOTER, kEndFuss, total_.get());
}

bool OpList::OpenFormular()
{
    form_ = FormInit(mainWindow_, Text(f::sOpoListeTitel).c_str());
    if (!form_) {
        // Either failure counts as a cancellation, which keeps Close from claiming that there were
        // no items.
        cancelled_ = true;
        return false;
    }
    if (!FormOpen(form_, kFormLibrary, kOpListForm, kShowPrintDialog)) {
        // Released and cleared at once, so that neither Close nor the destructor touches the form
        // again.
        FormExit(form_);
        form_ = nullptr;
        cancelled_ = true;
        return false;
    }
    FormSetEvent(form_, OnFormEvent, this);
    return true;
}

// Supplies the texts of fields whose record value is only a number. It works from the record in
// the event alone and ignores the user pointer.
int OpList::OnFormEvent(unsigned long event, tagFORMEVENTPARAMS* p, void*)
{
    if (event != FORMEVENT_VALUE || !p || !p->hRecord) return 1;
    auto code = [&](WORD id) {
        // Starts empty, so the field receives a defined text even if no code is written.
        char text[ktutils::kWaehrungCodeSize] = "";
        KtGetWaehrungCode(static_cast<int>(qvx::LongField(p->hRecord, id)), text);
        p->hValue = StringSet(p->hValue, text);
    };
    switch (p->iField) {
    case kFeldWaehrung: code(f::fbOPMWaehrung); break;
    case kFeldBewegungWaehrung: code(f::fbOPSWaehrung); break;
    case kFeldZession: {
        const LONG zession = qvx::LongField(p->hRecord, f::fbOPMZession);
        // Zero leaves the field's value as it is. Any other value replaces it, with an empty text
        // unless the item is marked as assigned and the kind is 1 or 2.
        if (zession == 0) break;
        std::string text;
        if (qvx::LongField(p->hRecord, f::fbOPMZediert) && (zession == 1 || zession == 2)) {
            const auto date = detail::ValueOf<tagKDATE>(p->hRecord, f::fbOPMZessionDate);
            char day[16] = "";
            DateToStr(&date, day);
            char* formatted = StringLoadf(nullptr, Instance(),
                                          zession == 1 ? f::sOpListeZediert : f::sOpListeAbgetreten, FALSE, day,
                                          qvx::TextField(p->hRecord, f::fbOPMZessionPart).c_str());
            // The text is copied before the loaded string is freed; a failed load gives an empty
            // text.
            text = formatted ? formatted : "";
            StringFree(&formatted);
        }
        p->hValue = StringSet(p->hValue, text.c_str());
        break;
    }
    default: break;
    }
    return 1;
}

// On success the record stands on the first movement of the current item and the caller can step
// on from there. False covers both a failed query and an item without movements.
BOOL OpList::openItemMovements(tagWUXRECORD* record) const
{
    return dbOpenQuerySQL(record, ktutils::kOpenRead, sql::kOpStJErsteBewegung,
                          {rowText(f::OpMainKonto), rowText(f::OpMainNummer)}) &&
           dbStepFirst(record);
}

// These four accessors read the row the walk stands on, so they are usable only while PrintSektion
// has its query open.
std::string OpList::rowText(WORD id) const { return qvx::TextField(row(), id); }
LONG OpList::rowLong(WORD id) const { return qvx::LongField(row(), id); }
Currency OpList::rowMoney(WORD id) const { return detail::MoneyOf(row(), id); }
tagKDATE OpList::rowDate(WORD id) const { return detail::ValueOf<tagKDATE>(row(), id); }

void OpList::setMoney(tagWUXRECORD* record, WORD id, const Currency& value) { SetFieldValue(record, id, &value.Cy()); }

qvx::RecordPtr OpList::newRecord(int number) const
{
    return qvx::RecordPtr(CreateRecord(mainWindow_, Instance(), number));
}

std::string OpListStandard::GetTitel()
{
    FormSetRecord(form_, SETHEADER, kKopfListe, nullptr);
    return Text(f::sOpoListeTitel);
}

// A customer is listed when the open rest of its items in the dunning-level
// range reaches its credit limit (in the ledger currency); a limit of zero
// never does.
bool OpListKreditlimit::PruefeKonto()
{
    const std::string konto = rowText(k::PersKtoNummer);
    // PrintSektion asks again for each row of a rejected account; the remembered answer saves the
    // conversion and the query.
    if (konto == tested_) return testedAnswer_;
    tested_ = konto;
    // Set before the checks, so that each early return below is remembered as a refusal too.
    testedAnswer_ = false;
    Currency limit = rowMoney(k::PersKtoKreditlimit);
    const LONG waehrung = rowLong(k::PersKtoDefWaehrungIdx);
    // A limit that cannot be converted to the ledger currency cannot be compared, so the account
    // is left out.
    if (waehrung != ledgerCurrency_ && !limit.Convert(static_cast<int>(waehrung), static_cast<int>(ledgerCurrency_)))
        return false;
    if (limit == Currency()) return false;
    std::int64_t sum = 0;
    if (!dbGetNumberFromSQLEx(mainWindow_, sql::kOpListeOffenerRest, {konto, selection_.levelFrom, selection_.levelTo},
                              &sum))
        return false;
    tagCY total{};
    // The query's number goes in unscaled. tagCY counts ten-thousandths, so 12,345,600 stands for
    // 1,234.56.
    total.int64 = sum;
    // Reaching the limit is enough: with a limit of 1,000.00, an open rest of 1,000.00 is listed
    // and 999.99 is not.
    testedAnswer_ = !(limit > Currency(total));
    return testedAnswer_;
}

std::string OpListKreditlimit::GetTitel()
{
    FormSetRecord(form_, SETHEADER, kKopfKreditlimit, nullptr);
    return Text(f::sOpListeKreditlimit);
}

namespace {

std::unique_ptr<OpList> MakeList(const OpListSelection& s)
{
    switch (s.kind) {
    case kOpListeStandard: return std::make_unique<OpListStandard>(s);
    case kOpListeBewegungen: return std::make_unique<OpListBewegungen>(s);
    case kOpListeAnalyse: return std::make_unique<OpListAnalyse>(s);
    case kOpListeKreditlimit: return std::make_unique<OpListKreditlimit>(s);
    case kOpListeStichtag: return std::make_unique<OpListStichtag>(s);
    // An unknown kind gives no list, and PrintOpList then returns 0 without a message.
    default: return nullptr;
    }
}

}  // namespace
}  // namespace oplist

int PrintOpList(HWND mainWindow, const OpListSelection& selection)
{
    std::unique_ptr<oplist::OpList> list = oplist::MakeList(selection);
    if (!list || !list->Init(mainWindow)) return 0;
    bool go = true;
    // One filled number is enough to ask for a section; only when both are empty is it skipped.
    if (!selection.customerFrom.empty() || !selection.customerTo.empty())
        go = list->PrintSektion(oplist::kKunden, selection.customerFrom, selection.customerTo,
                                selection.customerGroupFrom, selection.customerGroupTo);
    // Suppliers are left out of the credit-limit list even when a range is given, and after a
    // cancellation in the customer section.
    if (go && selection.kind != kOpListeKreditlimit &&
        (!selection.supplierFrom.empty() || !selection.supplierTo.empty()))
        list->PrintSektion(oplist::kLieferanten, selection.supplierFrom, selection.supplierTo,
                           selection.supplierGroupFrom, selection.supplierGroupTo);
    list->Close();
    return !list->cancelled() && list->headerPrinted() ? 1 : 0;
}

}  // namespace ktfibu

// Entry point with plain arguments, which it only repacks. A null account number counts as empty,
// so two nulls drop that side.
LONG DruckOPListe(HWND mainWindow, unsigned kind, unsigned restriction, unsigned sort, const char* customerFrom,
                  const char* customerTo, const char* supplierFrom, const char* supplierTo, LONG customerGroupFrom,
                  LONG customerGroupTo, LONG supplierGroupFrom, LONG supplierGroupTo, LONG levelFrom, LONG levelTo,
                  tagCY minimum, const tagKDATE* date, tagKDATE evaluationDate, LONG unit, LONG dueChoice,
                  const LONG* limits, LONG currency)
{
    ktfibu::OpListSelection s;
    s.kind = kind;
    s.restriction = static_cast<LONG>(restriction);
    s.byShortName = sort == 1;
    s.customerFrom = customerFrom ? customerFrom : "";
    s.customerTo = customerTo ? customerTo : "";
    s.supplierFrom = supplierFrom ? supplierFrom : "";
    s.supplierTo = supplierTo ? supplierTo : "";
    s.customerGroupFrom = customerGroupFrom;
    s.customerGroupTo = customerGroupTo;
    s.supplierGroupFrom = supplierGroupFrom;
    s.supplierGroupTo = supplierGroupTo;
    s.levelFrom = levelFrom;
    s.levelTo = levelTo;
    s.minimum = Currency(minimum);
    // Taken as it stands, so this day is itself still listed; the dialog, by contrast, takes a day
    // off before it passes its date. Null sets no date.
    if (date) s.olderThan = *date;
    s.evaluationDate = evaluationDate;
    s.unit = unit;
    s.dueChoice = dueChoice;
    // When given, the pointer must lead to at least three values.
    if (limits) s.limits = {limits[0], limits[1], limits[2]};
    s.currency = currency;
    return ktfibu::PrintOpList(mainWindow, s);
}
