// The access-data dialog of an online-banking session.
#include "KtZvk/access_data.h"

#include <cstdlib>

#include "KtZvk/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/KtZvk.h"
#include "utils/msgbox.h"
#include "utils/values.h"

namespace ktzvk {

namespace z = ids::KtZvk;

namespace {

// Asks for PINs and, for orders, TANs. Wrong lengths are only reported on leaving a field; OnOk
// objects just to a second PIN without its TAN.
class ZugangsdatenDlg : public CDlg {
public:
    ZugangsdatenDlg(bool order, bool twoPins) : order_(order), twoPins_(twoPins) {}

    int OnInitDialog() override
    {
        // At the start this depends on the PIN2 the caller passed in; afterwards OnExit adjusts it
        // whenever PIN2 is left.
        EnableItem(z::itZugangTan2, twoPins_);
        if (!order_)
            for (WORD item : {z::itZugangTan1Text, z::itZugangTan1, z::itZugangTan2Text, z::itZugangTan2})
                ShowItem(item, FALSE);
        return 0;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        const WORD item = p->nItemID;
        if (item == z::itZugangPin2) {
            const bool pin2 = !Text(z::itZugangPin2).empty();
            // Cleared before the item is disabled, because a TAN left in a field that can no
            // longer be edited would still be read by OnOk and by GetZugangsdaten.
            if (!pin2) SetItemValue(z::itZugangTan2, QVT_TEXT, "");
            EnableItem(z::itZugangTan2, pin2);
        }
        if (item == z::itZugangPin1 || item == z::itZugangPin2) Pruefe(item, 5, z::sPinFuenfstellig);
        if (item == z::itZugangTan1 || item == z::itZugangTan2) Pruefe(item, 6, z::sTanSechsstellig);
        return 0;
    }

    int OnOk() override
    {
        const std::string pin2 = Text(z::itZugangPin2), tan2 = Text(z::itZugangTan2);
        if (order_ && !pin2.empty() && tan2.empty()) {
            DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, GetSafeHwnd(), z::sZweiTansNoetig);
            return 1;
        }
        // The reverse case, a TAN2 without PIN2, is only pointed out, with the TAN in the message,
        // and does not change the result.
        if (order_ && pin2.empty() && !tan2.empty())
            DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, GetSafeHwnd(), z::sTanUnbenutzt, tan2.c_str());
        return 0;
    }

    std::string Text(WORD item)
    {
        // Holds at most 31 characters and the terminating zero.
        char text[32] = "";
        GetItemValue(item, QVT_TEXT, text, sizeof text);
        return text;
    }

private:
    // A filled entry of another length is reported, and kept.
    void Pruefe(WORD item, std::size_t length, UINT message)
    {
        const std::string text = Text(item);
        if (!text.empty() && text.size() != length)
            DLLMsgBox(Instance(), MB_OK | MB_ICONINFORMATION, GetSafeHwnd(), message);
    }

    bool order_, twoPins_;
};

}  // namespace

int GetZugangsdaten(HWND window, std::string* pin1, std::string* pin2, LONG* tan1, LONG* tan2, int storedTans,
                    int orderFlag)
{
    ZugangsdatenDlg dialog(orderFlag != 0, pin2 && !pin2->empty());
    if (!dialog.Open(window, Instance(), "Zugangsdaten")) return 0;
    // Items are filled between Open and Run and read back after Run, while the dialog object still
    // exists.
    if (pin1 && !pin1->empty()) dialog.SetItemValue(z::itZugangPin1, QVT_TEXT, pin1->c_str());
    if (pin2 && !pin2->empty()) dialog.SetItemValue(z::itZugangPin2, QVT_TEXT, pin2->c_str());
    if (storedTans == 1 && tan1) {
        const std::string held = std::to_string(*tan1);
        dialog.SetItemValue(z::itZugangTan1, QVT_TEXT, held.c_str());
        // TAN1 is now read-only, so reading it back below returns the number already in *tan1.
        dialog.EnableItem(z::itZugangTan1, FALSE);
        dialog.SetItemValue(z::itZugangHinweis, QVT_TEXT, Text(z::sEineTanGespeichert).c_str());
    } else if (storedTans == 2) {
        dialog.SetItemValue(z::itZugangHinweis, QVT_TEXT, Text(z::sZweiTansGespeichert).c_str());
    }
    const int result = dialog.Run();
    if (!result) return 0;
    // PINs are taken over even when empty, so clearing PIN2 in the dialog empties *pin2. The TANs
    // below keep their old value in that case.
    if (pin1) *pin1 = dialog.Text(z::itZugangPin1);
    if (pin2) *pin2 = dialog.Text(z::itZugangPin2);
    const std::string t1 = dialog.Text(z::itZugangTan1), t2 = dialog.Text(z::itZugangTan2);
    if (tan1 && !t1.empty()) *tan1 = std::atol(t1.c_str());
    if (tan2 && !t2.empty()) *tan2 = std::atol(t2.c_str());
    return result;
}

}  // namespace ktzvk
