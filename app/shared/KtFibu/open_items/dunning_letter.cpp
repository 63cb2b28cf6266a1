// The print job of one dunning letter or account statement: head with the
// customer's address, a line per item, the fee and the last footer, and the
// delivery attributes the form runtime routes the job by (mail, fax,
// franking).
#include <string>

#include "KtFibu/evaluation/evaluation_common.h"
#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/dunning_p.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtFibu/queries.h"
#include "KtFibu/records_p.h"
#include "KtUtils/account_display.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/print_options.h"
#include "forms/qvxform.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/codepage.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu::dunning {
namespace {

constexpr char kLetterForm[] = "Mahnung-Kontoauszug";
constexpr char kOptionsKey[] = "Formular\\Mahnung-Kontoauszug";
constexpr int kHeadRecord = 6070, kLineRecord = 5062, kFeeRecord = 5063, kFooterFormRecord = 6069;
// Blocks: first-page header, page header, line, fee, last footer, page
// footer, last footer with the payment form.
enum { kErstKopf = 1, kKopf = 2, kZeile = 3, kGebuehr = 4, kEndFuss = 5, kFuss = 7, kEndFussZahlschein = 8 };
// Computed fields of the form: the customer's country, the return line of
// the address field, the customer's account, the line's currency.
constexpr int kCountryField = 100, kSenderField = 101, kCustomerField = 102, kCurrencyField = 123;
constexpr LONG kMailPrintRow = 5;  // PersKommTyp "MailDruck"
// Counted in bytes and applied to both the fax number and the account number given as fax
// recipient.
constexpr std::size_t kFaxTextSize = 24;

using detail::SetMoney;

// Works on whole code points, since a letter such as ö takes two bytes in UTF-8 and changing case
// byte by byte would damage it. utf8Next reports how many bytes it consumed, which moves the index
// on.
std::string UpperText(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        i += qvx::utf8Next(text, i, cp);
        qvx::appendUtf8(out, qvx::upperCase(cp));
    }
    return out;
}

// The return line of the address field from the company constants of the
// head: short name (else name), street, postcode and town.
std::string SenderLine(const tagWUXRECORD* head)
{
    std::string name = qvx::TextField(head, k::FKonstKurzbez);
    if (name.empty()) name = qvx::TextField(head, k::FKonstName1);
    std::string place = qvx::TextField(head, k::FKonstLandPlz);
    const std::string town = qvx::TextField(head, k::FKonstOrt);
    // The space goes in only between two filled parts, so a missing postcode or town leaves no
    // stray blank.
    if (!place.empty() && !town.empty()) place += ' ';
    place += town;
    std::string line;
    for (const std::string& part : {name, qvx::TextField(head, k::FKonstStrasse), place}) {
        // Skipping empty parts keeps separators from doubling: "Muster", no street and "12345 Ort"
        // give "Muster · 12345 Ort".
        if (part.empty()) continue;
        if (!line.empty()) line += " · ";
        line += part;
    }
    return line;
}

std::string CurrencyCode(LONG index)
{
    // Starts as an empty string, so the result is still valid text if the lookup writes nothing.
    char code[ktutils::kWaehrungCodeSize] = "";
    KtGetWaehrungCode(static_cast<int>(index), code);
    return code;
}

}  // namespace

Currency Converted(const Currency& amount, int from, int to)
{
    // Convert and Round change their object in place, so they work on a copy and the caller's
    // amount stays as it was.
    Currency value = amount;
    value.Convert(from, to);
    value.Round(2, 0);
    return value;
}

// Request, settings and payment form are kept as references and must outlive the job.
LetterJob::LetterJob(const Request& request, const Settings& settings, PaymentForm& payment, bool firstOfRun)
    : request_(request), settings_(settings), payment_(payment), first_(firstOfRun)
{
}

// The job is released here, not in print(), so it lives as long as this object. After a failed
// FormOpen job_ is null and there is nothing left to release.
LetterJob::~LetterJob()
{
    if (job_) FormExit(job_);
}

bool LetterJob::AskAfterPrint(HWND window)
{
    LONG preview = 0;
    // A setting that cannot be read counts as 0, so no question is asked after printing.
    if (!RegistryGetValue(window, kOptionsKey, "Preview", &preview, QVT_LONG, 1)) preview = 0;
    return preview != 0;
}

