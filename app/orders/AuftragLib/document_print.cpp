// The print run of a document: opening the form for the document's kind,
// the header with the addresses, the form events (program fields, new
// pages, the summary in the last footer) and closing. A print only reads
// the stored document: what the header takes over for the print (a
// different invoice recipient's address and terms, a foreign city in
// capitals) goes into the print's records and the caller's record only.
#include "AuftragLib/document_print.h"

#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/document_print_p.h"
#include "AuftragLib/module_instance.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf2/doc_calc.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "db/text.h"
#include "forms/print_options.h"
#include "forms/printer.h"
#include "forms/qvxform.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib::print_run {

// The flag is a function-local static, so it belongs to the whole module and not to one print run:
// ABFPrintDocOpen sets it back to true, and whoever clears it through the reference suppresses the
// carry-over lines until the next open.
bool& CarryOverAllowed()
{
    static bool allowed = true;
    return allowed;
}

// There are just two currency indexes to switch between here: 0 gives 1, and every other value
// gives 0.
int OtherCurrency(const ABFPrintDocState& s) { return s.printCurrency == 0 ? 1 : 0; }

// Converts a copy, so the caller's amount keeps its own currency; with equal indexes no conversion
// runs and no rounding can creep in. The code buffer starts empty, so a code that is not filled in
// leaves the bare amount followed by a blank.
std::string CurrencyText(const Currency& amount, int from, int to)
{
    Currency value = amount;
    if (from != to) value.DoConvert(from, to);
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(to, code);
    return value.ToStr(2, 1) + " " + code;
}

// Position printing only marks a page break; it is carried out here, before something further is
// printed. If the form has begun a new page by itself in the meantime, PrintEvent has cleared the
// mark, and no blank page results. The mark is dropped before the feed, so a failed feed is
// reported once and not repeated.
bool CarryOutPageBreak(ABFPrintDocState& s)
{
    if (!s.pageBreakPending) return true;
    s.pageBreakPending = false;
    return FormPrintFormFeed(s.form) != 0;
}

}  // namespace auftraglib::print_run

using namespace auftraglib::print_run;

// Also runs for a half-built state when ABFPrintDocOpen fails, hence the null checks. The body
// runs before the record members are destroyed, so the form is gone before the records bound to
// its blocks. Document, positions, person accounts and key descriptions are the caller's and are
// left alone.
ABFPrintDocState::~ABFPrintDocState()
{
    if (form) FormExit(form);
    if (calc) DocCalc_Delete(calc);
}

// A slot that the current form does not have counts as printed, so callers can chain blocks
// without asking first which form is open. False therefore means that an existing block failed to
// print.
bool ABFPrintDocState::print(Slot slot) { return !has(slot) || FormPrintBlock(form, block(slot)) != 0; }

// An option counts as set when its field is not null; the value itself is not looked at. Without
// the constants record every option is off.
bool ABFPrintDocState::optionSet(WORD field) const { return constants && !FieldValueIsNull(constants, field); }

