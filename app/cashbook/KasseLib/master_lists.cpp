/*
 * Prints the cash registers and the voucher types through one shared routine, which takes the
 * range from the first to the last record of a table and hands it to the form print. The register
 * list adds a callback that computes two fields when their value is requested: the currency code,
 * and the balance, which a query sums for that register. The main window travels as the callback's
 * user value because both the query and the balance function need it. The voucher type list passes
 * no callback.
 */
#include "KasseLib/master_lists.h"

#include <string>

#include "KasseLib/module_instance.h"
#include "KasseLib/queries.h"
#include "KtUtils/context.h"
#include "KtUtils/currencies.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "forms/form.h"
#include "host/print_selection.h"
#include "ids/KasseLib.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KasseLib;

namespace kasse {
namespace {

constexpr char kFormLibrary[] = "KasseLib";
// Header, header, row, footer, last footer.
constexpr int kListBlocks[5] = {1, 1, 2, 3, 3};
// The register list's computed fields.
constexpr int kBestandFeld = 10;
constexpr int kWaehrungFeld = 11;

std::string registerField(HWND mainWindow, const tagWUXRECORD* r, int field)
{
    if (field == kWaehrungFeld) {
        char code[ktutils::kWaehrungCodeSize] = "";
        KtGetWaehrungCode(qvx::LongField(r, k::KasseWaehrung), code);
        return code;
    }
    const Currency bestand =
        KasseGesamtBestand(mainWindow, qvx::LongField(r, k::KasseNummer), qvx::MoneyField(r, k::KasseEroeffBestand));
    char text[64] = "";
    ValueToStr(QVT_CURRENCY, &bestand.Cy(), text);
    return text;
}

// The text goes back through hValue, not the return value, which is 0 on every path; for fields
// other than 10 and 11 hValue stays as it came.
int registerValue(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    if (event != FORMEVENT_VALUE || !p || !p->hRecord) return 0;
    if (p->iField != kBestandFeld && p->iField != kWaehrungFeld) return 0;
    const std::string text = registerField(static_cast<HWND>(user), p->hRecord, p->iField);
    p->hValue = StringSet(p->hValue, text.c_str());
    return 0;
}

// A whole-table print in number order; a failure shows the message.
LONG printTable(HWND mainWindow, tagWUXRECORD* record, WORD key, UINT title, UINT subtitle, const char* form,
                UINT failure, PRINTEVENTPROC event)
{
    qvx::RecordPtr from(CreateDuplicateRecord(record));
    qvx::RecordPtr to(CreateDuplicateRecord(record));
    if (!from || !to) return 0;
    // The last record is sought only after a first one was found; otherwise both bounds stay as
    // duplicated.
    if (dbGetFirst(from.get(), key)) dbGetLast(to.get(), key);
    const int result = PrintSelectionEx2(mainWindow, record, from.get(), to.get(), key, Text(title).c_str(),
                                         Text(subtitle).c_str(), kFormLibrary, form, kListBlocks, nullptr, event,
                                         mainWindow);
    if (result < 0) {
        Meldung(mainWindow, ktutils::kInfoBox, failure);
        return 0;
    }
    return result > 0 ? 1 : 0;
}

}  // namespace
}  // namespace kasse

using namespace kasse;

Currency KasseGesamtBestand(HWND mainWindow, LONG nummer, const Currency& eroeffBestand)
{
    std::int64_t sum = 0;
    // A failed query counts as a sum of zero, leaving the opening balance alone.
    if (!dbGetNumberFromSQLEx(mainWindow, sql::kSummeKasse, {nummer}, &sum)) sum = 0;
    tagCY cy{};
    // The sum is taken as CY units of one ten-thousandth: 125000 is 12.50, and an opening balance
    // of 100.00 then gives 112.50.
    cy.int64 = sum;
    return eroeffBestand + Currency(cy);
}

LONG KassenListeDrucken(HWND mainWindow)
{
    qvx::RecordPtr kassen(dbCreateOpenRecord(mainWindow, nullptr, "*sKassen", ktutils::kOpenRead));
    if (!kassen) return 0;
    const bool austria = KtGetLand(mainWindow) == ktutils::kOesterreich;
    return printTable(mainWindow, kassen.get(), k::KasseNummer, austria ? s::sKassaListe : s::sKassenListe,
                      s::sKassenNachNummern, austria ? "Kassabuchstamm" : "Kassenbuchstamm", s::sKassenDruckFehler,
                      registerValue);
}

LONG BelegartenListeDrucken(HWND mainWindow, tagWUXRECORD* record)
{
    // Holds the record only when it is opened here; one passed in stays the caller's and is not
    // released.
    qvx::RecordPtr own;
    if (!record) {
        own.reset(dbCreateOpenRecord(mainWindow, Instance(), "$sBelArt", ktutils::kOpenRead));
        record = own.get();
    }
    if (!record) return 0;
    return printTable(mainWindow, record, s::BelArtNummer, s::sBelegeListe, s::sBelegeNachNummern,
                      "Buchungsbelege", s::sBelegeDruckFehler, nullptr);
}