// Call it once per object and before the other printing methods, which use the job and records
// created here. The form must be open and its records bound and filled before FormPrintHeader at
// the end, because the header takes its values from them.
bool LetterJob::open(const Letter& letter, tagWUXRECORD* person)
{
    HWND window = request_.window;
    head_.reset(CreateRecord(window, Instance(), kHeadRecord));
    line_.reset(CreateRecord(window, Instance(), kLineRecord));
    totals_.reset(CreateRecord(window, Instance(), kLineRecord));
    fee_.reset(CreateRecord(window, Instance(), kFeeRecord));
    footerForm_.reset(CreateRecord(window, Instance(), kFooterFormRecord));
    // Left out of the check below: without the country table the letter still prints, and event()
    // tests the pointer before looking up a name.
    countries_.reset(dbCreateOpenRecord(window, nullptr, "sLand", ktutils::kOpenRead));
    if (!head_ || !line_ || !totals_ || !fee_ || !footerForm_) return false;

    job_ = FormInit(window, Text(f::sMahnAuftrag).c_str());
    if (!job_) return false;
    SetAttribute(job_, "NL:DocNumber", Text(f::sMahnAuftrag).c_str());
    // The runtime gets the address of this object and hands it back to onEvent, so the object must
    // stay in place while the job exists.
    FormSetEvent(job_, &LetterJob::onEvent, this);
    const DWORD options = FORMOPEN_WORDALLOWED | (first_ ? DWORD{FORMOPEN_PRINTDIALOG} : DWORD{0});
    if (!FormOpen(job_, kFormLibrary, kLetterForm, options)) {
        FormExit(job_);
        // Cleared so that the destructor does not release the same job again.
        job_ = nullptr;
        return false;
    }
    const std::string title = request_.final ? std::string() : Text(f::sMahnInfodruck);
    // The currency is still passed as -1 here; the second call further down supplies the
    // customer's currency before anything is printed.
    FormSetSysFields(window, job_, request_.final ? nullptr : title.c_str(), -1, -1, FALSE, -1);
    FormSetRecord(job_, SETFIRSTHEADER, kErstKopf, head_.get());
    FormSetRecord(job_, SETHEADER, kKopf, head_.get());
    // The blocks are bound to records, not to values: printLine refills the same line record for
    // each item and then prints the block.
    FormSetRecord(job_, SETBLOCK, kZeile, line_.get());
    FormSetRecord(job_, SETBLOCK, kGebuehr, fee_.get());
    // The same record also serves the ordinary last footer, so one running total feeds both.
    FormSetRecord(job_, SETFOOTER, kFuss, totals_.get());
    // This test must stay the same as the one in printFoot. If they differed, the payment footer
    // would be bound but never filled, or filled but never printed.
    const bool footerForm = request_.final && letter.dunning && payment_.wanted(letter) && payment_.inFooter();
    if (footerForm)
        FormSetRecord(job_, SETLASTFOOTER, kEndFussZahlschein, footerForm_.get());
    else
        FormSetRecord(job_, SETLASTFOOTER, kEndFuss, totals_.get());

    // The head: company constants and the customer's account, the city of
    // a customer abroad in capitals.
    tagWUXRECORD* company = nullptr;
    if (KtGetFKonst(window, &company, FALSE) && company) CopyRecordFields(head_.get(), company);
    // Copied after the company constants, so the customer's value stands wherever both write the
    // same field.
    CopyRecordFields(head_.get(), person);
    setDeliveryAttributes(letter, person);
    // Has to follow the copy of the customer's fields, which would otherwise put the original
    // spelling back. Only the head record changes; the franking address reads the town from the
    // person record as stored.
    if (qvx::LongField(person, k::PersKtoLaendercode) != settings_.companyCountry)
        SetFieldValue(head_.get(), k::PersKtoOrt, UpperText(qvx::TextField(person, k::PersKtoOrt)).c_str());
    SetFieldValue(head_.get(), f::fbMahnKopf,
                  Text(letter.dunning ? f::sMahnTitelMahnung : f::sMahnTitelKontoauszug).c_str());
    SetFieldValue(head_.get(), f::fbMahnBez, letter.levelName.c_str());
    SetFieldValue(head_.get(), f::fbMahnDatum, &request_.printDate);
    SetFieldValue(head_.get(), f::fbMahnAnrede, qvx::TextField(person, k::PersKtoAnrede).c_str());

    // Kept in the object because event() sets the system fields again on each new page, when the
    // letter is no longer at hand.
    currency_ = letter.currency;
    FormSetSysFields(window, job_, request_.final ? nullptr : title.c_str(), static_cast<int>(currency_),
                     static_cast<int>(currency_), FALSE, -1);
    const int one = 1;
    FormSetSysFieldValue(job_, kPageNumberField, QVT_LONG, &one);
    // Must be set before the header is printed, since event() supplies the memo field from it on
    // request.
    letterText_ = letter.text;
    return FormPrintHeader(job_) != 0;
}

