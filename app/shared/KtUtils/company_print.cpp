// The company constants sheet: the record as the dialog holds it, with the
// country's name, the house bank and the payment kind as texts.
#include <iterator>
#include <string>

#include "KtUtils/company_dialog.h"
#include "KtUtils/company_setup.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/services.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace u = ids::KtUtils;

namespace ktutils {

namespace {

// Blocks of the form and the fields the print fills.
enum : int { kConstantsHeader = 1, kConstants = 2, kConstantsFooter = 3 };
// These numbers must match the field numbers in the form "Firmenkonstanten"; onConstantsFormEvent
// answers for them alone.
enum : int { kFieldCountry = 100, kFieldHouseBank = 101, kFieldPaymentKind = 102 };

// Reaches the callback as an untyped pointer. It only borrows the record and lives on the stack of
// PrintCompanyConstants, so the form must be finished before that function returns.
struct ConstantsPrintJob {
    HWND mainWindow = nullptr;
    tagWUXRECORD* konst = nullptr;
};

// The name in the country table, else the one the set-up offers.
std::string countryName(HWND mainWindow, LONG code)
{
    qvx::RecordPtr land(dbCreateOpenRecord(mainWindow, nullptr, "sLand", kOpenRead));
    char name[40] = "";
    // A table that does not open, a code without a row and a row with an empty name all lead on to
    // the set-up's list.
    if (land && SetFieldValue(land.get(), k::LandCode, &code) && dbFind(land.get(), k::LandCode) &&
        GetFieldValue(land.get(), k::LandLand, name) && name[0])
        return name;
    for (const Country& c : SetupCountries(mainWindow))
        if (c.code == code) return c.name;
    // An unlisted code such as 99 prints as "99"; code 0 prints nothing.
    return code ? std::to_string(code) : std::string();
}

std::string paymentKindText(LONG kind)
{
    // The position is the stored payment kind, so the order must follow the kZahlArt values: kind
    // 2 gives sZahlArtVesr16.
    static constexpr UINT kTexts[] = {u::sZahlArtKeine, u::sZahlArtUeberweisung, u::sZahlArtVesr16, u::sZahlArtVesr27};
    return kind >= 0 && kind < LONG(std::size(kTexts)) ? LoadText(kTexts[kind]) : std::string();
}

int onConstantsFormEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    if (event != FORMEVENT_VALUE) return 0;
    const ConstantsPrintJob& job = *static_cast<const ConstantsPrintJob*>(user);
    std::string value;
    switch (p->iField) {
    case kFieldCountry: value = countryName(job.mainWindow, LongField(job.konst, k::FKonstLaendercode)); break;
    case kFieldHouseBank: {
        // The house banks belong to the payments; the sheet names the number.
        const LONG bank = LongField(job.konst, k::FKonstZVKHausbankNr);
        // Bank 3 prints as "Nr. 3"; bank 0 borrows the text of payment kind 0.
        value = bank ? "Nr. " + std::to_string(bank) : LoadText(u::sZahlArtKeine);
        break;
    }
    case kFieldPaymentKind: value = paymentKindText(LongField(job.konst, k::FKonstZVKZahlArt)); break;
    default: return 0;
    }
    p->hValue = StringSet(p->hValue, value.c_str());
    return 0;
}

}  // namespace

int PrintCompanyConstants(HWND mainWindow, tagWUXRECORD* konst)
{
    if (!konst) return 0;
    ConstantsPrintJob job{mainWindow, konst};
    const std::string title = LoadText(u::sMandantTitel);
    HFORM form = FormInit(mainWindow, title.c_str());
    bool ok = form && FormOpen(form, "KtUtils", "Firmenkonstanten", 0);
    if (ok) {
        FormSetEvent(form, onConstantsFormEvent, &job);
        FormSetSysFields(mainWindow, form, title.c_str(), -1, -1, TRUE, -1);
        // Every section is bound to the same record, so its plain fields need no help from the
        // callback.
        FormSetRecord(form, SETFIRSTHEADER, kConstantsHeader, konst);
        FormSetRecord(form, SETHEADER, kConstantsHeader, konst);
        FormSetRecord(form, SETFOOTER, kConstantsFooter, konst);
        FormSetRecord(form, SETLASTFOOTER, kConstantsFooter, konst);
        FormSetRecord(form, SETBLOCK, kConstants, konst);
        // The first step that fails ends the chain, and the function then returns 0.
        ok = FormPrintHeader(form) && FormPrintBlock(form, kConstants) && FormPrintFooter(form) && FormPrint(form);
        FormClose(form);
    }
    // A form that was created but could not be opened still has to be given back, without
    // FormClose.
    if (form) FormExit(form);
    return ok ? 1 : 0;
}

}  // namespace ktutils
