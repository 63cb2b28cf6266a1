// The print protocol of purchasing documents: the job's state, the block
// table of each document kind, opening with the mail and document-number
// attributes, the header, the positions with their tax buckets, and the
// form events (program fields of the caller, the sums in the last footer).
// The sums themselves are in purchase_print_sums.cpp.
#include "BestellLib/purchase_print.h"

#include <cctype>
#include <cstdio>
#include <new>

#include "BestellLib/posting.h"
#include "BestellLib/purchase_print_p.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/tax_buckets.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtFibu/postings/tax_keys.h"
#include "KtMain2/correspondence.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/print_options.h"
#include "forms/qvxform.h"
#include "ids/BestellLib.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelllib {

namespace k = ids::KtrWin;
namespace b = ids::BestellLib;

// Builds the attribute byte by byte: ASCII characters pass a keep list, German letters pass whole,
// and trailing blanks and dots are cut at the end. "..Bestellung 12/4. " becomes "Bestellung 124":
// the leading dots and the slash are dropped in the loop, the last dot and blank afterwards. A
// title with no usable character gives an empty string.
std::string DocNumberAttribute(std::string_view title)
{
    // Counts bytes, not characters, so an umlaut uses two of the 64.
    constexpr std::size_t kMaxLength = 64;
    std::string out;
    for (std::size_t i = 0; i < title.size() && out.size() < kMaxLength; ++i) {
        // The cast to unsigned matters twice: the range tests below need values from 0x80 up, and
        // std::isalnum is undefined for negative values other than EOF.
        const auto c = static_cast<unsigned char>(title[i]);
        if (c >= 0x80) {
            // A UTF-8 letter (umlaut, ß) stays whole; other multi-byte
            // characters are dropped with their continuation bytes.
            std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            // A sequence cut off at the end of the title ends the loop; what was collected so far
            // still goes through the trimming below.
            if (i + n > title.size()) break;
            const std::string_view ch = title.substr(i, n);
            static constexpr std::string_view kLetters[] = {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"};
            for (std::string_view l : kLetters)
                if (ch == l && out.size() + n <= kMaxLength) out += ch;
            // Skips the continuation bytes; the loop's own increment takes the remaining step. For
            // "ü" n is 2, so i moves by 1 here and by 1 in the loop header.
            i += n - 1;
            continue;
        }
        // A dot is kept only once something stands before it, which is what removes leading dots.
        // A leading blank is kept.
        const bool keep = std::isalnum(c) || c == ' ' || c == '-' || c == '_' || (c == '.' && !out.empty());
        if (keep) out += char(c);
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
    return out;
}

std::string NetTermText(const tagKDATE& due, LONG days)
{
    // The due date is ignored for 0 days; any other number, a negative one too, prints the date.
    if (days == 0) return Text(b::sSofort);
    char text[32];
    // The widths are minimums, so the year is not shortened: 5 March 2024 gives " 5. 3.2024".
    std::snprintf(text, sizeof text, "%2d.%2d.%2d", int(due.day), int(due.month), int(due.year));
    return text;
}

// ------------------------------------------------------------ block table

namespace {

// Block numbers per role (order of Role) for the kinds 0 to 4.
constexpr std::array<int, kRoles> kOrderBlocks{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 8};
// A 0 means the form has no block for that role, and BestPrintState::print then counts the role as
// done. A repeated number, such as the 3 here, lets two roles share one block.
constexpr std::array<int, kRoles> kReceiptBlocks{1, 2, 3, 3, 0, 4, 5, 6, 0, 0, 7, 8, 0};
constexpr std::array<int, kRoles> kInventoryBlocks{1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 3, 3, 0};
constexpr std::array<int, kRoles> kInquiryBlocks{1, 2, 3, 4, 5, 0, 6, 0, 0, 0, 7, 8, 0};

constexpr char kFormLibrary[] = "bestelllib.frf";
constexpr LONG kMailPrintRow = 5;  // PersKommTyp "MailDruck"
constexpr LONG kSwitzerland = 41;

// Program fields of the forms.
enum : int {
    kFieldErfNr = 200,
    kFieldDatum = 201,
    kFieldLSNr = 202,
    kFieldPriceUnit = 10,
    kFieldLetterhead = 101,
    kFieldAdvertising = 102,
    kFieldCompanyVatLabel = 103,
    kFieldSupplierVatLabel = 104,
    kFieldCompanyVatId = 105,
    kFieldCountry = 106,
};

// Sets block table and form name together, because the block numbers are valid only for their own
// form. Both inventory kinds share one table but use different forms. On false the caller gives up
// before it creates records or a form.
bool ChooseKind(BestPrintState& s)
{
    switch (s.kind) {
    case doc_kind::kBestellung:
        s.blocks = kOrderBlocks;
        s.formName = "Bestellung";
        return true;
    case doc_kind::kPreisanfrage:
        s.blocks = kInquiryBlocks;
        s.formName = "Preisanfrage";
        return true;
    case doc_kind::kWareneingang:
        s.blocks = kReceiptBlocks;
        s.formName = "Lagerbewegung";
        return true;
    case doc_kind::kInventur:
        s.blocks = kInventoryBlocks;
        s.formName = "Erfassungsprotokoll";
        return true;
    case doc_kind::kInventurseite:
        s.blocks = kInventoryBlocks;
        s.formName = "Seitenprotokoll";
        return true;
    default: return false;  // no form for other kinds
    }
}

// The word goes into the print title and the mail subject. Kinds without a case of their own,
// kInventurseite among them, get the general word.
std::string KindWord(LONG kind)
{
    switch (kind) {
    case doc_kind::kBestellung: return Text(b::sKindBestellung);
    case doc_kind::kWareneingang: return Text(b::sKindLieferung);
    case doc_kind::kInventur: return Text(b::sKindInventur);
    case doc_kind::kPreisanfrage: return Text(b::sKindPreisanfrage);
    default: return Text(b::sKindVorgang);
    }
}

std::string DateText(const tagKDATE& date) { return ktfibu::dunning::DateText(date); }

// Mail address, subject and text: the supplier's "MailDruck" row and the
// company's purchase mail text with its placeholders (of any length).
void SetMailAttributes(BestPrintState& s)
{
    // The supplier number and the fixed row type together form the key of the lookup below.
    // Without a matching row no recipient is set and the contact stays empty, but subject and text
    // are still built.
    const std::string supplier = qvx::TextField(s.document, k::BestDocLiefNr);
    std::string contact;
    qvx::RecordPtr comm(dbCreateOpenRecord(s.window, nullptr, "*sperskom", ktutils::kOpenRead));
    if (comm) {
        SetFieldValue(comm.get(), k::PersKommNummer, supplier.c_str());
        qvx::SetLongField(comm.get(), k::PersKommTyp, kMailPrintRow);
        if (dbFind(comm.get(), k::PersKommMailKey)) {
            SetAttribute(s.form, "EMAIL:To", qvx::TextField(comm.get(), k::PersKommNr).c_str());
            contact = qvx::TextField(comm.get(), k::PersKommAnsprech);
        }
    }
    const std::string word = KindWord(s.kind);
    const std::string number = qvx::TextField(s.document, k::BestDocErfNr);
    const std::string date = DateText(qvx::FieldValue<tagKDATE>(s.document, k::BestDocDatum));
    // No blank is added around the sMailVom text, so any spacing there has to come from the
    // resource itself.
    SetAttribute(s.form, "EMAIL:Subject", (word + " " + number + Text(b::sMailVom) + date).c_str());
    tagWUXRECORD* company = nullptr;
    // Without the company record or with an empty mail text the job keeps just the attributes set
    // so far; this is not treated as an error.
    if (!KtGetFKonst(s.window, &company, FALSE) || !company) return;
    const std::string text = qvx::TextField(company, k::FKonstBMailText);
    if (text.empty()) return;
    // Each letter names a placeholder: A contact, D document date, V kind word, N document number,
    // P supplier number. A is replaced by nothing when no contact was found.
    const std::string expanded = ktfibu::dunning::ExpandPlaceholders(
        text, {{'A', contact}, {'D', date}, {'V', word}, {'N', number}, {'P', supplier}});
    SetAttribute(s.form, "EMAIL:Text", expanded.c_str());
}

// Only orders and price inquiries carry a franking address; for the other kinds franking is
// switched off explicitly. The address comes from the header record, so this must run after
// BestPrintDocHeader has copied the document into it.
void SetFranking(BestPrintState& s)
{
    if (s.kind != doc_kind::kBestellung && s.kind != doc_kind::kPreisanfrage) {
        SetAttribute(s.form, "FRANKIERCOM:Disable", "true");
        return;
    }
    const std::pair<const char*, WORD> fields[] = {{"FRANKIERCOM:Name1", k::BestDocName1},
                                                   {"FRANKIERCOM:Name2", k::BestDocName2},
                                                   {"FRANKIERCOM:Street", k::BestDocStrasse},
                                                   {"FRANKIERCOM:ZIP", k::BestDocLandPlz},
                                                   {"FRANKIERCOM:City", k::BestDocOrt}};
    for (auto [name, field] : fields) SetAttribute(s.form, name, qvx::TextField(s.header.get(), field).c_str());
    SetAttribute(s.form, "FRANKIERCOM:Disable", "false");
}

// ------------------------------------------------------------ events

std::string PriceUnitText(BestPrintState& s)
{
    return ktabf::PriceUnitPrintText(s.window, qvx::LongField(s.position, k::BestPosPreisEinheit));
}

// Works in two steps: the order-processing constants hold the name of a text block in nameField,
// and that name is looked up in the text block table. A missing table, an empty name or an unknown
// block all give an empty text, so the form prints nothing there.
std::string TextBlock(BestPrintState& s, WORD nameField)
{
    tagWUXRECORD* constants = nullptr;
    if (!s.textBlocks || !KtGetFKAbf(s.window, &constants, FALSE) || !constants) return "";
    const std::string name = qvx::TextField(constants, nameField);
    if (name.empty()) return "";
    SetFieldValue(s.textBlocks.get(), k::TbsName, name.c_str());
    return dbFind(s.textBlocks.get(), k::TbsName) ? qvx::TextField(s.textBlocks.get(), k::TbsText) : "";
}

// The caption appears only with an id to go with it, so no label stands alone on the form. The
// wording follows the country from KtGetLand, not the document's country code, for the supplier's
// label as well.
std::string VatLabel(BestPrintState& s, bool present)
{
    if (!present) return "";
    return Text(KtGetLand(s.window) == kSwitzerland ? b::sGeNrLabel : b::sUStIdNrLabel);
}

std::string CompanyVatId(BestPrintState& s)
{
    tagWUXRECORD* company = nullptr;
    return KtGetFKonst(s.window, &company, FALSE) && company ? qvx::TextField(company, k::FKonstUStIDNr) : "";
}

// Looks up the document's country code in the table the job holds; an unknown code or a job
// without the table gives an empty text.
std::string CountryName(BestPrintState& s)
{
    if (!s.countries) return "";
    qvx::SetLongField(s.countries.get(), k::LandCode, qvx::LongField(s.document, k::BESTDOCLAENDERCODE));
    return dbFind(s.countries.get(), k::LandCode) ? qvx::TextField(s.countries.get(), k::LandLand) : "";
}

// The text of a program field of the stored document's print; false for a
// field it does not know.
bool ProgramField(BestPrintState& s, int field, std::string& text)
{
    // True means the field is known, even when its text is empty; the event procedure then sets
    // the empty text. The price unit is read from the position record, so it belongs to the
    // position loaded at that moment.
    switch (field) {
    case kFieldErfNr: text = qvx::TextField(s.document, k::BestDocErfNr); return true;
    case kFieldDatum: text = DateText(qvx::FieldValue<tagKDATE>(s.document, k::BestDocDatum)); return true;
    case kFieldLSNr: text = qvx::TextField(s.document, k::BestDocLSNr); return true;
    case kFieldPriceUnit: text = PriceUnitText(s); return true;
    case kFieldLetterhead: text = TextBlock(s, k::FKAbfFormKopf); return true;
    case kFieldAdvertising: text = TextBlock(s, k::FKAbfWerbung); return true;
    case kFieldCompanyVatLabel: text = VatLabel(s, !CompanyVatId(s).empty()); return true;
    case kFieldSupplierVatLabel:
        text = VatLabel(s, !qvx::TextField(s.document, k::BestDocUStIDNr).empty());
        return true;
    case kFieldCompanyVatId: text = CompanyVatId(s); return true;
    case kFieldCountry: text = CountryName(s); return true;
    default: return false;
    }
}

// The long text of a position prints only with "Mit Langtexten drucken" or
// for a text position.
bool HideLongText(BestPrintState& s, tagFORMEVENTPARAMS* p)
{
    // The option counts as set when its field is not null. True means the value was replaced by an
    // empty text; false leaves the event to the program fields.
    if (p->iField != k::BestPosText) return false;
    const bool shown = !FieldValueIsNull(s.document, k::BestDocOptMitLangtext) ||
                       qvx::LongField(s.position, k::BestPosType) == pos_type::kText;
    if (shown) return false;
    p->hValue = StringSet(p->hValue, "");
    return true;
}

// Receives every event of the form, with the job as user pointer. The caller's callback comes
// first and a nonzero answer ends the handling here, which for a page end also means that the sums
// are not printed by this procedure. For a value event, 0 says that no value was supplied.
int EventProc(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    auto& s = *static_cast<BestPrintState*>(user);
    if (s.callback && s.callback(event, p, s.user)) return 1;
    switch (event) {
    case FORMEVENT_VALUE: {
        if (!p) return 0;
        if (HideLongText(s, p)) return 1;
        // The long text rule above applies to every job; the program fields only once a job has
        // been given its tables.
        if (!s.programFields) return 0;
        std::string text;
        if (!ProgramField(s, p->iField, text)) return 0;
        p->hValue = StringSet(p->hValue, text.c_str());
        return 1;
    }
    case FORMEVENT_PAGEEND:
        // The sums belong to the last footer alone, and only while BestPrintDocFooter has them
        // pending. Testing the block for 0 first keeps kinds without a last footer from matching.
        if (p && s.sumsPending && s.block(kLastFooter) && p->iBlock == s.block(kLastFooter)) {
            // Cleared before printing, so that another page end, even one raised while the sums
            // print, does not print them again.
            s.sumsPending = false;
            PrintSums(s);
        }
        return 1;
    default: return 1;
    }
}

}  // namespace

}  // namespace bestelllib

using namespace bestelllib;

// A role without a block in this form counts as printed, so callers need not know which kind has
// which blocks.
bool BestPrintState::print(Role role) { return !block(role) || FormPrintBlock(form, block(role)) != 0; }

// The form goes first: members are destroyed after this body, so the header and subtotal records
// bound to the form outlive it. The form is null when opening failed early.
BestPrintState::~BestPrintState()
{
    if (form) FormExit(form);
}

// Builds the job under a unique_ptr and hands it over only at the very end, so each failure on the
// way frees the records and the form and leaves *job null. Document and position stay the
// caller's; the job keeps plain pointers to them, so both must live until BestPrintDocClose.
LONG BestPrintDocOpenEx(HWND mainWindow, BestPrintState** job, const char* title, tagWUXRECORD* document,
                        tagWUXRECORD* position, BOOL info, DWORD reserved, BOOL silent, FORMEVENTPROC callback,
                        void* user)
{
    if (!job) return 0;
    *job = nullptr;
    if (!mainWindow || !document || !position) return 0;
    auto s = std::unique_ptr<BestPrintState>(new (std::nothrow) BestPrintState);
    if (!s) return 0;
    s->window = mainWindow;
    s->document = document;
    s->position = position;
    s->info = info != 0;
    s->documentCurrency = s->printCurrency = int(qvx::LongField(document, k::BestDocWaehrungIdx));
    s->kind = qvx::LongField(document, k::BestDocType);
    if (!ChooseKind(*s)) return 0;
    HINSTANCE inst = Instance();
    s->header.reset(CreateRecord(mainWindow, inst, kHeaderRecord));
    s->subtotal.reset(CreateRecord(mainWindow, inst, kSubtotalRecord));
    if (!s->header || !s->subtotal) return 0;

    // Silent wins over info. A nonzero reserved sets all mode bits, but only for a job that is not
    // silent; adding the Word flag then changes nothing.
    DWORD mode = silent ? 0x20 : info ? 0x2F : 0x27;
    if (!silent && reserved) mode = 0xFFFFFFFF;
    mode |= FORMOPEN_WORDALLOWED;
    s->form = FormInit(mainWindow, title ? title : "");
    if (!s->form) return 0;
    if (!SetAttribute(s->form, "NL:DocNumber", DocNumberAttribute(title ? title : "").c_str())) return 0;
    if (!FormOpen(s->form, kFormLibrary, s->formName, mode)) return 0;

    // Binds a record to each block the form has: the first header reads the header record, later
    // headers and page footers read the running subtotal, and position blocks read the caller's
    // position record. The binding is made once, which is why the caller loads each position into
    // that same record.
    for (Role role : {kFirstHeader, kHeader, kNormal, kManual, kText, kPageFooter}) {
        if (!s->block(role)) continue;
        const int type = role == kFirstHeader  ? SETFIRSTHEADER
                         : role == kHeader     ? SETHEADER
                         : role == kPageFooter ? SETFOOTER
                                               : SETBLOCK;
        tagWUXRECORD* record = role == kFirstHeader ? s->header.get() : type == SETBLOCK ? position : s->subtotal.get();
        FormSetRecord(s->form, type, s->block(role), record);
    }
    if (s->kind == doc_kind::kBestellung || s->kind == doc_kind::kPreisanfrage) SetMailAttributes(*s);
    s->callback = callback;
    s->user = user;
    // The raw pointer stays valid after the release below, because only the unique_ptr gives up
    // ownership and the object does not move.
    FormSetEvent(s->form, EventProc, s.get());
    *job = s.release();
    return 1;
}

LONG BestPrintDocOpen(HWND mainWindow, BestPrintState** job, const char* title, tagWUXRECORD* document,
                      tagWUXRECORD* position, BOOL info, DWORD reserved, FORMEVENTPROC callback, void* user)
{
    return BestPrintDocOpenEx(mainWindow, job, title, document, position, info, reserved, FALSE, callback, user);
}

// Must run before the first position: it fills the header and subtotal records and empties the tax
// buckets. Fails before printing when the company or order-processing constants cannot be read.
LONG BestPrintDocHeader(BestPrintState* job)
{
    if (!job) return 0;
    BestPrintState& s = *job;
    tagWUXRECORD* company = nullptr;
    tagWUXRECORD* constants = nullptr;
    if (!KtGetFKonst(s.window, &company, FALSE) || !company || !KtGetFKAbf(s.window, &constants, FALSE) || !constants)
        return 0;
    tagWUXRECORD* header = s.header.get();
    // The order of the copies matters where two sources fill the same field: the last one stands,
    // so the document goes after company and constants.
    CopyRecordFields(header, company);
    CopyRecordFields(header, constants);
    for (tagWUXRECORD* r : {header, s.subtotal.get()}) {
        qvx::SetLongField(r, b::eInfo, s.info ? 1 : 0);
        CopyRecordFields(r, s.document);
    }
    // Fax number and supplier are read back from the header record, so this has to follow the
    // copies above.
    FormSetFaxAttributes(s.form, qvx::TextField(header, k::BestDocTelefax).c_str(),
                         qvx::TextField(header, k::BestDocLiefNr).c_str());
    FormSetSysFields(s.window, s.form, static_cast<const char*>(nullptr), s.documentCurrency, s.printCurrency, TRUE,
                     -1);
    s.pageBreak = false;
    s.bucketCount = 0;
    // A key of -1 marks a free bucket. BestPrintDocPosition relies on it to notice a newly opened
    // one.
    s.keys.fill(-1);
    s.nets.fill(Currency());
    s.rates.fill(Currency());
    SetFranking(s);
    return FormPrintHeader(s.form);
}

// Prints the loaded position, then brings tax buckets and subtotal up to date. As printing comes
// first, a page that turns while the position prints still shows the subtotal without it. Unknown
// types print nothing and answer 1.
LONG BestPrintDocPosition(BestPrintState* job)
{
    if (!job) return 0;
    BestPrintState& s = *job;
    const LONG type = qvx::LongField(s.position, k::BestPosType);
    LONG result = 1;
    switch (type) {
    case pos_type::kNormal:
    case pos_type::kManuell: {
        s.pageBreak = false;
        // A failed print is only noted in result; the buckets and the subtotal are still updated
        // before it is returned.
        result = s.print(type == pos_type::kNormal ? kNormal : kManual) ? 1 : 0;
        // An eleventh distinct key is printed but not summed.
        AddSteuerTopf(s.nets.data(), nullptr, s.rates.data(), s.keys.data(),
                      qvx::LongField(s.position, k::BestPosUStIdx), qvx::MoneyField(s.position, k::BestPosUStSatz),
                      qvx::MoneyField(s.position, k::BestPosGPreis));
        break;
    }
    case pos_type::kText:
        s.pageBreak = false;
        result = s.print(kText) ? 1 : 0;
        break;
    case pos_type::kSeitenwechsel:
        // Page breaks in a row give one form feed: the flag stays set until a normal, manual or
        // text position clears it.
        if (!s.pageBreak) result = FormPrintFormFeed(s.form);
        s.pageBreak = true;
        break;
    default: break;
    }
    // A bucket the position opened takes the input-tax rate of its key.
    if (s.bucketCount < ktabf::kTaxBuckets && s.keys[size_t(s.bucketCount)] != -1) {
        // bucketCount is the index of the first bucket not yet handled, so a key there means this
        // position opened it. With two known keys, a third fills index 2 and the count becomes 3.
        // The rate is the one for the document date; when GetVStSatz finds none, the bucket keeps
        // the rate it has.
        const tagKDATE date = qvx::FieldValue<tagKDATE>(s.document, k::BestDocDatum);
        Currency rate;
        if (GetVStSatz(s.window, s.keys[size_t(s.bucketCount)], &date, &rate)) s.rates[size_t(s.bucketCount)] = rate;
        // Keys and rates are copied to the subtotal record only when a bucket was added; the
        // amounts below change more often and are written at every call.
        for (int i = 0; i < ktabf::kTaxBuckets; ++i) {
            SetVectorFieldValue(s.subtotal.get(), b::DZSStSatzIdx, i, &s.keys[size_t(i)]);
            SetVectorFieldValue(s.subtotal.get(), b::DZSStSatz, i, &s.rates[size_t(i)].Cy());
        }
        ++s.bucketCount;
    }
    // Added up afresh from all buckets at each call instead of being carried along: nets of 100.00
    // and 50.00 give 150.00, and a text position leaves that unchanged.
    Currency total;
    for (int i = 0; i < ktabf::kTaxBuckets; ++i) {
        SetVectorFieldValue(s.subtotal.get(), b::DZSBetrag, i, &s.nets[size_t(i)].Cy());
        total += s.nets[size_t(i)];
    }
    qvx::SetMoneyField(s.subtotal.get(), b::DZSZwSumme, total);
    return result;
}

LONG BestPrintDocFooter(BestPrintState* job)
{
    if (!job) return 0;
    BestPrintState& s = *job;
    tagWUXRECORD* constants = nullptr;
    // The option counts as set when its field is not null; without readable constants the sums
    // follow the positions.
    const bool inFooter = KtGetFKAbf(s.window, &constants, FALSE) && constants &&
                          !FieldValueIsNull(constants, k::FKAbfOptBestInFuss);
    if (!inFooter) {
        s.sumsInFooter = false;
        if (PrintSums(s)) return 1;
        s.sumsPending = true;
        FormSetLastFooterHeight(s.form, 0);
        return FormPrintFooter(s.form);
    }
    s.sumsInFooter = true;
    // The height is needed in advance so that the form can reserve room in the last footer; a
    // negative height means it could not be determined and ends the step.
    const int height = SumsHeight(s);
    if (height < 0) return 0;
    // Must be set before FormPrintFooter: the sums are not printed here but by EventProc, when the
    // page end of the last footer block arrives.
    s.sumsPending = true;
    FormSetLastFooterHeight(s.form, height);
    return FormPrintFooter(s.form);
}

// Takes over the job and frees it on return, so the caller's pointer is invalid afterwards. The
// form is closed in every case but output only with print set, and the result stays 0 if the
// output or the query for its result fails.
LONG BestPrintDocClose(BestPrintState* job, BOOL print)
{
    if (!job) return 0;
    std::unique_ptr<BestPrintState> s(job);
    FormClose(s->form);
    int result = 0;
    if (print && FormPrint(s->form)) {
        int page = 0, last = 0;
        if (!FormGetInfo(s->form, &page, &last, &result)) result = 0;
    }
    return result;
}

// ------------------------------------------------------------ stored document

namespace bestelllib {
namespace {

// Prints header, every position of the document in position order and the
// footer; false when a step failed.
bool PrintStoredDocument(BestPrintState& s, tagWUXRECORD* positions, LONG id)
{
    if (!BestPrintDocHeader(&s)) return false;
    // Starts at the smallest key of the document and reads on until another document's id appears.
    // For id 7 the search begins at (7, 0) and stops at the first row of a higher id. A document
    // without positions prints header and footer only.
    qvx::SetLongField(positions, k::BestPosDocId, id);
    qvx::SetLongField(positions, k::BestPosSortId, 0);
    // This is the same record the job was opened with, so each dbGetNext also puts the next
    // position in front of the form's blocks.
    for (BOOL on = dbFindGreaterEq(positions, k::BestPosPosNr); on && qvx::LongField(positions, k::BestPosDocId) == id;
         on = dbGetNext(positions, k::BestPosPosNr))
        if (!BestPrintDocPosition(&s)) return false;
    return BestPrintDocFooter(&s) != 0;
}

}  // namespace
}  // namespace bestelllib

// Runs the whole protocol for one stored document. The position record is a local of this
// function, which works because the job is closed before it goes out of scope.
LONG PrintBestellung(HWND mainWindow, tagWUXRECORD* document, BOOL info, BOOL silent)
{
    if (!mainWindow || !document) return 0;
    const LONG id = qvx::LongField(document, k::BestDocID);
    const LONG type = qvx::LongField(document, k::BestDocType);
    // Goods receipts are titled by their delivery note field, the other kinds by the document
    // number.
    const std::string number = qvx::TextField(document,
                                              type == doc_kind::kWareneingang ? k::BestDocLSNr : k::BestDocErfNr);
    const std::string title = KindWord(type) + " " + number;
    qvx::RecordPtr positions(dbCreateOpenRecord(mainWindow, nullptr, "*BestPos", ktutils::kOpenRead));
    qvx::RecordPtr countries(dbCreateOpenRecord(mainWindow, nullptr, "sLand", ktutils::kOpenRead));
    qvx::RecordPtr textBlocks(dbCreateOpenRecord(mainWindow, nullptr, "*Tbs", ktutils::kOpenRead));
    tagWUXRECORD* constants = nullptr;
    // Everything the print needs is checked before the job exists, so a failure here has neither a
    // job to close nor a wait cursor to reset.
    if (!positions || !countries || !textBlocks || !KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return 0;

    BestPrintState* job = nullptr;
    if (!BestPrintDocOpenEx(mainWindow, &job, title.c_str(), document, positions.get(), info, 0, silent, nullptr,
                            nullptr))
        return 0;
    // Set between opening and header, because the form may ask for the program fields from the
    // first block on. The two tables move into the job and are freed with it.
    job->programFields = true;
    job->countries = std::move(countries);
    job->textBlocks = std::move(textBlocks);
    MouseWait();
    const bool complete = PrintStoredDocument(*job, positions.get(), id);
    // Also called after a failed step, then with print false, so the job is freed and nothing is
    // output.
    const LONG result = BestPrintDocClose(job, complete);
    // Correspondence is recorded only after a successful output, so a cancelled or failed print
    // leaves no entry.
    if (result && (type == doc_kind::kBestellung || type == doc_kind::kPreisanfrage)) {
        tagKDATE today{};
        GetCurDate(&today);
        AddKorrespondenz(mainWindow, qvx::TextField(document, k::BestDocLiefNr).c_str(), &today, number.c_str(), "", id,
                         "", type == doc_kind::kBestellung ? ktmain2::kKorrBestellung : ktmain2::kKorrPreisanfrage);
    }
    MouseNormal();
    return result;
}

// For callers that drive the job themselves; call it after opening and before the header, so that
// the first header already has its fields.
LONG BestPrintDocProgramFields(BestPrintState* job)
{
    if (!job) return 0;
    job->countries.reset(dbCreateOpenRecord(job->window, nullptr, "sLand", ktutils::kOpenRead));
    job->textBlocks.reset(dbCreateOpenRecord(job->window, nullptr, "*Tbs", ktutils::kOpenRead));
    // The fields are switched on only with both tables open; otherwise EventProc goes on answering
    // 0 for them.
    job->programFields = job->countries && job->textBlocks;
    return job->programFields ? 1 : 0;
}

LONG PrintBatch(HWND mainWindow, tagWUXRECORD* document, LONG)
{
    if (!mainWindow || !document) return 0;
    tagWUXRECORD* constants = nullptr;
    KtGetFKAbf(mainWindow, &constants, FALSE);
    qvx::RecordPtr positions = OpenPositions(mainWindow, ktutils::kOpenRead);
    qvx::RecordPtr textBlocks(dbCreateOpenRecord(mainWindow, nullptr, "*Tbs", ktutils::kOpenRead));
    if (!BuchDocOpen(mainWindow, document)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, b::sInitFehler);
        return 0;
    }
    // Moves the caller's own document record to the first row by id, so the caller cannot count on
    // its previous contents afterwards.
    dbGetFirst(document, k::BestDocID);
    BuchDocClose(0);
    return 0;
}
