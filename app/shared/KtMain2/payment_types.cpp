#include "KtMain2/payment_types.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "KtMain2/module_instance.h"
#include "dlg/dlg.h"
#include "ids/KtMain2.h"

namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

constexpr std::array<LONG, 19> kKnown = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 17, 18, 19, 20, 21, 22, 23, 25};

bool known(LONG type) { return std::find(kKnown.begin(), kKnown.end(), type) != kKnown.end(); }

DWORD bit(LONG type) { return DWORD(1) << (type - 1); }

}  // namespace

std::span<const LONG> KnownPaymentTypes() { return kKnown; }

DWORD PresetZArten(LONG country)
{
    if (country == kCountrySwitzerland) return bit(22);
    if (country == kCountryAustria) return bit(9) | bit(10) | bit(11) | bit(13);
    return bit(1) | bit(2) | bit(3);
}

LONG UpdateZArten(DWORD* types, LONG type, BOOL on)
{
    if (!types || type < 1 || type > 32) return 1;
    *types = on ? (*types | bit(type)) : (*types & ~bit(type));
    return 1;
}

bool HatZArt(DWORD types, LONG type) { return known(type) && (types & bit(type)) != 0; }

std::string PaymentTypeName(LONG type)
{
    if (type == kPaymentTypeBtx) return "BTX";
    if (type == kPaymentTypeOnline) return "ONLINE";
    char name[32];
    std::snprintf(name, sizeof name, Text(m::sHBZahlungsart).c_str(), int(type));
    return name;
}

std::string PaymentTypeEntry(DWORD types, LONG type)
{
    return (HatZArt(types, type) ? "[x] " : "[  ] ") + PaymentTypeName(type);
}

UINT PaymentTypeConflict(DWORD agreed, LONG type)
{
    if (type == kPaymentTypeOnline && HatZArt(agreed, kPaymentTypeBtx)) return m::sHBBtxMitOnline;
    if (type == kPaymentTypeBtx && HatZArt(agreed, kPaymentTypeOnline)) return m::sHBOnlineMitBtx;
    return 0;
}

LONG FillComboHB(HWND dialog, WORD item, DWORD types)
{
    DlgListClear(dialog, item);
    for (LONG type : kKnown) DlgListAddString(dialog, item, PaymentTypeEntry(types, type).c_str(), type);
    return 1;
}

}  // namespace ktmain2