namespace docprint_head {

namespace kind = ktabf2::doc_kind;

// The block tables of the four forms (slots in the order of Slot).
const BlockTable kMaterialList{"Material-Liste", {1, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0}};
// Has one block more than the material list, number 4 in the sixteenth place, so the last two
// blocks move from 4 and 5 to 5 and 6.
const BlockTable kTimeList{"Zeitvorgabe-Liste", {1, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 4, 0, 0, 0,
                                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0}};
// Three slots share block 5 here, so a record bound to one of them is bound to the same block as
// the others.
const BlockTable kDownPayment{"Akontoforderung", {1, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 0, 5, 4, 0, 0, 0, 0, 0}};
// The block numbers do not rise with the slots: the third to seventh slots, for instance, use
// blocks 5, 6, 7, 4 and 3. The entries count by position alone, so a slot inserted into Slot needs
// an entry at the same place in all four tables, or every later slot prints the wrong block.
const BlockTable kDocument{"ABF Vorgang", {1,  2,  5,  6,  7,  4,  3,  8,  9,  10, 11, 12, 13, 14, 15, 16, 19, 20, 17,
                                          18, 21, 23, 25, 24, 26, 27, 30, 31, 33, 34, 35, 36, 37, 38, 28, 29, 32, 22}};

constexpr char kFormFile[] = "auftraglib.frf";
// Longest fax number and recipient handed to the form, in characters; SetFaxAttributes cuts off
// the rest.
constexpr int kFaxTextSize = 24;
constexpr LONG kMailPrintRow = 5;  // PersKommTyp "MailDruck"

// Program fields of the forms.
enum : int {
    // These values are compared with the field number that the form passes in its value event, so
    // they must agree with the numbers used in the form file. After a renumbering on one side
    // only, ProgramField no longer recognises the field or fills it with another text.
    kFieldPriceUnit = 10,
    kFieldShipping = 100,
    kFieldLetterhead = 101,
    kFieldAdvertising = 102,
    kFieldCompanyVatLabel = 103,
    kFieldCustomerVatLabel = 104,
    kFieldEmpty = 105,
    kFieldFirstTaxRate = 107,
    kFieldLongText = 108,
    kFieldCountry = 109,
    kFieldProjectName = 110,
    kFieldProjectText = 111,
};

constexpr LONG kShippingKind = 8;  // code table of the shipping methods

using auftraglib::FormVariantName;
using auftraglib::KindName;

// The block table of the form for the run's kind; the footers carry the
// transfer form where the company prints one with invoices.
void ChooseTable(ABFPrintDocState& s)
{
    // A list prints as a delivery note whatever the document's kind is. As a result it takes the
    // delivery address, gets no franking and never looks for a different invoice recipient. This
    // has to happen before the transfer-form test below, which asks for the print kind.
    if (s.listMode) {
        s.table = s.listKind ? kTimeList : kMaterialList;
        s.printKind = kind::kLieferschein;
    } else {
        s.table = s.printKind == kind::kAkontoforderung ? kDownPayment : kDocument;
    }
    if (auftraglib::PrintsTransferForm(s.window, s.printKind, s.constants)) {
        // The transfer blocks are put in place of the plain footers, so the rest of the run keeps
        // using the plain slots. Only the state's copy of the table changes; the assignment above
        // restores the plain footers when the kind changes. A footer without a transfer
        // counterpart stays as it is.
        const std::pair<Slot, Slot> replaced[] = {{kSpareFooter, kSpareFooterTransfer},
                                                  {kFooter, kFooterTransfer},
                                                  {kLastFooter, kLastFooterTransfer}};
        for (auto [plain, transfer] : replaced)
            if (s.has(transfer)) s.table.blocks[plain] = s.block(transfer);
    }
}

void SetFaxAttributes(ABFPrintDocState& s)
{
    const std::string fax = qvx::TextField(s.document, k::ABFDocTelefax).substr(0, kFaxTextSize);
    const std::string recipient = qvx::TextField(s.document, k::ABFDocKundenNr).substr(0, kFaxTextSize);
    FormSetFaxAttributes(s.form, fax.c_str(), recipient.c_str());
}

// Per metal, the current rate less the rate of the offer.
void ComputeMetalDifferences(ABFPrintDocState& s)
{
    // One entry for each of the four metals. With a current rate of 512.30 and an offered rate of
    // 498.00 the difference is 14.30; it is negative when the rate has fallen since the offer.
    for (int m = 0; m < 4; ++m) {
        tagCY now{}, offered{};
        GetVectorFieldValue(s.document, k::ABFDocNEKurs, m, &now);
        GetVectorFieldValue(s.document, k::ABFDocNEAngKurs, m, &offered);
        s.metalDifferences[size_t(m)] = Currency(now) - Currency(offered);
    }
}

// The records of the position blocks; withMetalRates binds the metal-rate
// record too, withArticle the article blocks.
void BindBlocks(ABFPrintDocState& s, bool withMetalRates, bool withArticle)
{
    // Slots missing from the form and records that were not created are passed over silently, so
    // the calls below need no checks of their own.
    const auto bind = [&](Slot slot, tagWUXRECORD* record) {
        if (s.has(slot) && record) FormSetRecord(s.form, SETBLOCK, s.block(slot), record);
    };
    // The down payment form has no position rows: its article block prints straight from the
    // document record, and none of the other records is bound.
    if (std::string_view(s.table.form) == kDownPayment.form) {
        bind(kArticle, s.document);
        return;
    }
    // All position blocks share one record, so it has to be filled for a position before any of
    // its blocks is printed. With withArticle false the article and base price blocks stay
    // unbound, while the alternative, parts list, surcharge and text blocks are still bound.
    for (Slot slot : {kArticle, kArticleBasePrice, kAlternative, kBomHeading, kBomComponent, kSurcharge, kText})
        if (withArticle || (slot != kArticle && slot != kArticleBasePrice)) bind(slot, s.positionPrint.get());
    bind(kMetalWeight, s.metalWeight.get());
    bind(kMaterialLabour, s.materialLabour.get());
    // The metal-rate record exists only when the document has the metal difference option set, see
    // CreateRecords. The differences are computed at this point, so they reflect the rates in the
    // document record at the time the form is opened.
    if (withMetalRates && s.metalRate && s.has(kMetalRate)) {
        ComputeMetalDifferences(s);
        bind(kMetalRate, s.metalRate.get());
    }
    bind(kSubtotalDiscount, s.subtotal.get());
    bind(kSubtotal, s.subtotal.get());
}

// Final and non-final runs with a dialog differ in one bit, 0x27 against 0x2F; without a dialog
// the base is 0x20, the value ABFPrintDocChangeKind also uses to reopen the form. The two
// restrictions are then added independently of the dialog.
DWORD OpenFlags(bool withDialog, bool nonFinal, bool toFileAllowed, bool dialogOption)
{
    DWORD flags = withDialog ? (nonFinal ? 0x2F : 0x27) : 0x20;
    if (!toFileAllowed) flags |= FORMOPEN_NOPRINTFILE;
    if (dialogOption) flags |= FORMOPEN_WORDALLOWED;
    return flags;
}

// "Rechnung-R000001-D000001": the job's document number for the archive,
// without the asterisks of a number not given yet.
std::string DocNumberAttribute(const ABFPrintDocState& s)
{
    // Uses the kind stored in the document, not the print kind, so a document printed as another
    // kind keeps its archive number. Asterisks are removed from the whole text but the hyphens
    // stay: a number of asterisks only gives "Rechnung--D000001".
    std::string text = FormVariantName(qvx::LongField(s.document, k::ABFDocVisType)) + "-" +
                       qvx::TextField(s.document, k::ABFDocErfNr) + "-" +
                       qvx::TextField(s.document, k::ABFDocKundenNr);
    std::erase(text, '*');
    return text;
}

bool OpenForm(ABFPrintDocState& s, const char* title, bool withDialog, bool toFileAllowed, bool dialogOption,
              LONG altKind)
{
    // Must come first: it selects the form name used below and, for a list, replaces the print
    // kind from which the kind name is built.
    ChooseTable(s);
    s.taxFreeKey = qvx::LongField(s.constants, k::FKAbfStFrei);
    const DWORD flags = OpenFlags(withDialog, s.nonFinal, toFileAllowed, dialogOption);
    // The form goes into the state at once, so that the destructor releases it if one of the
    // following steps fails.
    s.form = FormInit(s.window, title ? title : "");
    if (!s.form) return false;
    SetAttribute(s.form, "NL:DocNumber", DocNumberAttribute(s).c_str());
    // Two names go to the form: the kind actually printed and the variant to start with. They
    // differ only for an alternative variant, where the layout comes from altKind while the kind
    // name stays that of the document. A list uses its form name for both.
    const std::string kindName = s.listMode ? s.table.form : FormVariantName(s.printKind);
    const std::string variant = s.listMode ? s.table.form : s.altVariant ? FormVariantName(altKind) : kindName;
    // The kind's variant unless the print options keep another.
    FormSetVariant(s.form, s.form->GlobVariant, FALSE, variant.c_str());
    if (!FormOpenExExEx(s.form, kFormFile, s.table.form, flags, 0, variant.c_str(), kindName.c_str())) return false;
    SetFaxAttributes(s);
    BindBlocks(s, true, true);
    return true;
}

// Mail address, subject and text of the job: the recipient's "MailDruck"
// row and the company's mail text with its placeholders (of any length).
void SetMailAttributes(ABFPrintDocState& s)
{
    const std::string account = auftraglib::docfields::InvoiceAccount(s.document);
    std::string contact;
    qvx::RecordPtr comm(dbCreateOpenRecord(s.window, nullptr, "*sperskom", auftraglib::docfields::kOpenRead));
    if (comm) {
        SetFieldValue(comm.get(), k::PersKommNummer, account.c_str());
        qvx::SetLongField(comm.get(), k::PersKommTyp, kMailPrintRow);
        // Looks up the row by account and type together. Without one, no recipient is set and the
        // contact placeholder expands to nothing, but subject and text are still set.
        if (dbFind(comm.get(), k::PersKommMailKey)) {
            SetAttribute(s.form, "EMAIL:To", qvx::TextField(comm.get(), k::PersKommNr).c_str());
            contact = qvx::TextField(comm.get(), k::PersKommAnsprech);
        }
    }
    const LONG visType = qvx::LongField(s.document, k::ABFDocVisType);
    const std::string number = qvx::TextField(s.document, k::ABFDocErfNr);
    const std::string date = ktfibu::dunning::DateText(qvx::FieldValue<tagKDATE>(s.document, k::ABFDocDatum));
    SetAttribute(s.form, "EMAIL:Subject",
                 ktutils::FormatText(auftraglib::Instance(), t::sMailBetreff, KindName(visType).c_str(), number.c_str(),
                                     date.c_str())
                     .c_str());
    // The subject is already set here; without a company record or a mail text the job just goes
    // out without a text of its own.
    tagWUXRECORD* company = nullptr;
    if (!KtGetFKonst(s.window, &company, FALSE) || !company) return;
    const std::string text = qvx::TextField(company, k::FKonstAMailText);
    if (text.empty()) return;
    const std::string expanded = ktfibu::dunning::ExpandPlaceholders(
        text, {{'A', contact}, {'D', date}, {'V', KindName(visType)}, {'N', number}, {'P', account}});
    SetAttribute(s.form, "EMAIL:Text", expanded.c_str());
}

// Creates everything first and checks once at the end. A failed creation leaves a null pointer in
// the state, which the caller frees as a whole, so nothing needs undoing here. A new record has to
// be added to the final check as well, since the print code uses the records without testing them.
bool CreateRecords(ABFPrintDocState& s)
{
    HWND w = s.window;
    HINSTANCE inst = auftraglib::Instance();
    s.countries.reset(dbCreateOpenRecord(w, nullptr, "sLand", auftraglib::docfields::kOpenRead));
    s.firstHeader.reset(CreateRecord(w, inst, kFirstHeaderRecord));
    s.page.reset(CreateRecord(w, inst, kPageRecord));
    s.metalWeight.reset(CreateRecord(w, inst, kMetalWeightRecord));
    s.materialLabour.reset(CreateRecord(w, inst, kMaterialLabourRecord));
    s.subtotal.reset(CreateRecord(w, inst, kSubtotalRecord));
    s.materialLabourSum.reset(CreateRecord(w, inst, kMaterialLabourRecord));
    s.projects.reset(dbCreateOpenRecord(w, nullptr, "*ABFProj", auftraglib::docfields::kOpenRead));
    s.textBlocks.reset(dbCreateOpenRecord(w, nullptr, "*Tbs", auftraglib::docfields::kOpenRead));
    s.positionPrint.reset(CreateRecord(w, inst, kPositionRecord));
    // Stays null without the option; the check at the end accepts that only in this case.
    if (s.metalDifference) s.metalRate.reset(CreateRecord(w, inst, kMetalRateRecord));
    s.totals.reset(CreateRecord(w, inst, kTotalsRecord));
    s.otherCurrency.reset(CreateRecord(w, inst, kOtherCurrencyRecord));
    s.endDiscount.reset(CreateRecord(w, inst, kEndDiscountRecord));
    s.taxLine.reset(CreateRecord(w, inst, kTaxLineRecord));
    s.terms.reset(CreateRecord(w, inst, kTermsRecord));
    s.deduction.reset(CreateRecord(w, inst, kDeductionRecord));
    s.deductionTaxLine.reset(CreateRecord(w, inst, kTaxLineRecord));
    s.ownSummary.reset(CreateDuplicateRecord(s.document));
    s.earlier.reset(dbCreateOpenRecord(w, nullptr, "*ABFDok", auftraglib::docfields::kOpenRead));
    s.instalmentLine.reset(CreateRecord(w, inst, kInstalmentRecord));
    // The plan record is needed just for this reading and is closed at the end of the block; the
    // run works from the instalments kept in the state. Failing to open it fails the whole print,
    // so that no document goes out without its instalments.
    if (!FieldValueIsNull(s.document, k::ABFDocTeilzahlung)) {
        qvx::RecordPtr plan(dbCreateOpenRecord(w, nullptr, "*ABFTZ", auftraglib::docfields::kOpenRead));
        if (!plan) return false;
        s.instalments = auftraglib::ReadInstalments(plan.get(), qvx::LongField(s.document, k::ABFDocId));
    }
    return s.instalmentLine && s.totals && s.otherCurrency && s.endDiscount && s.taxLine && s.terms &&
           s.deduction && s.deductionTaxLine && s.ownSummary && s.earlier && s.countries && s.firstHeader && s.page &&
           s.metalWeight && s.materialLabour && s.subtotal && s.materialLabourSum && s.projects && s.textBlocks &&
           s.positionPrint && (!s.metalDifference || s.metalRate) && KtGetFKAbf(s.window, &s.constants, FALSE) &&
           s.constants;
}

std::string UpperText(const std::string& text) { return qvx::textToUpper(text); }

// The price unit of the position as a number without trailing zeros.
std::string PriceUnitText(const ABFPrintDocState& s)
{
    // Without a positions record the unit 0 is passed on.
    return ktabf::PriceUnitPrintText(s.window, s.positions ? qvx::LongField(s.positions, k::ABFPosPreisEinheit) : 0);
}

std::string TextBlock(ABFPrintDocState& s, WORD nameField)
{
    // The constants hold only the name of the text block; the text itself is looked up in the text
    // table. No name and an unknown name both give an empty text, so the form field stays blank.
    const std::string name = qvx::TextField(s.constants, nameField);
    if (name.empty()) return "";
    SetFieldValue(s.textBlocks.get(), k::TbsName, name.c_str());
    return dbFind(s.textBlocks.get(), k::TbsName) ? qvx::TextField(s.textBlocks.get(), k::TbsText) : "";
}

std::string VatLabel(ABFPrintDocState& s, bool present)
{
    // The wording depends on the company's own country, for the customer's number too. Without a
    // number there is no label either, so the form shows no label with nothing behind it.
    if (!present) return "";
    return auftraglib::Text(KtGetLand(s.window) == 41 ? t::sMwStNrLabel : t::sUStIdNrLabel);
}

// The code table holds several kinds of codes, so the search needs the kind and the number
// together. Without the code table or a matching row the field prints empty.
std::string ShippingText(ABFPrintDocState& s)
{
    if (!s.keys) return "";
    qvx::SetLongField(s.keys, k::SchlbezTyp, kShippingKind);
    qvx::SetLongField(s.keys, k::SchlbezNr, qvx::LongField(s.document, k::ABFDocVersand));
    return dbFind(s.keys, k::SchlbezTypNr) ? qvx::TextField(s.keys, k::SchlbezBez) : "";
}

std::string CountryText(ABFPrintDocState& s)
{
    // An address in the company's own country prints no country line; any other prints the
    // country's name in capitals, or nothing when its code is not in the table.
    const LONG country = qvx::LongField(s.document, k::ABFDocLaenderCode);
    if (country == KtGetLand(s.window)) return "";
    qvx::SetLongField(s.countries.get(), k::LandCode, country);
    return dbFind(s.countries.get(), k::LandCode) ? UpperText(qvx::TextField(s.countries.get(), k::LandLand)) : "";
}

// The text of a program field; false for a field the run does not know.
bool ProgramField(ABFPrintDocState& s, int field, std::string& text)
{
    // True with an empty text means a known field that is to print blank; false hands the field
    // back to the form as unanswered, see PrintEvent.
    switch (field) {
    case kFieldPriceUnit: text = PriceUnitText(s); return true;
    case kFieldShipping: text = ShippingText(s); return true;
    case kFieldLetterhead: text = TextBlock(s, k::FKAbfFormKopf); return true;
    case kFieldAdvertising: text = TextBlock(s, k::FKAbfWerbung); return true;
    case kFieldCompanyVatLabel: {
        tagWUXRECORD* company = nullptr;
        const bool has = KtGetFKonst(s.window, &company, FALSE) && company &&
                         !qvx::TextField(company, k::FKonstUStIDNr).empty();
        text = VatLabel(s, has);
        return true;
    }
    case kFieldCustomerVatLabel:
        text = VatLabel(s, !qvx::TextField(s.document, k::ABFDocUstIdNr).empty());
        return true;
    case kFieldEmpty: text.clear(); return true;
    case kFieldFirstTaxRate: {
        tagCY rate{};
        GetVectorFieldValue(s.document, k::ABFDocSteuerSatz, 0, &rate);
        text = Currency(rate).ToStr(2, 0);
        return true;
    }
    case kFieldLongText:
        // A position without a long text shows its article number instead. Without a positions
        // record, as there may be no rows to print from, the field is reported as unknown.
        if (!s.positions) return false;
        text = qvx::TextField(s.positions, k::ABFPosLangText);
        if (text.empty()) text = qvx::TextField(s.positions, k::ABFPosArtNr);
        return true;
    case kFieldCountry: text = CountryText(s); return true;
    case kFieldProjectName: text = qvx::TextField(s.projects.get(), k::ABFProjName); return true;
    case kFieldProjectText: text = qvx::TextField(s.projects.get(), k::ABFProjText); return true;
    default: return false;
    }
}

int PrintEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    auto& s = *static_cast<ABFPrintDocState*>(user);
    switch (event) {
    case FORMEVENT_VALUE: {
        if (!p) return 0;
        // The caller's own procedure is asked first and can override every built-in field; only
        // when it returns 0 does ProgramField get its turn.
        if (s.fieldProc && s.fieldProc(event, p, s.fieldProcData)) return 1;
        std::string text;
        if (!ProgramField(s, p->iField, text)) return 0;
        // StringSet may return another handle than it was given, so the result has to go back into
        // the event parameters.
        p->hValue = StringSet(p->hValue, text.c_str());
        return 1;
    }
    case FORMEVENT_PAGEEND:
        // The summary is printed from within the page end of the last footer. The mark is cleared
        // beforehand, so a page end raised while the summary prints does not start it a second
        // time.
        if (p && s.summaryPending && s.has(kLastFooter) && p->iBlock == s.block(kLastFooter)) {
            s.summaryPending = false;
            PrintSummary(s);
        }
        return 1;
    // The page has changed, so a break still waiting is settled; leaving the mark would make
    // CarryOutPageBreak feed another page.
    case FORMEVENT_NEWPAGE:
        s.pageStarted = true;
        s.pageBreakPending = false;
        return 1;
    case FORMEVENT_AFTERHEADER: {
        // There is nothing to carry over until a position has been printed, which keeps the line
        // off the first page. Once a subtotal has been printed and its sum is filled, the subtotal
        // line is used; otherwise the running total, and no line at all if that is null too.
        if (!s.positionPrinted || !CarryOverAllowed()) return 1;
        if (s.subtotalPrinted && !FieldValueIsNull(s.page.get(), t::DZSZwSum))
            s.print(kCarryOverSubtotal);
        else if (!FieldValueIsNull(s.page.get(), t::DZSGesSum))
            s.print(kCarryOver);
        return 1;
    }
    default: return 1;
    }
}

