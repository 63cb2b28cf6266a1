// The EU sales list and its cover sheet through the form "EG-Meldung":
// header block 1, a customer line block 3, footer block 4 and the cover
// sheet's header block 2.
#include "KtFibu/evaluation/eu_sales.h"

#include <cstdlib>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/open_items.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

// Prints the EU sales list and its cover sheet through one form job. EGListen and EGDeckblatt fill
// an EuRun, which owns the form handle and the choices of the call; EuSalesList reads movements,
// persons and postings and sends its lines to that form. The records are bound to their blocks
// once and refilled before each print, so a block shows whatever its record holds at that moment.
// The order is fixed: create the records, open the form, print the head, the body and then the
// cover, close the form, and only then put it out with FormPrint.
constexpr char kEuSalesForm[] = "EG-Meldung";
constexpr int kEuSalesHeadRecord = 5049, kEuSalesLineRecord = 5050, kCoverRecord = 5051;
enum { kEuSalesHeadBlock = 1, kEuSalesCoverBlock = 2, kEuSalesLineBlock = 3, kEuSalesFootBlock = 4 };

bool CapitalLetter(char c) { return c >= 'A' && c <= 'Z'; }

// The leading digits of the text as a number (0 when there are none).
long LeadingNumber(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// The loaded text belongs to the StringPtr and is copied into the returned string before it is
// released. A string that cannot be loaded gives an empty text.
std::string FormatText(UINT id, int a, int b = 0)
{
    qvx::StringPtr text(StringLoadf(nullptr, Instance(), id, FALSE, a, b));
    return text ? text.get() : "";
}

// The company constants, or null.
tagWUXRECORD* CompanyConstants(HWND mainWindow)
{
    tagWUXRECORD* record = nullptr;
    return KtGetFKonst(mainWindow, &record, FALSE) ? record : nullptr;
}

// Without company constants each field reads as empty, so the form is still printed, with blanks
// in those places.
std::string Constant(HWND mainWindow, WORD id)
{
    tagWUXRECORD* constants = CompanyConstants(mainWindow);
    return constants ? qvx::TextField(constants, id) : "";
}

// The desk number with two digits.
std::string DeskNumber(HWND mainWindow)
{
    tagWUXRECORD* constants = CompanyConstants(mainWindow);
    const LONG desk = constants ? qvx::LongField(constants, k::FKonstReferatNr) : 0;
    // Desk 7 gives "07" and desk 12 gives "12"; missing constants count as desk 0 and give "00".
    return (desk < 10 ? "0" : "") + std::to_string(desk);
}

std::string Flag(bool on) { return on ? Text(f::sEgEins) : ""; }

// What a run needs: the form job and the choices of the call.
struct EuRun {
    // The callers fill these members by position in a brace list, so a new or moved member must be
    // matched in EGListen and EGDeckblatt.
    HWND mainWindow = nullptr;
    int period = 1, year = 0;
    bool corrected = false;
    int printCurrency = 0;
    // Copies only the pointers; the caller's texts must stay valid until the cover sheet is
    // printed.
    EuAdviser adviser;
    HFORM form = nullptr;

    // Releases the form on every way out, also when the print dialog was cancelled after FormInit
    // had succeeded. EuSalesList refers to the run instead of copying it, so the handle keeps one
    // owner.
    ~EuRun()
    {
        if (form) FormExit(form);
    }

    bool open()
    {
        form = FormInit(mainWindow, Text(f::sEgAuftrag).c_str());
        return form && FormOpen(form, kFormLibrary, kEuSalesForm, kShowPrintDialog);
    }

    // The cover sheet; pages: the list's page count so far, 0 without list.
    void printCover(tagWUXRECORD* cover, int pages)
    {
        // Fields that are not set below stay empty. The page field adds one for the cover itself:
        // a list of 3 pages gives 4, while 0 pages leaves the field blank.
        ClearRecord(cover);
        auto set = [&](WORD id, const std::string& value) { SetFieldValue(cover, id, value.c_str()); };
        // Read ahead because both go into one field; an empty postcode leaves the place alone,
        // without a leading blank.
        const std::string plz = Constant(mainWindow, k::FKonstLandPlz), ort = Constant(mainWindow, k::FKonstOrt);
        set(f::fbEGKName1, Constant(mainWindow, k::FKonstName1));
        set(f::fbEGKName2, Constant(mainWindow, k::FKonstName2));
        set(f::fbEGKStrasse, Constant(mainWindow, k::FKonstStrasse));
        set(f::fbEGKOrt, plz.empty() ? ort : plz + " " + ort);
        set(f::fbEGKTelefon, Constant(mainWindow, k::FKonstTelefon));
        set(f::fbEGKSeiten, pages > 0 ? std::to_string(pages + 1) : "");
        set(f::fbEGKorrektur, Flag(corrected));
        set(f::fbEGKKopfUstId, Constant(mainWindow, k::FKonstUStIDNr));
        set(f::fbEGKZeitraum,
            period == kEuWholeYear ? FormatText(f::sEgDeckJahr, year) : FormatText(f::sEgDeckQuartal, period, year));
        // The adviser's pointers may be null, and a std::string must not be built from a null
        // pointer.
        auto text = [](const char* t) { return std::string(t ? t : ""); };
        set(f::fbEGName1, text(adviser.name1));
        set(f::fbEGName2, text(adviser.name2));
        set(f::fbEGStrasse, text(adviser.street));
        set(f::fbEGOrt, text(adviser.place));
        set(f::fbEGTelefon, text(adviser.telephone));
        set(f::fbEGKEuroKennz, Flag(IsEuroCurrency(printCurrency)));
        set(f::fbEGDeckIdNr, Constant(mainWindow, k::FKonstSteuerNr));
        set(f::fbEGDeckReferatNr, DeskNumber(mainWindow));
        set(f::fbEGDeckFAnschrift, Constant(mainWindow, k::FKonstFinanzAnschrift));
        set(f::fbEGDeckFStrasse, Constant(mainWindow, k::FKonstFinanzStrasse));
        set(f::fbEGDeckFPlz, Constant(mainWindow, k::FKonstFinanzPlz));
        set(f::fbEGDeckFOrt, Constant(mainWindow, k::FKonstFinanzOrt));
        set(f::fbEGDeckFTelefon, Constant(mainWindow, k::FKonstFinanzTelefon));
        set(f::fbEGDeckFTelefax, Constant(mainWindow, k::FKonstFinanzTelefax));
        // The bindings have to be in place before FormPrintHeader, which prints the block bound as
        // header.
        FormSetRecord(form, SETFIRSTHEADER, kEuSalesCoverBlock, cover);
        FormSetRecord(form, SETHEADER, kEuSalesCoverBlock, cover);
        // After a list the footers are still bound to the list's foot block; these two calls
        // replace that binding so that the cover does not carry it.
        FormSetRecord(form, SETFOOTER, 0, nullptr);
        FormSetRecord(form, SETLASTFOOTER, 0, nullptr);
        FormPrintHeader(form);
    }
};

// Adds up the movements of one account after the other and prints a line at each change of
// account. The line record is shared: accept fills the customer's fields and printLine adds the
// number and the sum.
class EuSalesList {
public:
    // Only creates and opens the records; a failure shows up in ready(), which must be asked
    // before any printing.
    EuSalesList(EuRun& run, char kind) : run_(run), kind_(kind)
    {
        const HWND w = run.mainWindow;
        head_.reset(CreateRecord(w, Instance(), kEuSalesHeadRecord));
        line_.reset(CreateRecord(w, Instance(), kEuSalesLineRecord));
        persons_.reset(dbCreateOpenRecord(w, nullptr, "*sPersKto", ktutils::kOpenRead));
        movements_ = detail::OpenForReading(w, "$bOpoSub");
        postings_ = detail::OpenForReading(w, "$bBuchung");
        // The company's own country serves twice: it excludes domestic customers in accept and
        // chooses the rounding in printLine.
        country_ = KtGetLand(w);
    }

    bool ready() const { return head_ && line_ && persons_ && movements_ && postings_; }

    void printHead()
    {
        ClearRecord(head_.get());
        // The quarter text of the list takes the year first, that of the cover sheet the quarter
        // first, so the two format strings cannot be exchanged.
        auto set = [&](WORD id, const std::string& value) { SetFieldValue(head_.get(), id, value.c_str()); };
        const HWND w = run_.mainWindow;
        set(f::fbEGKopfUstId, Constant(w, k::FKonstUStIDNr));
        set(f::fbEGZeitraum, run_.period == kEuWholeYear ? FormatText(f::sEgZeitraumJahr, run_.year)
                                                         : FormatText(f::sEgZeitraumQuartal, run_.year, run_.period));
        set(f::fbEGBerichtigung, Flag(run_.corrected));
        set(f::fbEGEuroKennz, Flag(IsEuroCurrency(run_.printCurrency)));
        set(f::fbEGIdNr, Constant(w, k::FKonstSteuerNr));
        set(f::fbEGReferatNr, DeskNumber(w));
        LONG source = -1;
        // Set back to -1 after a failure, so that nothing the call may have left in the variable
        // is used as a currency.
        if (!FibuGetInfo(w, run_.year, ktutils::kInfoYearCurrency, &source)) source = -1;
        FormSetSysFields(w, run_.form, static_cast<const char*>(nullptr), source, run_.printCurrency, TRUE, -1);
        FormSetRecord(run_.form, SETFIRSTHEADER, kEuSalesHeadBlock, head_.get());
        FormSetRecord(run_.form, SETHEADER, kEuSalesHeadBlock, head_.get());
        FormSetRecord(run_.form, SETFOOTER, kEuSalesFootBlock, head_.get());
        FormSetRecord(run_.form, SETLASTFOOTER, kEuSalesFootBlock, head_.get());
        // The line record has no values yet; it is filled anew for each customer and needs no
        // second binding.
        FormSetRecord(run_.form, SETBLOCK, kEuSalesLineBlock, line_.get());
        FormPrintHeader(run_.form);
    }

    // The customer lines; whether one was printed.
    bool printBody()
    {
        // Customers give the bounds "D" and "E", the other kind "K" and "L". accept checks the
        // first letter again, so an account that begins with the upper bound's letter is not
        // reported.
        const std::string first(1, kind_), next(1, static_cast<char>(kind_ + 1));
        if (!dbOpenQuerySQL(movements_.get(), ktutils::kOpenRead, sql::kEgBewegungen, {first, next})) return false;
        std::string account;
        bool accepted = false;
        Currency amount;
        // Rows of one account must follow each other, or the account would get several lines. With
        // 100 and -20 for D1000 and then 50 for D2000, the change of account prints 80 and the end
        // of the loop prints 50.
        for (BOOL more = dbStepFirst(movements_.get()); more; more = dbStepNext(movements_.get())) {
            const std::string konto = qvx::TextField(movements_.get(), f::OpSubKonto);
            if (konto != account) {
                // Must run before accept, which overwrites the line record with the next
                // customer's data.
                if (accepted) printLine(amount);
                account = konto;
                accepted = accept(konto);
                amount = Currency();
            }
            // Rejected customers cost no lookup in the postings.
            if (accepted) amount += movementAmount();
        }
        // The last account has no change of account after it, so its sum is printed here.
        if (accepted) printLine(amount);
        FormPrintFooter(run_.form);
        return lines_ > 0;
    }

private:
    // A customer of another state with a reportable VAT number; its line
    // values are kept in the line record.
    bool accept(const std::string& konto)
    {
        // The checks run before the line record is touched; a rejected account leaves it as it
        // was.
        if (konto.empty() || konto[0] != kind_) return false;
        SetFieldValue(persons_.get(), k::PersKtoNummer, konto.c_str());
        // An account without a person record is skipped.
        if (!dbFind(persons_.get(), k::PersKtoNummer)) return false;
        if (qvx::LongField(persons_.get(), k::PersKtoLaendercode) == country_) return false;
        const std::optional<VatId> id = ReportableVatId(qvx::TextField(persons_.get(), k::PersKtoUstIdNr));
        if (!id) return false;
        ClearRecord(line_.get());
        SetFieldValue(line_.get(), f::fbEGLKZ, id->state.c_str());
        SetFieldValue(line_.get(), f::fbEGUstId, id->number.c_str());
        // These two fields are passed on as numbers, by address, unlike the texts above.
        const LONG goods = qvx::LongField(persons_.get(), k::PersKtoWerkLeist);
        const LONG triangular = qvx::LongField(persons_.get(), k::PersKtoDreieckgesch);
        SetFieldValue(line_.get(), f::fbEGWerkl, &goods);
        SetFieldValue(line_.get(), f::fbEGDreieck, &triangular);
        return true;
    }

    // The movement's share of the taxable amount: invoices add, discounts
    // (also those taken with a payment) subtract.
    Currency movementAmount()
    {
        tagWUXRECORD* m = movements_.get();
        const auto periode = detail::ValueOf<PERIODE>(m, f::OpSubPeriode);
        // Tested first because it needs no database access; a movement outside the report period
        // counts as zero.
        if (!InReportPeriod(run_.mainWindow, periode, run_.period, run_.year)) return Currency();
        const auto number = detail::ValueOf<DWORD>(m, f::OpSubBuchungsNr);
        // Period and number together form the key of the main index, so both must be set before
        // dbFind.
        SetFieldValue(postings_.get(), f::BuchPeriode, &periode);
        SetFieldValue(postings_.get(), f::BuchBuchungsNr, &number);
        if (!dbFind(postings_.get(), f::BuchMainIndex) || detail::ValueOf<LONG>(postings_.get(), f::BuchSvBuchung))
            return Currency();
        // An invoice of 1000 and a payment with a discount of 20 give 980; the paid amount itself
        // is not counted. Other kinds of movement add nothing.
        switch (detail::ValueOf<LONG>(m, f::OpSubOpArt)) {
        case kOpArtRA: return detail::MoneyOf(m, f::OpSubBetrag);
        case kOpArtZE: return -detail::MoneyOf(m, f::OpSubSkontoBetrag);
        case kOpArtSK: return -detail::MoneyOf(m, f::OpSubBetrag);
        default: return Currency();
        }
    }

    void printLine(const Currency& amount)
    {
        // A sum of zero uses up no line number, and a list with nothing but such sums counts as
        // empty. The test sees the unrounded amount, so 0.40 still gets its line.
        if (amount == Currency()) return;
        const LONG number = ++lines_;
        const Currency rounded = ReportAmount(amount, country_ == ktutils::kOesterreich);
        SetFieldValue(line_.get(), f::fbEGZeile, &number);
        SetFieldValue(line_.get(), f::fbEGSumme, &rounded.Cy());
        FormPrintBlock(run_.form, kEuSalesLineBlock);
    }

    // The run must outlive the list, which EGListen ensures by declaring it first.
    EuRun& run_;
    char kind_;
    LONG country_ = 0;
    LONG lines_ = 0;
    qvx::RecordPtr head_, line_, persons_, movements_, postings_;
};

}  // namespace

