// The transfer form of an invoice: the company's house bank as payee, the
// amount, the purposes, the open-item reference and the code line, filled
// into the transfer fields of a record (the page record of every document
// print carries them too) and printed on their own as "Zahlungsvordruck".
#include <optional>
#include <string>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/document_print_modes.h"
#include "AuftragLib/module_instance.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtMain2/bank_connections.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/macros.h"
#include "KtZvk/references.h"
#include "KtZvk/vesr.h"
#include "db/db.h"
#include "forms/print_options.h"
#include "forms/qvxform.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/intl.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace {

using namespace auftraglib::docfields;

// PrintUeberweisung gathers company, constants, document and recipient in one page record, lets
// FillUeberweisung add the transfer fields and prints that record. FillUeberweisung can also be
// called alone with a record of the caller. It reads the document and writes to the target, so
// what the print changed in the page record, such as the recipient's address, does not reach the
// purposes or the customer's bank.
constexpr char kFormLibrary[] = "AuftragLib";
constexpr char kTransferForm[] = "Zahlungsvordruck";
// The limit holds for the template as it is read and for the text after its macros are expanded.
// The buffer has one character more for the closing zero.
constexpr int kPurposeLength = 55;
constexpr int kCodeLineLength = 128;
constexpr int kTransferRecord = 6011;
enum { kTransferHeader = 1, kTransferFooter = 2 };

// A purpose template of the company expanded with the document's data.
std::string Purpose(HWND window, BOOL (*read)(HWND, char*, int), tagWUXRECORD* document, const Currency& discount)
{
    char pattern[kPurposeLength + 1] = "";
    // A template that cannot be read gives an empty purpose, and the form is filled all the same.
    if (!read(window, pattern, sizeof pattern)) return "";
    std::string out;
    ktzvk::ZVKExpandMacro(window, Str(document, k::ABFDocErfNr), Str(document, k::ABFDocOPRefNr),
                          DateField(document, k::ABFDocDatum), qvx::MoneyField(document, k::ABFDocSumme), discount,
                          pattern, &out, Str(document, k::ABFDocKundenNr), kPurposeLength);
    return out;
}

// The house bank's fields and the code line; nothing when the company's
// house bank is missing.
void FillHouseBank(HWND window, int paymentKind, const std::optional<Currency>& amount, tagWUXRECORD* document,
                   tagWUXRECORD* target)
{
    // Leaving early is no error for the caller: the bank fields and the code line keep what the
    // target held before.
    const LONG number = KtGetHausbankNr(window);
    qvx::RecordPtr bank(dbCreateOpenRecord(window, nullptr, "*sHBank", kOpenRead));
    if (!bank) return;
    // dbFind looks for the value that stands in the key field of the record, so the number has to
    // be set first.
    qvx::SetLongField(bank.get(), k::hbNummer, number);
    if (!dbFind(bank.get(), k::hbNummer)) return;
    CopyField(target, t::UebwBankName, bank.get(), k::hbBankBezeichnung);
    CopyField(target, t::UebwAnschrift, bank.get(), k::hbName);
    CopyField(target, t::UebwStrasse, bank.get(), k::hbStrasse);
    CopyField(target, t::UebwOrt, bank.get(), k::hbOrt);
    CopyField(target, t::UebwBLZ, bank.get(), k::hbBankleitzahl);
    std::string account;
    // The account comes from GetVESRKonto and not from the bank record. The same text goes into
    // the field and into the code line, so the two agree.
    ktzvk::GetVESRKonto(window, number, &account);
    SetFieldValue(target, t::UebwKtoNr, account.c_str());
    char line[kCodeLineLength + 1] = "";
    const std::string bankCode = Str(bank.get(), k::hbBankleitzahl);
    // A null amount tells the code line that the payer fills in the sum. The pointer leads into
    // the caller's optional, which outlives this call.
    ktzvk::ZvkGenUebwFussZeile(window, paymentKind, amount ? &amount->Cy() : nullptr,
                               Str(document, k::ABFDocOPRefNr).c_str(), bankCode.c_str(), account.c_str(), line,
                               sizeof line);
    SetFieldValue(target, t::UebwCodeZeile, line);
}

