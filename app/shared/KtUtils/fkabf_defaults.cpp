// The default order-processing constants of a company that has none, or
// only the incomplete row its creation wrote: chosen by the product variant
// and by the regional setting's country (not the company's), then stored
// as the company's one row.
#include <string>

#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/tlninfo.h"
#include "ids/KtUtils.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "utils/intl.h"
#include "win/module.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtUtils;

namespace {

// A money field from ten-thousandths.
void setMoney(tagWUXRECORD* r, WORD field, long long tenThousandths)
{
    tagCY value{};
    value.int64 = tenThousandths;
    SetFieldValue(r, field, &value);
}

void setString(tagWUXRECORD* r, WORD field, UINT stringId)
{
    SetFieldValue(r, field, ktutils::LoadText(stringId).c_str());
}

// The document number fields and the letter each number text begins with.
struct NumberField {
    WORD field;
    char letter;
};
constexpr NumberField kNumbers[] = {
    {k::FKAbfNrAngebot, 'O'},      {k::FKAbfNrAuftrag, 'A'},  {k::FKAbfNrLS, 'L'},
    {k::FKAbfNrRechnung, 'R'},     {k::FKAbfNrProforma, 'P'}, {k::FKAbfNrBestellung, 'B'},
    {k::FKAbfNrPreisanfrage, 'F'}, {k::FKAbfNrAconto, 'C'},   {k::FKAbfNrAufmass, 'U'},
};

enum class Region { Germany, Austria, Switzerland };

Region regionOfSettings()
{
    const int country = GetIntl()->iCountry;
    if (country == 41 || country / 10 == 41) return Region::Switzerland;
    return country == 43 ? Region::Austria : Region::Germany;
}

}  // namespace

BOOL CTlnInfo::CreateFKAbf()
{
    if (!fkabf_) return FALSE;
    tagWUXRECORD* r = fkabf_.get();
    const LONG variant = KtGetAppType(mainWindow_);
    const bool lean = variant == 5 || variant == 7;
    const bool fullStock = !lean && variant != 9;
    const bool craft = variant == 6;  // working times, metals, calculation
    const Region region = regionOfSettings();
    // A new company's row names the voucher type of cash sales that the
    // cash book's set-up gave it; it stays.
    const bool named = !FieldValueIsNull(r, k::FKAbfBelegArt);
    const LONG cashSaleType = qvx::LongField(r, k::FKAbfBelegArt);
    ClearRecord(r);
    if (named) qvx::SetLongField(r, k::FKAbfBelegArt, cashSaleType);

    for (WORD field : {k::FKAbfRundung1, k::FKAbfRundung2, k::FKAbfRundung3}) setMoney(r, field, 100);
    for (WORD field : {k::FKAbfLohnErlFaktor, k::FKABFTGKFaktor, k::FKABFVGKFaktor}) setMoney(r, field, 10000);
    for (WORD field : {k::FKABFMatGKProzent, k::FKABFMatGewProzent, k::FKABFFertGKProzent, k::FKABFFertGewProzent})
        setMoney(r, field, 0);
    qvx::SetLongField(r, k::FKAbfOptMenge, fullStock);
    for (WORD field : {k::FKAbfOptKdMemo, k::FKAbfOptEPreis, k::FKAbfOptImmerLS}) qvx::SetLongField(r, field, 1);
    qvx::SetLongField(r, k::FKAbfOptSteuer, region != Region::Switzerland);
    for (const NumberField& number : kNumbers) {
        const std::string text = number.letter + std::string("000001");
        SetFieldValue(r, number.field, text.c_str());
    }
    for (WORD field : {k::FKAbfKopienAngebot, k::FKAbfKopienAuftrag, k::FKAbfKopienLS, k::FKAbfKopienRechnung,
                       k::FKAbfKopienProforma, k::FKAbfKopienBestellung, k::FKAbfKopienAconto})
        qvx::SetLongField(r, field, 1);
    SetFieldValue(r, k::FKAbfKassenKonto, "S100000");
    SetFieldValue(r, k::FKAbfScheckKonto, "S133000");
    qvx::SetLongField(r, k::FKAbfDocDefault, 3);
    qvx::SetLongField(r, k::FKAbfStFrei, 0);
    qvx::SetLongField(r, k::FKAbfOptWEFibu, 0);
    for (int i = 0; i < 3; ++i) setString(r, k::FKAbfPreisGrp1 + i, s::sPreisGrp1 + i);
    if (craft)
        for (int i = 0; i < 3; ++i) setString(r, k::FKAbfZeitGrp1 + i, s::sZeitGrp1 + i);
    qvx::SetLongField(r, k::FKAbfBruttoAuf, 1);
    qvx::SetLongField(r, k::FKAbfMitLager, fullStock);
    qvx::SetLongField(r, k::FKAbfMitNeMetall, craft);
    qvx::SetLongField(r, k::FKAbfMitKalkulation, craft);
    for (int i = 0; i < 4; ++i) setString(r, k::FKAbfNEMaterial1 + i, s::sNEMaterial1 + i);
    const LONG units[] = {1, 10, 100, 1000};
    for (int i = 0; i < 4; ++i) SetVectorFieldValue(r, k::FKAbfPreisEinheit, i, &units[i]);
    qvx::SetLongField(r, k::FKAbfSeiteRABuch, 1);
    qvx::SetLongField(r, k::FKAbfSeiteWEBuch, 1);
    qvx::SetLongField(r, k::FKAbfOptLiefEKNeu, fullStock);
    // Choices of the sum's rounding: 0 = 0,01, 2 = 0,05, 3 = 0,10.
    qvx::SetLongField(r, k::FKABFRundungSumme, region == Region::Switzerland ? 2 : region == Region::Austria ? 3 : 0);
    qvx::SetLongField(r, k::FKAbfOptRgInFuss, 1);
    qvx::SetLongField(r, k::FKAbfErlKtoAufbau, 4);
    qvx::SetLongField(r, k::FKAbfDocDrucktyp, craft ? 7 : 2);
    const LONG base = 100;
    for (int i = 0; i < 4; ++i) SetVectorFieldValue(r, k::FKAbfNEKursBasis, i, &base);
    // Flat prices and statistics in the company's ledger currency, not in
    // whatever currency the list holds first (the national one, DM).
    const LONG ledger = GetFKonst(FALSE) ? fibuWaehrung_ : 0;
    for (int i = 0; i < 3; ++i) SetVectorFieldValue(r, k::FKAbfCurrencyIdx, i, &ledger);
    qvx::SetLongField(r, k::FKAbfStatistikIdx, ledger);
    return UpdateFKAbf();
}