std::optional<VatId> ReportableVatId(const std::string& id)
{
    // The length check also covers the accesses below: with three characters substr(3) is valid
    // and empty.
    if (id.size() < 3 || !CapitalLetter(id[0]) || !CapitalLetter(id[1])) return std::nullopt;
    // "ATU12345678" reads as 0 from "U12345678" but as 12345678 one character later, and passes.
    // "DE0" reads as 0 both times and is rejected. A number too long for a long is capped by
    // strtol and so stays non-zero.
    if (LeadingNumber(id.substr(2)) == 0 && LeadingNumber(id.substr(3)) == 0) return std::nullopt;
    return VatId{id.substr(0, 2), id.substr(2)};
}

// The fiscal period is turned into a date first, so a fiscal year that differs from the calendar
// year is sorted by calendar: where period 1 starts in July, it belongs to quarter 3.
bool InReportPeriod(HWND mainWindow, PERIODE periode, int period, int year)
{
    const unsigned p = PeriodeGetPeriode(periode);
    tagKDATE first{};
    if (!PeriodeToDate(mainWindow, MakePeriode(p > 12 ? 12 : p, PeriodeGetJahr(periode)), &first)) return false;
    if (first.year != year) return false;
    if (period == kEuWholeYear) return true;
    // Integer division groups the months: March gives 2 / 3 + 1 = 1, April 3 / 3 + 1 = 2, December
    // 11 / 3 + 1 = 4.
    const int quarter = (first.month - 1) / 3 + 1;
    return quarter == period;
}

