// The VAT pre-return's entry point and print: the header of the forms
// "Ust.-Voranmeldung" and "Voranmeldung (Info)" (blocks 1 and 2) from the
// company constants and the caller's choices, a line in the block of the
// layout plus 2, the footer in blocks 23 and 24.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/evaluation/vat_return.h"
#include "KtFibu/module_instance.h"
#include "KtUtils/context.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu {

namespace {

constexpr char kFinalForm[] = "Ust.-Voranmeldung", kCheckForm[] = "Voranmeldung (Info)";
constexpr int kVatHeadRecord = 5047, kVatLineRecord = 5048;
// kVatFirstLineBlock is an offset and not a block of its own: printLine adds it to the line's
// block, so line block 1 prints in form block 3, right after the headers.
enum { kVatFirstHeadBlock = 1, kVatHeadBlock = 2, kVatFirstLineBlock = 2, kVatFootBlock = 23, kVatLastFootBlock = 24 };
constexpr int kMonths = 12, kQuarterCode = 41, kOtherPeriodCode = 19;

// The tax-number layout of a group of federal states.
struct StateLayout {
    // Prefix and grouped digits together fill 20 columns in each of the four layouts, 8 + 12 in
    // kStandardTwo and 11 + 9 in kBerlin, so the form code starts in the same column. Keep that
    // sum when changing a layout.
    const char* prefix;
    // A length of 0 stands for no group; it is skipped without leaving a blank, as in kBerlin.
    int groups[3];
    const char* formCode;
};
constexpr StateLayout kStandardTwo{"    11  ", {2, 3, 5}, "   57   "};
constexpr StateLayout kStandardThree{"    11 ", {3, 3, 5}, "   57   "};
constexpr StateLayout kBerlin{"    11     ", {0, 3, 5}, "   57   "};
constexpr StateLayout kNorthRhine{"       ", {3, 4, 4}, " 215711 "};
constexpr LONG kBerlinState = 2, kNorthRhineState = 9;
constexpr LONG kTwoDigitStates[] = {0, 4, 5, 6, 8, 10, 14};

// States 2 and 9 have a layout of their own; a value found in no list, even one that is no state,
// gets kStandardThree.
const StateLayout& LayoutOf(LONG state)
{
    if (state == kBerlinState) return kBerlin;
    if (state == kNorthRhineState) return kNorthRhine;
    return std::find(std::begin(kTwoDigitStates), std::end(kTwoDigitStates), state) != std::end(kTwoDigitStates)
               ? kStandardTwo
               : kStandardThree;
}

std::string TextOrEmpty(const char* t) { return t ? t : ""; }

}  // namespace

// The texts must have consecutive ids from sUvaZeitraum0 on, in the order of the period index. An
// index outside the range gives "" instead of some unrelated text.
std::string VatPeriodName(int periodIndex, bool checkPrint)
{
    if (periodIndex < 0 || periodIndex > kVatCalendarYearClosing) return "";
    // Only the check print names the closing separately; the final print shows it as the plain
    // calendar year.
    if (!checkPrint && periodIndex == kVatCalendarYearClosing) periodIndex = kVatCalendarYear;
    return ktfibu::Text(f::sUvaZeitraum0 + static_cast<UINT>(periodIndex));
}

// Example: state 0, "12/345/67890", year 2024 and period index 0 give the digits 1234567890, the
// groups "12 345 67890" and the tail "2401", with the form code between groups and tail. A number
// without digits gives an empty line.
std::string GermanTaxNumberLine(LONG federalState, const std::string& taxNumber, int calendarYear, int periodIndex)
{
    std::string digits;
    for (char c : taxNumber)
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    if (digits.empty()) return "";
    const StateLayout& layout = LayoutOf(federalState);
    std::string line = layout.prefix, groups;
    std::size_t at = 0;
    for (int length : layout.groups) {
        // substr throws when its start lies past the end, which a short number would reach, so the
        // start is checked first.
        const std::string group = at < digits.size() ? digits.substr(at, static_cast<std::size_t>(length)) : "";
        // Advances by the full length even when the digits have run out, so after the loop it
        // holds the digit count of the layout (10, 11 or, for kBerlin, 8) for the comparison
        // below.
        at += static_cast<std::size_t>(length);
        if (group.empty()) continue;
        if (!groups.empty()) groups += ' ';
        groups += group;
    }
    // A number that does not fit the state's groups (typed for another
    // state) prints as it was typed: grouping it would drop digits.
    if (digits.size() != at) groups = std::string(qvx::trim(taxNumber));
    // Months 0 to 11 become 01 to 12, quarters count up from 41, so the third is 43, and the
    // remaining indexes get 19.
    const int code = periodIndex >= 0 && periodIndex < kMonths ? periodIndex + 1
                     : periodIndex >= kVatQuarterFirst && periodIndex < kVatCalendarYear
                         ? kQuarterCode + periodIndex - kVatQuarterFirst
                         : kOtherPeriodCode;
    char tail[8];
    std::snprintf(tail, sizeof tail, "%02d%02d", calendarYear % 100, code);
    return line + groups + layout.formCode + tail;
}