// Both header records: company, kind of print and document.
void FillHeaderRecords(ABFPrintDocState& s)
{
    tagWUXRECORD* company = nullptr;
    const bool hasCompany = KtGetFKonst(s.window, &company, FALSE) && company;
    // 0 for a final print, 1 for a non-final one and 2 for a non-final copy; the copy flag has no
    // effect on a final print.
    const LONG info = !s.nonFinal ? 0 : s.copy ? 2 : 1;
    for (tagWUXRECORD* r : {s.firstHeader.get(), s.page.get()}) {
        // The order matters: the document is copied over the company, so its values win in fields
        // both have, and the print kind is set last because the document brings its stored kind
        // along.
        if (hasCompany) CopyRecordFields(r, company);
        CopyRecordFields(r, s.document);
        qvx::SetLongField(r, t::eInfo, info);
        qvx::SetLongField(r, k::ABFDocVisType, s.printKind);
    }
    auftraglib::FillUeberweisung(s.window, s.document, s.page.get());
}

void SetSystemFields(ABFPrintDocState& s)
{
    FormSetSysFields(s.window, s.form, static_cast<const char*>(nullptr), int(s.documentCurrency),
                     int(s.printCurrency), TRUE, -1);
}

bool RecipientKind(LONG printKind)
{
    switch (printKind) {
    case kind::kRechnung:
    case kind::kGutschrift:
    case kind::kRechnungLief:
    case kind::kStornorechnung:
    case kind::kProformarechnung:
    case kind::kSammelrechnung:
    case kind::kSchlussrechnung:
    case kind::kAkontoforderung: return true;
    default: return false;
    }
}

