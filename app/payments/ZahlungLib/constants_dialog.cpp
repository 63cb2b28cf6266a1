// The payment constants dialog.
#include "ZahlungLib/constants_dialog.h"

#include <cstdio>
#include <optional>
#include <string>

#include "KtFibu/postings/ledger_services.h"
#include "KtMain2/account_lookup.h"
#include "KtMain2/person_editor.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "KtZvk/module_instance.h"
#include "KtZvk/payment_constants.h"
#include "ZahlungLib/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/KtMain2.h"
#include "ids/KtZvk.h"
#include "ids/ZahlungLib.h"
#include "utils/msgbox.h"
#include "utils/process.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace zahlung {

namespace l = ids::ZahlungLib;
namespace z = ids::KtZvk;

namespace {

// These two pages have fixed positions. The special characters come last, on page 3 behind the
// Austrian page or on page 2 without it; sonderPage_ holds which.
constexpr int kPageKonten = 0, kPageVZ = 1;
// The text fields of the constants by page (the Austrian page third).
constexpr WORD kKontenTexte[] = {z::FKZvkInterKto};
constexpr WORD kVZTexte[] = {z::FKZvkVZKonst, z::FKZvkVZVar, z::FKZvkVZKonstKurz, z::FKZvkVZVarKurz};
constexpr WORD kEdifactTexte[] = {z::FKZvkAbteilung, z::FKZvkAnsprechparter, z::FKZvkTelefon};
// The special characters, their code edits and their defaults.
struct Sonderzeichen {
    // field holds the character itself, code is the edit with its number. standard is used when
    // the character is empty, both on loading and on saving.
    WORD field, code;
    char standard;
};
constexpr Sonderzeichen kZeichen[] = {
    {z::cStuhl, l::itKonstStuhlCode, '#'}, {z::cHaken, l::itKonstHakenCode, '@'}, {z::cGabel, l::itKonstGabelCode, '!'}};

// Edits one constants record, konst_, which build() reads and OnOk() writes back. In between, the
// values live in the dialog items, and the event handlers keep dependent items in step. The field
// numbers of the record serve as item numbers too, so one WORD addresses both.
class KonstDlg : public CMultiDlg {
public:
    explicit KonstDlg(HWND window) : window_(window) {}
    bool build();
    int OnOk() override;
    int OnExit(tagDLGEVENTPARAMS* p) override;
    int OnClick(tagDLGEVENTPARAMS* p) override;
    int OnLookup(tagDLGEVENTPARAMS* p) override;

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
    void zeichentabelle();

    HWND window_;
    qvx::RecordPtr konst_;
    bool austria_ = false;
    int sonderPage_ = 2;
};

// Finds the page that holds an item; text() and setText() rely on it. An item not listed here
// counts as one of the special characters' page, so a new field elsewhere must be added. The
// Edifact fields give page 2 in any country, which is why callers check austria_ first.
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
    // The order of the AddPage calls fixes the page numbers that page() returns: 0 and 1 here,
    // then the Austrian page if there is one, then the special characters.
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
        // An empty constant shows its default, such as '#' with code 35. The cast to unsigned char
        // below keeps codes above 127 positive: a char of -28 shows as 228.
        const char shown = c ? c : s.standard;
        setText(s.field, std::string(1, shown));
        LONG code = static_cast<unsigned char>(shown);
        DlgSetItemValue(GetPage(sonderPage_), s.code, QVT_LONG, &code);
    }
    interimName();
    SelectPage(kPageKonten);
    return true;
}

// Takes the account from the dialog, not from the record, so the edit must be filled before the
// call. An empty account skips the look-up and clears the name.
void KonstDlg::interimName()
{
    const std::string account = text(z::FKZvkInterKto);
    std::string name;
    if (!account.empty())
        GetKontoInfo(window_, account.c_str(), 0, nullptr, &name, nullptr, nullptr, nullptr, nullptr, TRUE);
    setText(l::itKonstInterimName, name);
}

// Updates the partner of the item just left: the account's name, the character for a code, or the
// code for a character. Returns 1 for these items and 0 for others.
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
            // Codes from 1 to 255 are taken, so 64 puts '@' into the edit. With 0 or 300 the
            // character stays as it was.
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

// A variable of a purpose-text menu appended to its edit (the four menus in
// the order of the edits, each with eight entries: the constant parts'
// variables or the variable parts', as in the person dialog's menus).
int KonstDlg::OnClick(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID == l::itKonstStuhlTabelle || p->nItemID == l::itKonstHakenTabelle ||
        p->nItemID == l::itKonstGabelTabelle) {
        zeichentabelle();
        return 1;
    }
    if (p->nItemID < l::cmdKonstVZKonstErste || p->nItemID > l::cmdKonstVZLetzte) return 0;
    static constexpr WORD kEdits[] = {z::FKZvkVZKonst, z::FKZvkVZVar, z::FKZvkVZKonstKurz, z::FKZvkVZVarKurz};
    const int n = p->nItemID - l::cmdKonstVZKonstErste;
    // Eight entries to a menu: n = 12 gives edit 1, a variable part, and entry 4; n = 19 gives
    // edit 2, a constant part, and entry 3. Odd edits are the variable parts, so the order of
    // kEdits matters.
    const WORD edit = kEdits[n / 8];
    const bool variablePart = (n / 8) % 2 != 0;
    const std::optional<ktmain2::PurposeVariable> variable = ktmain2::PurposeVariableOf(
        static_cast<WORD>((variablePart ? ids::KtMain2::cmdVZOpNummer : ids::KtMain2::cmdVZKundennummer) + n % 8));
    if (!variable) return 1;
    // Without a result from AppendedPurpose the edit keeps its text.
    if (const std::optional<std::string> next = ktmain2::AppendedPurpose(text(edit), variable->code))
        setText(edit, *next);
    return 1;
}

// The desktop's character map, to look a character up (a running one comes
// to the front when started again).
void KonstDlg::zeichentabelle()
{
    for (const char* program : {"gucharmap", "kcharselect"}) {
        // The first program found is started and ends the search; the message appears only when
        // neither is found.
        if (qvx::ProgramPath(program).empty()) continue;
        qvx::StartProgram(program, {});
        return;
    }
    Message(window_, ktutils::kInfoBox, Text(l::sKeineZeichentabelle));
}

// The look-up key on the interim account opens the account list.
int KonstDlg::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (p->nItemID != z::FKZvkInterKto) return 0;
    char number[32] = {};
    // number goes in with the current account and comes back with the chosen one. The edit is
    // changed only when BrowseKtoEx reports a choice.
    std::snprintf(number, sizeof number, "%s", text(z::FKZvkInterKto).c_str());
    if (BrowseKtoEx(window_, '*', number, '*')) {
        setText(z::FKZvkInterKto, number);
        interimName();
    }
    return 1;
}

// Copies the items back into konst_ and saves it. Returns 0 when the constants were written and 1
// when not.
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
        // A cleared edit saves the default, so an empty '@' field is stored as '@' again; of a
        // longer text the first character counts.
        const char value = c.empty() ? s.standard : c[0];
        SetFieldValue(konst_.get(), s.field, &value);
    }
    return ktzvk::ZvkWriteKonst(window_, konst_.get()) ? 0 : 1;
}

}  // namespace

// Returns 0 when the dialog cannot be built, otherwise the result of Run().
LONG PromptZvkKonst(HWND window)
{
    KonstDlg dialog(window);
    if (!dialog.build()) return 0;
    return dialog.Run();
}

}  // namespace zahlung