// Needs the job already opened, as it writes attributes to job_. The mail part is optional:
// without a recipient row or a company mail text those attributes are simply not set.
void LetterJob::setDeliveryAttributes(const Letter& letter, tagWUXRECORD* person)
{
    HWND window = request_.window;
    // Fax number and recipient of the fax route.
    const std::string fax = qvx::TextField(person, k::PersKtoTelefax).substr(0, kFaxTextSize);
    const std::string recipient = qvx::TextField(person, k::PersKtoNummer).substr(0, kFaxTextSize);
    FormSetFaxAttributes(job_, fax.c_str(), recipient.c_str());

    // The address of the franking imprint.
    SetAttribute(job_, "FRANKIERCOM:Name1", qvx::TextField(person, k::PersKtoName1).c_str());
    SetAttribute(job_, "FRANKIERCOM:Name2", qvx::TextField(person, k::PersKtoName2).c_str());
    SetAttribute(job_, "FRANKIERCOM:Street", qvx::TextField(person, k::PersKtoStrasse).c_str());
    SetAttribute(job_, "FRANKIERCOM:ZIP", qvx::TextField(person, k::PersKtoLandPlz).c_str());
    SetAttribute(job_, "FRANKIERCOM:City", qvx::TextField(person, k::PersKtoOrt).c_str());
    SetAttribute(job_, "FRANKIERCOM:Disable", "false");

    // The mail route: the customer's "MailDruck" row and the company's mail
    // text with its placeholders.
    std::string contact;
    qvx::RecordPtr comm(dbCreateOpenRecord(window, nullptr, "*sperskom", ktutils::kOpenRead));
    // The conditions run in this order, so rows are read only after the query succeeded. If no row
    // is found, contact stays empty and $A in the mail text expands to nothing.
    if (comm &&
        dbOpenQuerySQL(comm.get(), ktutils::kOpenRead, sql::kMahnMailEmpfaenger, {letter.konto, kMailPrintRow}) &&
        dbStepFirst(comm.get())) {
        SetAttribute(job_, "EMAIL:To", qvx::TextField(comm.get(), k::PersKommNr).c_str());
        contact = qvx::TextField(comm.get(), k::PersKommAnsprech);
    }
    tagWUXRECORD* company = nullptr;
    if (!KtGetFKonst(window, &company, FALSE) || !company) return;
    const std::string mailText = qvx::TextField(company, k::FKonstFMailText);
    if (mailText.empty()) return;
    // With account 10001, a mail text "Konto $P" becomes "Konto 10001".
    const std::string text = ExpandPlaceholders(mailText, {{'A', contact},
                                                           {'D', DateText(letter.firstInvoiceDate)},
                                                           {'V', Text(f::sMahnMailVorgang)},
                                                           {'N', letter.firstNumber},
                                                           {'P', letter.konto}});
    SetAttribute(job_, "EMAIL:Text", text.c_str());
}

// The amount passed in is what the total adds up, so it must be in the letter's currency; the
// item's own remainder and currency are printed beside it. The total is not reset here or in
// open(), so a letter must arrive with it at zero.
void LetterJob::printLine(const Item& item, const Currency& amount, Letter& letter)
{
    // The record is reused for each item, so it is emptied first to keep values of the previous
    // line out.
    ClearRecord(line_.get());
    SetFieldValue(line_.get(), f::fbMahnNummer, item.nummer.c_str());
    SetFieldValue(line_.get(), f::fbMahnRefNr, item.refNr.c_str());
    SetFieldValue(line_.get(), f::fbMahnDatumseit, &item.faellig);
    SetFieldValue(line_.get(), f::fbMahnRgDatum, &item.rgDatum);
    SetMoney(line_.get(), f::fbMahnBetrag, amount);
    SetMoney(line_.get(), f::fbMahnBetragBeleg, item.waehrungRest);
    SetFieldValue(line_.get(), f::fbMahnWaehrung, &item.waehrung);
    SetFieldValue(line_.get(), f::fbMahnKZ, &item.mahnKz);
    const std::string text = item.hasPosting ? item.buchText : Text(f::sMahnKeinBuchText);
    SetFieldValue(line_.get(), f::fbMahnBuchText, text.c_str());
    SetMoney(line_.get(), f::fbMahnRgBetrag, item.brutto);
    // The amount paid is derived: 500 gross with 120 still open prints 380.
    SetMoney(line_.get(), f::fbMahnZahlBetrag, item.brutto - item.rest);
    // With lines of 100 and 50 where the second one breaks the page, the footer of the full page
    // shows 100.
    FormPrintBlock(job_, kZeile);
    // The page footer shows the total of the lines before a page break:
    // the runtime takes its values before the breaking line is added here.
    letter.total += amount;
    SetMoney(totals_.get(), f::fbMahnBetrag, letter.total);
}