// A different invoice recipient: its address in both header records, its
// currency for the print and its payment terms in the caller's record (the
// stored document is not touched: a final print stores the document). The
// country of the address printed.
LONG TakeInvoiceRecipient(ABFPrintDocState& s)
{
    const LONG country = qvx::LongField(s.document, k::ABFDocLaenderCode);
    // Other kinds of document, a run without person accounts and a document without a different
    // recipient keep their own address, currency and terms. After a successful search the person
    // record stands on the recipient, and everything below reads from it.
    if (!RecipientKind(s.printKind) || !s.persons || !auftraglib::FindInvoiceRecipient(s.persons, s.document))
        return country;
    auftraglib::CopyRecipientAddress(s.firstHeader.get(), s.persons, true);
    auftraglib::CopyRecipientAddress(s.page.get(), s.persons, false);
    s.printCurrency = qvx::LongField(s.persons, k::PersKtoDefWaehrungIdx);
    const std::pair<WORD, WORD> terms[] = {{k::ABFDocZKD, k::PersKtoZKD},
                                           {k::ABFDocSktTage1, k::PersKtoSktTage1},
                                           {k::ABFDocSktSatz1, k::PersKtoSktSatz1},
                                           {k::ABFDocSktTage2, k::PersKtoSktTage2},
                                           {k::ABFDocSktSatz2, k::PersKtoSktSatz2},
                                           {k::ABFDocSktTage3, k::PersKtoSktTage3}};
    for (auto [to, from] : terms) CopyField(s.document, to, s.persons, from);
    // The form got its currencies before the recipient was known, so they have to be passed again
    // with the new print currency.
    SetSystemFields(s);
    return qvx::LongField(s.persons, k::PersKtoLaendercode);
}

