// The dialog "AdrUmwandeln": the target kind, its new number (the next
// free one offered) and whether the address stays. OK checks the number
// again and converts; a failed conversion keeps the dialog open.
#include "KtMain2/address_conversion.h"
#include "KtMain2/fields.h"
#include "KtMain2/module_instance.h"
#include "KtMain2/person_accounts.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtMain2.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace m = ids::KtMain2;

namespace ktmain2 {
namespace {

// A kind with its radio button and number field.
struct Target {
    char kind;
    WORD button;
    WORD number;
};
// The order matters: chosenTarget falls back to the third entry, so reordering the table changes
// which kind that is.
constexpr Target kTargets[] = {{kKindCustomer, m::itAdrKunde, m::itAdrKundenNr},
                               {kKindSupplier, m::itAdrLieferant, m::itAdrLieferantenNr},
                               {kKindEmployee, m::itAdrMitarbeiter, m::itAdrMitarbeiterNr}};

class AddressConversionDialog : public CDlg {
public:
    // The preset is 0 for a free choice or the letter of one kind. It only steers which controls
    // OnInitDialog checks and disables.
    AddressConversionDialog(HWND mainWindow, std::string address, char preset)
        : mainWindow_(mainWindow), address_(std::move(address)), preset_(preset)
    {
    }

    // All three number fields are filled first, whichever kind is preset. With preset 'K' the
    // supplier button is checked, and the buttons and number fields of the customer and the
    // employee are disabled; with 0 the customer is checked and everything stays enabled.
    int OnInitDialog() override
    {
        offerFreeNumbers();
        const bool fixed = preset_ != 0;
        for (const Target& t : kTargets) {
            const bool chosen = fixed ? t.kind == preset_ : t.kind == kKindCustomer;
            CheckButton(t.button, chosen);
            if (fixed && !chosen) {
                EnableItem(t.button, FALSE);
                EnableItem(t.number, FALSE);
            }
        }
        return 0;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        for (const Target& t : kTargets)
            if (p->nItemID == t.number) {
                // The result is dropped because the user has already seen the message; it is OnOk
                // that decides whether the number may be used.
                numberAccepted(t);
                return 1;
            }
        return 0;
    }

    int OnOk() override
    {
        const Target& target = chosenTarget();
        // Checked again even if the field was checked on leaving it: the number may have been
        // taken since then, or the offered one never looked at. Returning 1 keeps the dialog open.
        if (!numberAccepted(target)) return 1;
        AddressConversion c;
        c.address = address_;
        c.kind = target.kind;
        c.number = ItemText(GetSafeHwnd(), target.number);
        c.keep = checked(m::itAdrBelassen);
        return ConvertAddress(mainWindow_, GetSafeHwnd(), c) ? 0 : 1;
    }

private:
    bool checked(WORD item)
    {
        LONG on = 0;
        GetItemValue(item, QVT_LONG, &on);
        return on != 0;
    }

    const Target& chosenTarget()
    {
        for (const Target& t : kTargets)
            if (checked(t.button)) return t;
        // Reached only when none of the three buttons is checked. The reference stays valid
        // because the table is static.
        return kTargets[2];
    }

    void offerFreeNumbers()
    {
        // One record serves all three kinds: each search leaves its number in the record's number
        // field, which is copied to the page before the next search overwrites it. A kind without
        // a free number gets no offer.
        qvx::RecordPtr account(dbCreateOpenRecord(mainWindow_, nullptr, "*sPersKto", ktutils::kOpenReadWrite));
        if (!account) return;
        for (const Target& t : kTargets)
            if (PersKtoNextFreeNumber(mainWindow_, account.get(), t.kind, kPersonNumberLimit))
                SetItemValue(t.number, QVT_TEXT, TextField(account.get(), k::PersKtoNummer).c_str());
    }

    // The number of the field, or the message why it cannot be taken.
    bool numberAccepted(const Target& t)
    {
        const std::string number = ItemText(GetSafeHwnd(), t.number);
        switch (CheckNewAccountNumber(mainWindow_, t.kind, number)) {
        case NewNumberCheck::Valid: return true;
        case NewNumberCheck::Invalid:
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), m::sAdrNummerUngueltig);
            return false;
        case NewNumberCheck::Taken:
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), m::sAdrNummerVorhanden, number.c_str());
            return false;
        }
        // The three results return above; any other value counts as not accepted.
        return false;
    }

    HWND mainWindow_;
    std::string address_;
    char preset_;
};

}  // namespace
}  // namespace ktmain2

using namespace ktmain2;

int PersKtoDoAdresseUmwandeln(HWND mainWindow, tagWUXRECORD* address)
{
    return PersKtoDoAdresseUmwandelnEx(mainWindow, address, 0);
}

int PersKtoDoAdresseUmwandelnEx(HWND mainWindow, tagWUXRECORD* address, char preset)
{
    if (!address) return 0;
    // The number is copied into the dialog, so the record is not used once the dialog has been
    // constructed.
    AddressConversionDialog dialog(mainWindow, TextField(address, k::PersKtoNummer), preset);
    if (!dialog.Open(mainWindow, Instance(), "AdrUmwandeln")) return 0;
    return dialog.Run() == 1 ? 1 : 0;
}
