// The payment constants dialog.
#include "ZahlungLib/constants_dialog.h"

#include <string>

#include "KtFibu/postings/ledger_services.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungLib/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/KtZvk.h"
#include "ids/ZahlungLib.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zahlung {

namespace l = ids::ZahlungLib;
namespace z = ids::KtZvk;

namespace {

constexpr int kPageKonten = 0, kPageVZ = 1;
// The text fields of the constants by page (the Austrian page third).
constexpr WORD kKontenTexte[] = {z::FKZvkInterKto};
constexpr WORD kVZTexte[] = {z::FKZvkVZKonst, z::FKZvkVZVar, z::FKZvkVZKonstKurz, z::FKZvkVZVarKurz};
constexpr WORD kEdifactTexte[] = {z::FKZvkAbteilung, z::FKZvkAnsprechparter, z::FKZvkTelefon};
// The special characters, their code edits and their defaults.
struct Sonderzeichen {
    WORD field, code;
    char standard;
};
constexpr Sonderzeichen kZeichen[] = {
    {z::cStuhl, l::itKonstStuhlCode, '#'}, {z::cHaken, l::itKonstHakenCode, '@'}, {z::cGabel, l::itKonstGabelCode, '!'}};

class KonstDlg : public CMultiDlg {
public:
    explicit KonstDlg(HWND window) : window_(window) {}
    bool build();
    int OnOk() override;
    int OnExit(tagDLGEVENTPARAMS* p) override;

private:
    int page(WORD item) const;
    std::string text(WORD item)
    {
        char buffer[128] = {};
        DlgGetItemValue(GetPage(page(item)), item, QVT_TEXT, buffer, sizeof buffer);
        return buffer;
    }
    void setText(WORD item, const std::string& value)
    {
        DlgSetItemValue(GetPage(page(item)), item, QVT_TEXT, value.c_str());
    }
    void interimName();

    HWND window_;
    qvx::RecordPtr konst_;
    bool austria_ = false;
    int sonderPage_ = 2;
};

int KonstDlg::page(WORD item) const
{
    for (WORD f : kKontenTexte)
        if (f == item) return kPageKonten;
    if (item == z::FZvkAutoZahl || item == l::itKonstInterimName) return kPageKonten;
    for (WORD f : kVZTexte)
        if (f == item) return kPageVZ;
    for (WORD f : kEdifactTexte)
        if (f == item) return 2;
    return sonderPage_;
}

bool KonstDlg::build()
{
    konst_.reset(CreateRecord(window_, ktzvk::Instance(), "$sZvkK"));
    if (!konst_) return false;
    ktzvk::ZvkReadKonst(window_, konst_.get());
    austria_ = KtGetLand(window_) == ktutils::kOesterreich;
    sonderPage_ = austria_ ? 3 : 2;
    if (!Open(window_, Instance(), Text(l::sKonstantenTitel).c_str(), DLGMULTI_PAGES, nullptr, "ZvkKonstTb", nullptr))
        return false;
    for (const char* name : {"ZvkKFibu", "ZvkKVZ"})
        if (!AddPage(Instance(), name)) return false;
    if (austria_ && !AddPage(Instance(), "ZvkEdifactP")) return false;
    if (!AddPage(Instance(), "ZvkSonder")) return false;
    for (WORD f : kKontenTexte) setText(f, qvx::TextField(konst_.get(), f));
    for (WORD f : kVZTexte) setText(f, qvx::TextField(konst_.get(), f));
    if (austria_)
        for (WORD f : kEdifactTexte) setText(f, qvx::TextField(konst_.get(), f));
    LONG automatisch = qvx::LongField(konst_.get(), z::FZvkAutoZahl);
    DlgSetItemValue(GetPage(kPageKonten), z::FZvkAutoZahl, QVT_LONG, &automatisch);
    for (const Sonderzeichen& s : kZeichen) {
        const char c = qvx::CharField(konst_.get(), s.field);
        const char shown = c ? c : s.standard;
        setText(s.field, std::string(1, shown));
        LONG code = static_cast<unsigned char>(shown);
        DlgSetItemValue(GetPage(sonderPage_), s.code, QVT_LONG, &code);
    }
    interimName();
    SelectPage(kPageKonten);
    return true;
}

void KonstDlg::interimName()
{
    const std::string account = text(z::FKZvkInterKto);
    std::string name;
    if (!account.empty())
        GetKontoInfo(window_, account.c_str(), 0, nullptr, &name, nullptr, nullptr, nullptr, nullptr, TRUE);
    setText(l::itKonstInterimName, name);
}

int KonstDlg::OnExit(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID == z::FKZvkInterKto) {
        interimName();
        return 1;
    }
    for (const Sonderzeichen& s : kZeichen) {
        if (p->nItemID == s.code) {
            LONG code = 0;
            DlgGetItemValue(GetPage(sonderPage_), s.code, QVT_LONG, &code, 0);
            if (code > 0 && code < 256) setText(s.field, std::string(1, static_cast<char>(code)));
            return 1;
        }
        if (p->nItemID == s.field) {
            const std::string c = text(s.field);
            LONG code = c.empty() ? 0 : static_cast<unsigned char>(c[0]);
            DlgSetItemValue(GetPage(sonderPage_), s.code, QVT_LONG, &code);
            return 1;
        }
    }
    return 0;
}

int KonstDlg::OnOk()
{
    for (WORD f : kKontenTexte) SetFieldValue(konst_.get(), f, text(f).c_str());
    for (WORD f : kVZTexte) SetFieldValue(konst_.get(), f, text(f).c_str());
    if (austria_)
        for (WORD f : kEdifactTexte) SetFieldValue(konst_.get(), f, text(f).c_str());
    LONG automatisch = 0;
    DlgGetItemValue(GetPage(kPageKonten), z::FZvkAutoZahl, QVT_LONG, &automatisch, 0);
    qvx::SetLongField(konst_.get(), z::FZvkAutoZahl, automatisch ? 1 : 0);
    for (const Sonderzeichen& s : kZeichen) {
        const std::string c = text(s.field);
        const char value = c.empty() ? s.standard : c[0];
        SetFieldValue(konst_.get(), s.field, &value);
    }
    return ktzvk::ZvkWriteKonst(window_, konst_.get()) ? 0 : 1;
}

}  // namespace

LONG PromptZvkKonst(HWND window)
{
    KonstDlg dialog(window);
    if (!dialog.build()) return 0;
    return dialog.Run();
}

}  // namespace zahlung