// A delivery note goes to the delivery address.
void TakeDeliveryAddress(ABFPrintDocState& s)
{
    if (s.printKind != kind::kLieferschein) return;
    // The two name lines are taken together or not at all, so a delivery address without a name of
    // its own keeps the document's name. Street, postcode and city are copied in either case.
    const bool ownName = !qvx::TextField(s.document, k::ABFDocLiefName1).empty();
    for (tagWUXRECORD* r : {s.firstHeader.get(), s.page.get()}) {
        if (ownName) {
            CopyField(r, k::ABFDocName1, s.document, k::ABFDocLiefName1);
            CopyField(r, k::ABFDocName2, s.document, k::ABFDocLiefName2);
        }
        CopyField(r, k::ABFDocStrasse, s.document, k::ABFDocLiefStrasse);
        CopyField(r, k::ABFDocLandPlz, s.document, k::ABFDocLiefLandPlz);
        CopyField(r, k::ABFDocOrt, s.document, k::ABFDocLiefOrt);
    }
}

void SetFranking(ABFPrintDocState& s)
{
    // The last comparison relies on the numeric order of the document kinds: every kind numbered
    // above the final invoice is printed without franking. A new kind with a higher number is
    // therefore excluded until this condition is changed.
    if (s.frankingOff || s.altVariant || s.printKind == kind::kLieferschein || s.printKind == kind::kBarverkauf ||
        s.printKind > kind::kSchlussrechnung) {
        SetAttribute(s.form, "FRANKIERCOM:Disable", "true");
        return;
    }
    const std::pair<const char*, WORD> address[] = {{"FRANKIERCOM:Name1", k::ABFDocName1},
                                                    {"FRANKIERCOM:Name2", k::ABFDocName2},
                                                    {"FRANKIERCOM:Street", k::ABFDocStrasse},
                                                    {"FRANKIERCOM:ZIP", k::ABFDocLandPlz},
                                                    {"FRANKIERCOM:City", k::ABFDocOrt}};
    // Taken from the first header record and not from the document, so the franking carries the
    // address actually printed, including a different recipient and a foreign city in capitals.
    for (auto [name, field] : address) SetAttribute(s.form, name, qvx::TextField(s.firstHeader.get(), field).c_str());
    SetAttribute(s.form, "FRANKIERCOM:Disable", "false");
}