// Call it after the last printLine, because the fee and the payment form both depend on the
// finished total.
bool LetterJob::printFoot(Letter& letter, tagWUXRECORD* person)
{
    ClearRecord(line_.get());
    // Reset first, so the letter reports a zero fee when its level has none.
    letter.fee = Currency();
    if (letter.levelFee != Currency()) {
        // Computed before the fee joins the total, so a percentage applies to the items alone.
        letter.fee = LetterFee(letter.levelFee, letter.percent, letter.total, settings_.ledgerCurrency,
                               static_cast<int>(letter.currency));
        ClearRecord(fee_.get());
        SetFieldValue(fee_.get(), f::fbGebTxt, Text(f::sMahnGebuehr).c_str());
        SetMoney(fee_.get(), f::fbGebBetrag, letter.fee);
        FormPrintBlock(job_, kGebuehr);
        // Added only after the fee block is printed, as with the lines. Items of 200 and a fee of
        // 5 bring the last footer to 205.
        letter.total += letter.fee;
        SetMoney(totals_.get(), f::fbMahnBetrag, letter.total);
    }
    if (request_.final && letter.dunning && payment_.wanted(letter) && payment_.inFooter()) {
        ClearRecord(footerForm_.get());
        SetMoney(footerForm_.get(), f::fbMahnBetrag, letter.total);
        // Filled this late because the form carries the total including the fee. On failure the
        // last footer is not printed, and the caller has to give up the letter.
        if (!payment_.fill(footerForm_.get(), letter, person)) return false;
    }
    return FormPrintFooter(job_) != 0;
}

bool LetterJob::print(bool askAfterPrint)
{
    // The job is closed before it goes to the output, the same order PaymentForm::print keeps.
    FormClose(job_);
    bool printed = FormPrint(job_) != 0;
    // The question comes only after a successful print, and any answer other than Yes makes the
    // letter count as not printed.
    if (printed && askAfterPrint)
        printed = DLLMsgBox(Instance(), ktutils::kYesNoBox, request_.window, f::sMahnDruckErfolgreich) == IDYES;
    return printed;
}

int LetterJob::onEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    // The user pointer is the object that open() registered, which leads from the static callback
    // back to the member function.
    return static_cast<LetterJob*>(user)->event(event, p);
}

// Returns 1 when the event was dealt with and 0 when it was not, as for a field not computed here
// or a missing record.
int LetterJob::event(unsigned long event, tagFORMEVENTPARAMS* p)
{
    // Handled before the check of p, which this branch does not use.
    if (event == FORMEVENT_NEWPAGE) {
        FormSetSysFields(request_.window, job_, request_.final ? nullptr : Text(f::sMahnInfodruck).c_str(),
                         static_cast<int>(currency_), static_cast<int>(currency_), FALSE, -1);
        return 1;
    }
    if (event != FORMEVENT_VALUE || !p) return 0;
    std::string value;
    switch (p->iField) {
    case f::fbMahnMemo: value = letterText_; break;
    case f::fbMahnKopfText: value = settings_.letterhead; break;
    case kCurrencyField:
        if (!p->hRecord) return 0;
        value = CurrencyCode(detail::ValueOf<LONG>(p->hRecord, f::fbMahnWaehrung));
        break;
    case kSenderField:
        if (!p->hRecord) return 0;
        value = SenderLine(p->hRecord);
        break;
    case kCustomerField:
        if (!p->hRecord) return 0;
        value = ktutils::AccountDisplayNumber(qvx::TextField(p->hRecord, k::PersKtoNummer));
        break;
    case kCountryField: {
        if (!p->hRecord) return 0;
        const LONG country = detail::ValueOf<LONG>(p->hRecord, k::PersKtoLaendercode);
        // A customer in the company's own country gets an empty name: with company country 49,
        // code 49 prints nothing and code 41 is looked up.
        if (country != settings_.companyCountry && countries_) {
            // dbFind searches by the key value held in the record, so the code has to be set
            // first.
            SetFieldValue(countries_.get(), k::LandCode, &country);
            // An unknown country prints no name.
            if (dbFind(countries_.get(), k::LandCode)) value = UpperText(qvx::TextField(countries_.get(), k::LandLand));
        }
        break;
    }
    default: return 0;
    }
    // The handle returned by StringSet is stored back into the event, which carries the text to
    // the runtime.
    p->hValue = StringSet(p->hValue, value.c_str());
    return 1;
}

}  // namespace ktfibu::dunning