// The customer's bank, the connection its payments use; false when the
// customer's account cannot be read.
bool FillCustomerBank(HWND window, const std::string& customer, tagWUXRECORD* target)
{
    qvx::RecordPtr persons(dbCreateOpenRecord(window, nullptr, "*sPersKto", kOpenRead));
    if (!persons) return false;
    SetFieldValue(persons.get(), k::PersKtoNummer, customer.c_str());
    if (!dbFind(persons.get(), k::PersKtoNummer)) return false;
    ktmain2::BankDetails bank;
    // A customer without a usable connection is no failure: the bank fields stay as they are and
    // the result is still true.
    if (ktmain2::PaymentBankConnection(window, customer, Long(persons.get(), k::PersKtoBankVerbindung), &bank) ==
        ktmain2::PaymentConnection::Found) {
        SetFieldValue(target, t::UebwBankNameKunde, bank.name.c_str());
        SetFieldValue(target, t::UebwBLZKunde, bank.code.c_str());
        SetFieldValue(target, t::UebwKtoNrKunde, bank.account.c_str());
    }
    return true;
}

// A different invoice recipient takes the address of the form; the
// purposes and the customer's bank stay the customer's.
void UseInvoiceRecipient(HWND window, tagWUXRECORD* record)
{
    // The record must already hold the document's fields, because the recipient is looked up from
    // them. Without a different recipient the address of the document stays.
    qvx::RecordPtr persons(dbCreateOpenRecord(window, nullptr, "*sPersKto", kOpenRead));
    if (persons && auftraglib::FindInvoiceRecipient(persons.get(), record))
        auftraglib::CopyRecipientAddress(record, persons.get(), true);
}

}  // namespace