void FindProject(ABFPrintDocState& s)
{
    const std::string project = qvx::TextField(s.document, k::ABFDocProjektNr);
    SetFieldValue(s.projects.get(), k::ABFProjNr, project.c_str());
    // Clearing the record makes the project fields print blank; otherwise they would show the
    // search number or a project found for an earlier document.
    if (project.empty() || !dbFind(s.projects.get(), k::ABFProjNr)) ClearRecord(s.projects.get());
}

// Where a job goes, as its print dialog chose it: printer, copies, preview,
// file or Word export. Reopening the form in another kind's variant loads
// that kind's stored options; the second document of a job must go out
// the way the user chose for the first.
struct ChosenOutput {
    std::string printer;
    int collate = 0, copies = 1, preview = 0, toFile = 0, word = 0;
};

ChosenOutput OutputOf(HFORM form)
{
    ChosenOutput output;
    output.printer = form->Printer.Device;
    output.collate = form->Printer.Collate;
    output.copies = form->Copies;
    output.preview = form->Preview;
    output.toFile = form->PrintToFile;
    output.word = form->WordExport;
    return output;
}

void KeepOutput(HFORM form, const ChosenOutput& output)
{
    // Compared before the device is overwritten. The form is told of a new printer only after all
    // settings are back in place, and only if reopening really switched to another one.
    const bool otherPrinter = form->Printer.Device != output.printer;
    form->Printer.Device = output.printer;
    form->Printer.Collate = output.collate;
    form->Copies = output.copies;
    form->Preview = output.preview;
    form->PrintToFile = output.toFile;
    form->WordExport = output.word;
    if (otherPrinter) qvx::forms::PrinterChanged(form);
}

