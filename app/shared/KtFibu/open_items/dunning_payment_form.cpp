// The payment form of a dunning letter: a German transfer form or a Swiss
// payment slip filled with the house bank of the company's dunning
// settings, the reference number, code line and slip account of the
// payments library, the payment purpose built from the items and the letter
// total.
#include <cstdio>
#include <string>

#include "KtFibu/module_instance.h"
#include "KtFibu/open_items/dunning_p.h"
#include "KtFibu/open_items/dunning_rules.h"
#include "KtFibu/open_items/slip_services.h"
#include "KtMain2/bank_connections.h"
#include "KtUtils/company_services.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "host/module_exports.h"
#include "ids/KtFibu.h"
#include "ids/KtrWin.h"
#include "utils/intl.h"
#include "utils/msgbox.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace f = ids::KtFibu;
namespace k = ids::KtrWin;

namespace ktfibu::dunning {
namespace {

constexpr char kPaymentForm[] = "Überw. f. Mahnung";
constexpr std::size_t kCodeLineSize = 256;
constexpr int kOwnFormRecord = 6071;
enum { kPaymentKopf = 1, kPaymentFuss = 2 };

std::string Two(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The payment macros of a purpose template: the item's number, reference,
// date and amount, the payment amount, discount, the customer's own number
// and today's date in parts.
std::string ExpandPurpose(const std::string& text, const std::string& nummer, const std::string& refNr,
                          const Currency& amount, tagWUXRECORD* person)
{
    tagKDATE today{};
    GetCurDate(&today);
    const std::string money = amount.ToStr(2, 0);
    return ExpandPlaceholders(text, {{'O', nummer},
                                     {'R', refNr},
                                     {'D', DateText(today)},
                                     {'B', money},
                                     {'Z', money},
                                     {'P', Currency().ToStr(2, 0)},
                                     {'S', Currency().ToStr(2, 0)},
                                     {'K', qvx::TextField(person, k::PersKtoEigeneKundenNr)},
                                     {'A', DateText(today)},
                                     {'T', Two(today.day)},
                                     {'M', Two(today.month)},
                                     {'J', std::to_string(today.year)}});
}

// The number the slip's reference carries: the item's own number when the
// letter duns one item, so that a credit read back names that item; else
// the letter number, which the letter's dunning positions carry.
std::string SlipNumber(const Letter& letter)
{
    return letter.items.size() == 1 ? letter.items.front().nummer : std::to_string(letter.number);
}

}  // namespace

PaymentForm::PaymentForm(const Request& request, const Settings& settings) : request_(request), settings_(settings) {}

PaymentForm::~PaymentForm()
{
    if (job_) FormExit(job_);
}

bool PaymentForm::wanted(const Letter& letter) const
{
    return request_.final && letter.dunning && settings_.paymentKind != kZahlArtKeine;
}

std::string PaymentForm::purposeLine(const Item& item, tagWUXRECORD* person) const
{
    return ExpandPurpose(settings_.purposeLine, item.nummer, item.refNr, item.rest, person);
}

bool PaymentForm::fill(tagWUXRECORD* record, const Letter& letter, tagWUXRECORD* person) const
{
    HWND window = request_.window;
    qvx::RecordPtr bank(dbCreateOpenRecord(window, nullptr, "*sHBank", ktutils::kOpenRead));
    if (bank) SetFieldValue(bank.get(), k::hbNummer, &settings_.houseBank);
    if (!bank || !dbFind(bank.get(), k::hbNummer)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, window, f::sMahnHausbankUngueltig);
        return false;
    }
    CopyField(record, f::fbUebwBankName, bank.get(), k::hbBankBezeichnung);
    CopyField(record, f::fbUebwAnschrift, bank.get(), k::hbName);
    CopyField(record, f::fbUebwStrasse, bank.get(), k::hbStrasse);
    CopyField(record, f::fbUebwOrt, bank.get(), k::hbOrt);
    CopyField(record, f::fbUebwBLZ, bank.get(), k::hbBankleitzahl);
    // Reference, code line and payee account come from the payments
    // library, which reads the reference back from the credits it imports.
    const auto genRef = qvx::GetModuleProc<ZvkGenOPRefNrProc>(kPaymentsLibrary, kGenOPRefNrExport);
    const auto genLine = qvx::GetModuleProc<ZvkGenUebwFussZeileProc>(kPaymentsLibrary, kGenUebwFussZeileExport);
    const auto slipAccount = qvx::GetModuleProc<GetVESRKontoProc>(kPaymentsLibrary, kGetVESRKontoExport);
    if (!genRef || !genLine || !slipAccount) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, window, f::sMahnZahlscheinOhneZvk);
        return false;
    }
    std::string payee;
    slipAccount(window, settings_.houseBank, &payee);
    SetFieldValue(record, f::fbUebwKtoNr, payee.c_str());
    std::string reference;
    const int kind = static_cast<int>(settings_.paymentKind);
    genRef(window, &reference, letter.konto.c_str(), SlipNumber(letter).c_str(), settings_.houseBank, kind);
    SetFieldValue(record, f::fbUebwOPRefNr, reference.c_str());

    const std::string head = ExpandPurpose(settings_.purposeHead, "", "", letter.total, person);
    const Purpose purpose = PaymentPurpose(head, letter.purposes);
    SetFieldValue(record, f::fbUebwZweck1, purpose.line1.c_str());
    SetFieldValue(record, f::fbUebwZweck2, purpose.line2.c_str());

    const AmountText amount = SplitAmount(letter.total, GetIntl()->sDecimal);
    SetFieldValue(record, f::fbUebwBetrag, amount.whole.c_str());
    SetFieldValue(record, f::fbUebwBetragDM, amount.units.c_str());
    SetFieldValue(record, f::fbUebwBetragPf, amount.cents.c_str());
    char iso[ktutils::kWaehrungCodeSize] = "";
    KtGetISOWaehrungCode(static_cast<int>(letter.currency), iso);
    SetFieldValue(record, f::fbUebwWaehrungCode, std::string(iso) == "DEM" ? "DM" : iso);
    char codeLine[kCodeLineSize] = "";
    const std::string bankCode = qvx::TextField(bank.get(), k::hbBankleitzahl);
    genLine(window, kind, &letter.total.Cy(), reference.c_str(), bankCode.c_str(), payee.c_str(), codeLine,
            sizeof codeLine);
    SetFieldValue(record, f::fbUebwCodeZeile, codeLine);

    CopyField(record, f::fbUebwKundeKurzbez, person, k::PersKtoKurzbez);
    // The customer's bank: the connection entered in the person dialog.
    ktmain2::BankDetails connection;
    ktmain2::PaymentBankConnection(window, qvx::TextField(person, k::PersKtoNummer),
                                   qvx::LongField(person, k::PersKtoBankVerbindung), &connection);
    SetFieldValue(record, f::fbUebwKundeBLZ1, connection.code.c_str());
    SetFieldValue(record, f::fbUebwKundeKto1, connection.account.c_str());
    CopyField(record, f::fbUebwKundeStrasse, person, k::PersKtoStrasse);
    CopyField(record, f::fbUebwKundePlz, person, k::PersKtoLandPlz);
    CopyField(record, f::fbUebwKundeOrt, person, k::PersKtoOrt);
    tagWUXRECORD* company = nullptr;
    if (KtGetFKonst(window, &company, FALSE) && company) CopyRecordFields(record, company);
    return true;
}