namespace {

// The choices of a call.
struct VatCall {
    HWND mainWindow = nullptr;
    bool checkPrint = false;
    PERIODE from = 0, to = 0;
    bool withCarryForward = false;
    // The order is fixed: two address lines, street, place, telephone, telefax. VoranmeldungsListe
    // fills the array and fillHead reads it by index.
    std::string adviser[6];
    bool corrected = false, offsetRefund = false, revokeDirectDebit = false;
    int calendarYear = 0, periodIndex = 0, printCurrency = 0;
};

// The print side of a run: the form job and its records.
class VatReturnPrint {
public:
    // Keeps references to call and run, so both must outlive the object. A record or form job that
    // could not be created shows up in ready() only, which has to be asked before print().
    VatReturnPrint(const VatCall& call, CVoranmeldung& run) : call_(call), run_(run)
    {
        const HWND w = call.mainWindow;
        country_ = KtGetLand(w);
        head_.reset(CreateRecord(w, Instance(), kVatHeadRecord));
        line_.reset(CreateRecord(w, Instance(), kVatLineRecord));
        LONG currency = 0;
        if (FibuGetInfo(w, static_cast<LONG>(PeriodeGetJahr(call.from)), ktutils::kInfoYearCurrency, &currency))
            ledgerCurrency_ = static_cast<int>(currency);
        form_ = FormInit(w, ktfibu::Text(f::sUvaAuftrag).c_str());
    }

    ~VatReturnPrint()
    {
        // The destructor body runs before the members are released, so the form job ends while the
        // records bound to it still exist.
        if (form_) FormExit(form_);
    }

    bool ready() const { return head_ && line_ && form_; }

    // The line values and the print; false when the user cancelled.
    bool print()
    {
        // The values are computed before the form is opened, so a cancelled computation never
        // brings up the print dialog.
        std::vector<VatLineValues> values;
        {
            // The inner scope takes the progress window down before open() shows the print dialog.
            ProgressWindow progress(call_.mainWindow,
                                    ktfibu::Text(call_.checkPrint ? f::sUvaVergleichswerte : f::sUvaSchreibe),
                                    static_cast<long>(run_.Lines().size()));
            auto step = [](void* p, long n) { return static_cast<ProgressWindow*>(p)->step(n); };
            const VatPrintChoices choices{call_.checkPrint, country_, ledgerCurrency_, call_.printCurrency,
                                          IsEuroCurrency(call_.printCurrency)};
            // This also changes the run's lines, whose turnover is scaled and rounded in place, so
            // it may run only once on gathered lines.
            if (!ComputeVatLineValues(run_.Lines(), choices, &values, step, &progress)) return false;
        }
        if (!open()) return false;
        // values holds one entry for each line, page breaks included, so one index serves both.
        for (std::size_t i = 0; i < values.size(); ++i) printLine(run_.Lines()[i], values[i]);
        FormPrintFooter(form_);
        FormClose(form_);
        FormPrint(form_);
        return true;
    }

private:
    // A failure becomes null, and fillHead then leaves the company and tax-office fields blank.
    tagWUXRECORD* constants() const
    {
        tagWUXRECORD* record = nullptr;
        return KtGetFKonst(call_.mainWindow, &record, FALSE) ? record : nullptr;
    }

    void setText(WORD id, const std::string& value) { SetFieldValue(head_.get(), id, value.c_str()); }
    void setLong(WORD id, LONG value) { SetFieldValue(head_.get(), id, &value); }