// Shared by opening and by a change of kind, so a second document in the same job starts like the
// first. The two page flags are not reset here but in ABFPrintDocHeader.
void ResetRunFlags(ABFPrintDocState& s)
{
    s.summaryPending = false;
    s.subtotalPrinted = false;
    s.positionPrinted = false;
    s.deductionPrinted = false;
    s.articlePrinted = true;
}

}  // namespace docprint_head

using namespace docprint_head;

// The state belongs to the local pointer until the very end, so each failure frees everything
// built so far and leaves the caller a null handle. On success the caller owns it and gives it
// back with ABFPrintDocClose. The records passed in are not copied and must stay open for the
// whole run.
LONG ABFPrintDocOpen(HWND mainWindow, ABFPrintDocState** handle, const char* title, tagWUXRECORD* document,
                     tagWUXRECORD* positions, tagWUXRECORD* personAccounts, tagWUXRECORD* keyDescriptions,
                     int nonFinal, int withDialog, int toFileAllowed, int altVariant, int altKind, int copy,
                     int dialogOption, int frankingOff, FORMEVENTPROC fieldProc, void* fieldProcData)
{
    CarryOverAllowed() = true;
    if (!handle) return 0;
    *handle = nullptr;
    if (!document) return 0;
    std::unique_ptr<ABFPrintDocState> s(new (std::nothrow) ABFPrintDocState);
    if (!s) return 0;
    s->window = mainWindow;
    if (!KtGetFKAbf(mainWindow, &s->constants, FALSE) || !s->constants) return 0;
    s->document = document;
    s->positions = positions;
    s->persons = personAccounts;
    s->keys = keyDescriptions;
    s->printKind = qvx::LongField(document, k::ABFDocVisType);
    s->nonFinal = nonFinal != 0;
    s->copy = copy != 0;
    s->altVariant = altVariant != 0;
    s->frankingOff = frankingOff != 0;
    s->withDimensionText = !FieldValueIsNull(document, k::ABFDocMitDimText);
    s->withLongText = !FieldValueIsNull(document, k::ABFDocMitLangText);
    s->metalDifference = !FieldValueIsNull(document, k::ABFDocOptNEDifferenz);
    s->fieldProc = fieldProc;
    s->fieldProcData = fieldProcData;
    ResetRunFlags(*s);
    s->documentCurrency = s->printCurrency = qvx::LongField(document, k::ABFDocWaehrungIdx);
    // A missing person account record is what makes the run a material or time list. In that case
    // fieldProcData also picks the list: null gives the material list, any other value the time
    // list.
    s->listMode = personAccounts == nullptr;
    if (s->listMode) s->listKind = fieldProcData != nullptr ? 1 : 0;

    s->calc = DocCalc_New(mainWindow, document);
    if (!s->calc) return 0;
    s->pass = 1;
    // The records must exist before the form is opened, because OpenForm binds them to its blocks.
    if (!CreateRecords(*s)) return 0;
    if (!OpenForm(*s, title, withDialog != 0, toFileAllowed != 0, dialogOption != 0, altKind)) return 0;
    SetMailAttributes(*s);
    // The form keeps this raw pointer for its events. It stays valid after the release below,
    // since only ownership changes and the state does not move.
    FormSetEvent(s->form, &PrintEvent, s.get());
    *handle = s.release();
    return 1;
}

LONG ABFPrintDocNextPass(ABFPrintDocState* handle)
{
    if (!handle) return 0;
    // The pass number and the calculation must advance together, so callers should not step the
    // calculation on its own.
    ++handle->pass;
    return DocCalc_NextPass(handle->calc);
}