// Works on its own copy, so the caller's sum keeps its fraction: 12.70 becomes 12, or 13 for an
// Austrian company.
Currency ReportAmount(Currency amount, bool austrian)
{
    amount.Round(0, austrian ? 0 : 2, 1);
    return amount;
}

}  // namespace ktfibu

int EGListen(HWND mainWindow, int kind, int period, int year, int corrected, int withCover, const EuAdviser& adviser,
             int printCurrency)
{
    using namespace ktfibu;
    MouseWait();
    EuRun run{mainWindow, period, year, corrected != 0, printCurrency, adviser, nullptr};
    EuSalesList list(run, kind == 2 ? 'D' : 'K');
    qvx::RecordPtr cover(withCover ? CreateRecord(mainWindow, Instance(), kCoverRecord) : nullptr);
    MouseNormal();
    // Opening comes last because it shows the print dialog; the user is not asked when a record is
    // missing.
    if (!list.ready() || (withCover && !cover) || !run.open()) return 1;
    list.printHead();
    if (!list.printBody()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, f::sEgKeineDaten);
        // Closed without FormPrint, so the head already printed into the job is not put out.
        FormClose(run.form);
        return 0;
    }
    if (withCover) {
        int page = 0, last = 0, result = 0;
        // The page number has to be read before the cover adds its own page; the other two results
        // are not used.
        FormGetInfo(run.form, &page, &last, &result);
        run.printCover(cover.get(), page);
    }
    FormClose(run.form);
    FormPrint(run.form);
    return 1;
}

int EGDeckblatt(HWND mainWindow, int period, int year, int corrected, const EuAdviser& adviser, int printCurrency)
{
    using namespace ktfibu;
    EuRun run{mainWindow, period, year, corrected != 0, printCurrency, adviser, nullptr};
    qvx::RecordPtr cover(CreateRecord(mainWindow, Instance(), kCoverRecord));
    if (!cover || !run.open()) return 1;
    // Page count 0 leaves the page field blank, as there is no list to count.
    run.printCover(cover.get(), 0);
    FormClose(run.form);
    FormPrint(run.form);
    return 1;
}