    bool open()
    {
        if (!FormOpen(form_, kFormLibrary, call_.checkPrint ? kCheckForm : kFinalForm, kShowPrintDialog)) return false;
        std::string title = ktfibu::Text(country_ == ktutils::kSchweiz ? f::sUvaTitelSchweiz : f::sUvaTitel);
        if (call_.checkPrint) title += " " + ktfibu::Text(f::sUvaInfodruck);
        const bool swiss = country_ == ktutils::kSchweiz;
        FormSetSysFields(call_.mainWindow, form_, title.c_str(), swiss ? -1 : ledgerCurrency_,
                         swiss ? -1 : call_.printCurrency, TRUE, -1);
        // All four bands share head_, so one fill serves headers and footers. fillHead must come
        // before FormPrintHeader, which needs the values in the record.
        FormSetRecord(form_, SETFIRSTHEADER, kVatFirstHeadBlock, head_.get());
        FormSetRecord(form_, SETHEADER, kVatHeadBlock, head_.get());
        FormSetRecord(form_, SETFOOTER, kVatFootBlock, head_.get());
        FormSetRecord(form_, SETLASTFOOTER, kVatLastFootBlock, head_.get());
        fillHead();
        FormPrintHeader(form_);
        return true;
    }

    void fillHead()
    {
        ClearRecord(head_.get());
        if (tagWUXRECORD* c = constants()) {
            const std::pair<WORD, WORD> copies[] = {
                {f::fbUstFAnschrift, k::FKonstFinanzAnschrift}, {f::fbUstFStrasse, k::FKonstFinanzStrasse},
                {f::fbUstFPlz, k::FKonstFinanzPlz},             {f::fbUstFOrt, k::FKonstFinanzOrt},
                {f::fbUstFTelefon, k::FKonstFinanzTelefon},     {f::fbUstFTelefax, k::FKonstFinanzTelefax},
                {f::fbUstName1, k::FKonstName1},                {f::fbUstName2, k::FKonstName2},
                {f::fbUstStrasse, k::FKonstStrasse},            {f::fbUstPlz, k::FKonstLandPlz},
                {f::fbUstOrt, k::FKonstOrt},                    {f::fbUstTelefon, k::FKonstTelefon},
                {f::fbUstTelefax, k::FKonstTelefax}};
            for (const auto& [to, from] : copies) setText(to, qvx::TextField(c, from));
            const std::string taxNumber = qvx::TextField(c, k::FKonstSteuerNr);
            if (country_ == ktutils::kDeutschland) {
                const LONG state = qvx::LongField(c, k::FKonstBundeslandD);
                setText(f::fbUstIdNr, GermanTaxNumberLine(state, taxNumber, call_.calendarYear, call_.periodIndex));
                // The state's number is added to the first id, so the state names must be numbered
                // consecutively.
                setText(f::fbUstBundesland, ktfibu::Text(f::sUvaBundesland0 + static_cast<UINT>(state)));
            } else {
                setText(f::fbUstIdNr, taxNumber);
                const LONG desk = qvx::LongField(c, k::FKonstReferatNr);
                // Pads to two digits: 7 prints as "07", 12 stays "12".
                setText(f::fbUstReferatNr, (desk < 10 ? "0" : "") + std::to_string(desk));
            }
        }
        const WORD adviser[] = {f::fbUstSAnschrift, f::fbUstSAnschrift2, f::fbUstSStrasse,
                                f::fbUstSOrt,       f::fbUstSTelefon,    f::fbUstSTelefax};
        for (int i = 0; i < 6; ++i) setText(adviser[i], call_.adviser[i]);
        // This year comes from the run, while the texts below use the calendar year given by the
        // caller.
        setLong(f::fbUstJahr, run_.Year());
        setLong(f::fbUstMonat, call_.periodIndex);
        const std::string period = VatPeriodName(call_.periodIndex, call_.checkPrint);
        // Austria has one field for a month and another for a longer period, and gets no year in
        // either. Elsewhere a single field takes the period name followed by the year.
        if (country_ == ktutils::kOesterreich) {
            setText(call_.periodIndex < kMonths ? f::fbUstMonat2 : f::fbUstZeitraum, period);
        } else {
            setText(f::fbUstZeitraum, period + " " + std::to_string(call_.calendarYear));
        }
        char form[64];
        std::snprintf(form, sizeof form, "%s %04d",
                      ktfibu::Text(country_ == ktutils::kSchweiz ? f::sUvaTitelSchweiz : f::sUvaTitel).c_str(),
                      call_.calendarYear);
        setText(f::fbUstForm, form);
        // These fields are written only for a yes; for a no they stay as ClearRecord left them.
        if (call_.corrected) setLong(f::fbUstBericht, 1);
        if (call_.offsetRefund) setLong(f::fbUstVerrechnung, 1);
        if (call_.revokeDirectDebit) setLong(f::fbUstEinzug, 1);
        if (IsEuroCurrency(call_.printCurrency)) setText(f::fbUstEuroKennz, ktfibu::Text(f::sEgEins));
    }