LONG ABFPrintDocHeader(ABFPrintDocState* handle)
{
    if (!handle) return 0;
    ABFPrintDocState& s = *handle;
    // The order variant of the headers needs an order number, a form that has it, and a document
    // that is not itself the order. Only the first header is tested, so a block table that offers
    // it must also offer the matching page header.
    const bool withOrder = !qvx::TextField(s.document, k::ABFDocAuftragNr).empty() && s.has(kFirstHeaderOrder) &&
                           s.printKind != kind::kAuftrag;
    const Slot first = withOrder ? kFirstHeaderOrder : kFirstHeader;
    const Slot following = withOrder ? kPageHeaderOrder : kPageHeader;
    const Slot after = withOrder ? kAfterHeaderOrder : kAfterHeader;
    FormSetRecord(s.form, SETFIRSTHEADER, s.block(first), s.firstHeader.get());
    FormSetRecord(s.form, SETHEADER, s.block(following), s.page.get());
    if (s.has(after)) FormSetRecord(s.form, SETBLOCK, s.block(after), s.firstHeader.get());
    if (s.has(kSecondAfterHeader))
        FormSetRecord(s.form, SETBLOCK, s.block(kSecondAfterHeader), s.firstHeader.get());
    for (Slot carry : {kCarryOver, kCarryOverSubtotal})
        if (s.has(carry)) FormSetRecord(s.form, SETBLOCK, s.block(carry), s.page.get());
    // Footers are detached and their heights set to 0 until the header is out, so those of a
    // previous document in the same job do not affect this one. They are bound again at the end.
    FormSetRecord(s.form, SETFOOTER, 0, nullptr);
    FormSetRecord(s.form, SETLASTFOOTER, 0, nullptr);

    FillHeaderRecords(s);
    SetSystemFields(s);
    const int one = 1;
    FormSetSysFieldValue(s.form, 0, QVT_LONG, &one);
    // Runs after the header records are filled, since copying the document into them would
    // overwrite the recipient's address. The country returned is that of the address printed and
    // decides about the capitals below.
    const LONG country = TakeInvoiceRecipient(s);
    TakeDeliveryAddress(s);
    // An address abroad: the city in capitals, on the print only.
    if (country != KtGetLand(s.window))
        for (tagWUXRECORD* r : {s.firstHeader.get(), s.page.get()})
            SetFieldValue(r, k::ABFDocOrt, UpperText(qvx::TextField(r, k::ABFDocOrt)).c_str());
    // Has to follow all changes to the address, because it reads the finished header record.
    SetFranking(s);
    FindProject(s);

    // Cleared before printing, because the header itself can raise the new-page event, which sets
    // the page mark again.
    s.pageStarted = s.pageBreakPending = s.summaryPending = false;
    FormSetFooterHeight(s.form, 0);
    FormSetLastFooterHeight(s.form, 0);
    // After a failure the remaining header blocks are skipped, but the footers are still bound, so
    // the form is left in a complete state for closing.
    bool ok = FormPrintHeader(s.form) != 0;
    ok = ok && s.print(after);
    ok = ok && s.print(kSecondAfterHeader);
    if (s.has(kFooter)) FormSetRecord(s.form, SETFOOTER, s.block(kFooter), s.page.get());
    FormSetRecord(s.form, SETLASTFOOTER, s.block(kLastFooter), s.page.get());
    return ok ? 1 : 0;
}

LONG ABFPrintDocClose(ABFPrintDocState* handle, int print, int* printed)
{
    if (printed) *printed = 0;
    if (!handle) return 0;
    // Takes the handle over, so it is invalid for the caller afterwards, whether or not printing
    // succeeds.
    std::unique_ptr<ABFPrintDocState> s(handle);
    // The form has to be closed before it can be printed. With print set to 0 the finished job is
    // discarded, and printed stays 0 then as well as after any failure.
    bool ok = FormClose(s->form) != 0;
    if (print && ok) {
        ok = FormPrint(s->form) != 0;
        int page = 0, last = 0, output = 0;
        if (ok && FormGetInfo(s->form, &page, &last, &output) && printed) *printed = output;
    }
    return ok ? 1 : 0;
}

LONG ABFPrintDocSetVisType(ABFPrintDocState* handle, int kind)
{
    if (!handle) return 0;
    // Changes the kind only: form, block table and calculation stay as they are, and the header
    // functions use the new kind from their next call. ABFPrintDocChangeKind is the one that also
    // switches the form.
    handle->printKind = kind;
    return 1;
}

LONG ABFPrintDocChangeKind(ABFPrintDocState* handle, int newKind)
{
    if (!handle) return 0;
    ABFPrintDocState& s = *handle;
    s.printKind = newKind;
    DocCalc_Delete(s.calc);
    // The old calculation is deleted and its pointer overwritten at once, with null if the new one
    // fails, so the destructor never deletes it twice. When this function returns 0 the caller
    // still owns the handle and has to close it.
    s.calc = DocCalc_New(s.window, s.document);
    if (!s.calc) return 0;
    s.pass = 1;
    ResetRunFlags(s);
    ChooseTable(s);
    if (!FormClose(s.form)) return 0;
    const std::string kindName = FormVariantName(newKind);
    // A delivery note is opened here with the variant named by this text, while its own kind name
    // is still passed along; every other kind uses its own name for both.
    const std::string variant = newKind == kind::kLieferschein ? auftraglib::Text(t::sArtRechnung) : kindName;
    FormSetVariant(s.form, s.form->GlobVariant, FALSE, variant.c_str());
    const ChosenOutput output = OutputOf(s.form);
    if (!FormOpenExExEx(s.form, kFormFile, s.table.form, 0x20, 0, variant.c_str(), kindName.c_str())) return 0;
    KeepOutput(s.form, output);
    SetFaxAttributes(s);
    // Gross offers with base prices print their article rows by themselves.
    const bool basePriceRows = s.optionSet(k::FKAbfOptGPPrint) && !FieldValueIsNull(s.document, k::ABFDocOptInclusive) &&
                               (qvx::LongField(s.document, k::ABFDocType) & ktabf2::doc_flag::kAngebot) &&
                               s.positions && !FieldValueIsNull(s.positions, k::ABFPosAktGP);
    // Metal rates are not bound again for the second document. Where the base price rows apply,
    // the article blocks are left without the position record.
    BindBlocks(s, false, !basePriceRows);
    return 1;
}