bool PaymentForm::prepare(const Letter& letter, tagWUXRECORD* person)
{
    HWND window = request_.window;
    record_.reset(CreateRecord(window, Instance(), kOwnFormRecord));
    if (!record_) return false;
    const UINT title = KtGetLand(window) == ktutils::kSchweiz ? f::sMahnEsrVordruck : f::sMahnUeberweisung;
    job_ = FormInit(window, Text(title).c_str());
    if (!job_) return false;
    // Only the first payment form of a run asks for the printer.
    const DWORD options = dialogShown_ ? DWORD{0} : DWORD{FORMOPEN_PRINTDIALOG};
    if (!FormOpen(job_, kFormLibrary, kPaymentForm, options)) {
        FormExit(job_);
        job_ = nullptr;
        return false;
    }
    dialogShown_ = true;
    if (!fill(record_.get(), letter, person)) return false;
    FormSetRecord(job_, SETHEADER, kPaymentKopf, record_.get());
    FormSetRecord(job_, SETFIRSTHEADER, kPaymentKopf, record_.get());
    FormSetRecord(job_, SETFOOTER, kPaymentFuss, record_.get());
    FormSetRecord(job_, SETLASTFOOTER, kPaymentFuss, record_.get());
    return FormPrintHeader(job_) && FormPrintFooter(job_);
}

bool PaymentForm::print()
{
    if (!job_) return false;
    FormClose(job_);
    const bool printed = FormPrint(job_) != 0;
    FormExit(job_);
    job_ = nullptr;
    record_.reset();
    return printed;
}

}  // namespace ktfibu::dunning