    void printLine(const VoranmeldungsZeile& z, const VatLineValues& v)
    {
        if (v.pageBreak) {
            if (!call_.checkPrint) FormPrintFormFeed(form_);
            return;
        }
        // A line without a block is not printed, but its amounts have already gone into the sums.
        if (!v.block) return;
        tagWUXRECORD* r = line_.get();
        // The record is reused for each line; without clearing it, a line that has no tax or
        // difference would print the values of an earlier one.
        ClearRecord(r);
        SetFieldValue(r, f::fbUstZeile, &z.zeile);
        SetFieldValue(r, f::fbUstText, z.text.c_str());
        SetFieldValue(r, f::fbUstUmPosition, z.nr.c_str());
        SetFieldValue(r, f::fbUstStPosition, z.stNr.c_str());
        SetFieldValue(r, f::fbUstUmsatz, v.turnoverText.c_str());
        if (v.hasTax) SetFieldValue(r, f::fbUstSteuer, &v.tax.Cy());
        if (v.hasTaxRounded) SetFieldValue(r, f::fbUstSteuerGerundet, &v.taxRounded.Cy());
        SetFieldValue(r, f::fbUstKtoSteuer, &v.accountTax.Cy());
        if (v.hasDifference) SetFieldValue(r, f::fbUstDiff, &v.difference.Cy());
        const int block = static_cast<int>(v.block) + kVatFirstLineBlock;
        FormSetRecord(form_, SETBLOCK, block, r);
        FormPrintBlock(form_, block);
    }

    const VatCall& call_;
    CVoranmeldung& run_;
    LONG country_ = ktutils::kDeutschland;
    int ledgerCurrency_ = 0;
    qvx::RecordPtr head_, line_;
    HFORM form_ = nullptr;
};

// The steps build on each other: range, opening, layout, gathering, print. print is declared after
// run and so is destroyed first, as its reference to run requires. The result is 1 only when the
// print went through; an empty layout, a cancel or a failure gives 0.
int PrintVatReturn(const VatCall& call)
{
    CVoranmeldung run(call.mainWindow);
    run.SetRange(call.from, call.to, call.withCarryForward, call.checkPrint);
    VatReturnPrint print(call, run);
    if (!run.Open() || !print.ready()) return 0;
    if (!run.LoadLayout()) return 0;
    if (run.Lines().empty()) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, call.mainWindow, f::sUvaKeinAufbau);
        return 0;
    }
    if (!run.Gather()) return 0;
    return print.print() ? 1 : 0;
}

}  // namespace

}  // namespace ktfibu

// Turns the plain arguments into a VatCall that lives until the print is done. Non-zero counts as
// yes, a null text as empty, and the result is that of PrintVatReturn.
int VoranmeldungsListe(HWND mainWindow, int checkPrint, PERIODE from, PERIODE to, int withCarryForward,
                       const char* adviser1, const char* adviser2, const char* street, const char* place,
                       const char* telephone, const char* telefax, int corrected, int offsetRefund,
                       int revokeDirectDebit, int calendarYear, int periodIndex, int printCurrency)
{
    using namespace ktfibu;
    VatCall call;
    call.mainWindow = mainWindow;
    call.checkPrint = checkPrint != 0;
    call.from = from;
    call.to = to;
    call.withCarryForward = withCarryForward != 0;
    const char* texts[] = {adviser1, adviser2, street, place, telephone, telefax};
    for (int i = 0; i < 6; ++i) call.adviser[i] = TextOrEmpty(texts[i]);
    call.corrected = corrected != 0;
    call.offsetRefund = offsetRefund != 0;
    call.revokeDirectDebit = revokeDirectDebit != 0;
    call.calendarYear = calendarYear;
    call.periodIndex = periodIndex;
    call.printCurrency = printCurrency;
    return PrintVatReturn(call);
}