namespace auftraglib {

// The result is 1 when the customer's account could be read. A 0 from the first check means that
// nothing was written, while a 0 from the end leaves all other transfer fields filled.
LONG FillUeberweisung(HWND mainWindow, tagWUXRECORD* document, tagWUXRECORD* target)
{
    tagWUXRECORD* constants = nullptr;
    if (!document || !target || !KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return 0;
    const int paymentKind = static_cast<int>(KtGetZArt(mainWindow));
    tagWUXRECORD* company = nullptr;
    // The company's fields go in first, so that the transfer fields written below win where both
    // set the same field.
    if (KtGetFKonst(mainWindow, &company, FALSE) && company) CopyRecordFields(target, company);

    const Currency total = qvx::MoneyField(document, k::ABFDocSumme);
    // At 2 percent a total of 44,63 gives 0,8926, rounded 0,89. Rounding comes before the
    // comparison with zero below, so a discount of less than half a cent counts as none and the
    // amount is printed.
    Currency discount = total.GetPercent(qvx::MoneyField(document, k::ABFDocSktSatz1), 1);
    discount.Round(2, 0);
    SetFieldValue(target, t::UebwZweck1, Purpose(mainWindow, KtGetVerwendungszweck1, document, discount).c_str());
    SetFieldValue(target, t::UebwZweck2, Purpose(mainWindow, KtGetVerwendungszweck2, document, discount).c_str());

    char reference[kCodeLineLength + 1] = "";
    ktzvk::ZvkFormatOpRefNr(paymentKind, Str(document, k::ABFDocOPRefNr).c_str(), reference, sizeof reference);
    SetFieldValue(target, t::UebwOPRefNr, reference);

    char iso[ktutils::kWaehrungCodeSize] = "";
    KtGetISOWaehrungCode(static_cast<int>(Long(document, k::ABFDocWaehrungIdx)), iso);
    // The form shows the mark as DM; other currencies keep their ISO code.
    SetFieldValue(target, t::UebwWaehrungCode, std::string(iso) == "DEM" ? "DM" : iso);

    // With a cash discount the payer chooses the amount, unless the
    // constants want the full amount on the form.
    std::optional<Currency> amount;
    // Otherwise the three amount fields are not written and the optional stays empty, which
    // carries the open amount on to the code line.
    if (discount == Currency() || Flag(constants, k::FKAbfOptBetragSkonto)) {
        amount = total;
        // With a comma as separator 44,63 becomes the whole text "44,63", the units "44" and the
        // cents "63".
        const ktfibu::dunning::AmountText text = ktfibu::dunning::SplitAmount(total, GetIntl()->sDecimal);
        SetFieldValue(target, t::UebwBetrag, text.whole.c_str());
        SetFieldValue(target, t::UebwBetragDM, text.units.c_str());
        SetFieldValue(target, t::UebwBetragPf, text.cents.c_str());
    }
    // The bank comes after the amount because its code line contains it.
    FillHouseBank(mainWindow, paymentKind, amount, document, target);
    // The customer is taken from the document, since the target may already name a different
    // recipient.
    return FillCustomerBank(mainWindow, Str(document, k::ABFDocKundenNr), target) ? 1 : 0;
}

}  // namespace auftraglib

// The result is 1 only when header, footer and the print itself succeeded. The last three
// parameters have no names and no effect.
LONG PrintUeberweisung(HWND mainWindow, tagWUXRECORD* document, int nonFinal, int withDialog, int toFileAllowed,
                       int altVariant, int altKind, int, int, int)
{
    tagWUXRECORD* constants = nullptr;
    tagWUXRECORD* company = nullptr;
    if (!document || !KtGetFKAbf(mainWindow, &constants, FALSE) || !constants) return 0;
    const UINT title = KtGetLand(mainWindow) == ktutils::kSchweiz ? t::sEsrVordruckTitel : t::sUeberweisungTitel;
    qvx::RecordPtr record(CreateRecord(mainWindow, auftraglib::Instance(), kTransferRecord));
    if (!record) return 0;
    // The order of the copies decides which value stays where records share a field: constants
    // replace the company's, the document replaces both, and the recipient's address comes last.
    if (KtGetFKonst(mainWindow, &company, FALSE) && company) CopyRecordFields(record.get(), company);
    CopyRecordFields(record.get(), constants);
    CopyRecordFields(record.get(), document);
    UseInvoiceRecipient(mainWindow, record.get());
    // The result is not used: when the customer's account cannot be read, the form is still
    // printed with the other fields.
    auftraglib::FillUeberweisung(mainWindow, document, record.get());

    DWORD options = 0;
    // The preview depends on the dialog: a print that is not final but runs without a dialog sets
    // neither option.
    if (withDialog) options |= FORMOPEN_PRINTDIALOG | (nonFinal ? DWORD{FORMOPEN_PREVIEW} : DWORD{0});
    if (!toFileAllowed) options |= FORMOPEN_NOPRINTFILE;
    HFORM job = FormInit(mainWindow, auftraglib::Text(title).c_str());
    if (!job) return 0;
    const std::string variant = altVariant ? auftraglib::FormVariantName(altKind) : kTransferForm;
    BOOL printed = FALSE;
    if (FormOpenExExEx(job, kFormLibrary, kTransferForm, options, FALSE, variant.c_str(), kTransferForm)) {
        // The field procedure gets a pointer to this local, which therefore has to live until the
        // form is closed.
        auftraglib::PrintDocFieldData data{document, nullptr};
        FormSetRecord(job, SETHEADER, kTransferHeader, record.get());
        FormSetRecord(job, SETFOOTER, kTransferFooter, record.get());
        FormSetEvent(job, auftraglib::PrintDocFieldProc, &data);
        // The steps stop at the first failure, but the form is closed in any case. FormExit
        // follows even when the form could not be opened, because the job exists since FormInit.
        printed = FormPrintHeader(job) && FormPrintFooter(job) && FormPrint(job);
        FormClose(job);
    }
    FormExit(job);
    return printed ? 1 : 0;
}
