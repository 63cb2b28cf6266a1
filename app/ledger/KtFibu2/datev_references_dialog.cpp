// The dialog that gives a range of customers or suppliers consecutive DATEV
// account references, or deletes them.
#include <cctype>
#include <cstdlib>

#include "KtFibu2/datev_exchange.h"
#include "KtFibu2/dialog_support.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtFibu2/module_instance.h"
#include "KtMain2/person_accounts.h"
#include "KtUtils/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/KtFibu2.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/wux.h"

namespace f = ids::KtFibu2;

namespace ktfibu2 {
namespace {

// The values are the page numbers, so the order must follow the AddPage calls in build().
enum ReferencePage { kCreatePage, kDeletePage };

char FirstLetter(const std::string& number)
{
    // toupper is undefined for most negative values, which a plain char above 127 can become;
    // hence the cast. An empty number gives 0.
    return number.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(number[0])));
}

class ReferencesDlg : public CMultiDlg {
public:
    explicit ReferencesDlg(HWND main) : main_(main) {}

    bool build()
    {
        if (!Open(main_, Instance(), Text(f::sDatevVerweiseTitel).c_str(), DLGMULTI_PAGES, nullptr, "tbVerweise",
                  nullptr))
            return false;
        if (!AddPage(Instance(), "Fortlaufend") || !AddPage(Instance(), "Loeschen")) return false;
        const LONG step = 1;
        SetItemValue(f::FortSchrittweite, QVT_LONG, &step, kCreatePage);
        SetItemLong(GetPage(kCreatePage), f::itDatevVerweisPruefen, 1);
        // A silent check at the start lets checkStart propose a first reference before the user
        // enters a range; with empty fields it is the one for 'D'.
        check(kCreatePage, false);
        return true;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        // Runs without messages, so the proposed start follows a changed letter while faults in
        // the input wait for OnOk.
        check(p->nPage == kDeletePage ? kDeletePage : kCreatePage, false);
        return 0;
    }

    int OnOk() override
    {
        const int page = GetCurrentPage() == kDeletePage ? kDeletePage : kCreatePage;
        // check() also fills from_ and to_, which the deletion and the run below use. A refusal, a
        // cancel or a failure returns 1, a completed action 0.
        if (!check(page, true)) return 1;
        if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, GetSafeHwnd(),
                      page == kCreatePage ? f::sDatevVerweiseAnlegen : f::sDatevVerweiseLoeschen) != IDOK)
            return 1;
        if (page == kDeletePage) return datev::DeleteReferences(main_, from_, to_) ? 0 : 1;
        datev::ReferenceRun run;
        run.from = from_;
        run.to = to_;
        run.start = std::atol(text(f::FortBeginn, kCreatePage).c_str());
        GetItemValue(f::FortSchrittweite, QVT_LONG, &run.step, kCreatePage);
        run.duplicateCheck = ItemLong(GetPage(kCreatePage), f::itDatevVerweisPruefen) != 0;
        return datev::CreateReferences(main_, run) ? 0 : 1;
    }

private:
    std::string text(WORD item, int page)
    {
        char buffer[32] = "";
        GetItemValue(item, QVT_TEXT, buffer, page, sizeof buffer);
        return std::string(qvx::trim(buffer));
    }

    void setText(WORD item, const std::string& value, int page) { SetItemValue(item, QVT_TEXT, value.c_str(), page); }

    // The range (and on the create page the start) in order; the message of
    // the first fault is shown when asked. Whether it is in order.
    bool check(int page, bool withMessages)
    {
        const WORD fromItem = page == kCreatePage ? f::FortVon : f::LoeschVon;
        const WORD toItem = page == kCreatePage ? f::FortBis : f::LoeschBis;
        from_ = text(fromItem, page);
        to_ = text(toItem, page);
        // An empty end takes the letter of the other one: nothing and K000500 give K000001 as the
        // start, D000005 and nothing give D999999 as the end, two empty ones D000001 to D999999.
        if (from_.empty()) from_ = std::string(1, to_.empty() ? 'D' : FirstLetter(to_)) + "000001";
        if (to_.empty()) to_ = std::string(1, FirstLetter(from_)) + "999999";
        std::string message;
        // The letters are compared without regard to case; the order afterwards is a comparison of
        // texts, not of numbers.
        if (FirstLetter(from_) != FirstLetter(to_))
            message = Text(f::sDatevBisUngueltig) +
                      Text(FirstLetter(from_) == 'D' ? f::sDatevKeinDebitor : f::sDatevKeinKreditor);
        else if (to_ < from_)
            message = Text(f::sDatevBisKleiner);
        // The completed values are written back before a message appears, so the user sees the
        // range it refers to.
        if (withMessages) {
            setText(fromItem, from_, page);
            setText(toItem, to_, page);
        }
        if (message.empty() && page == kCreatePage) message = checkStart();
        if (!message.empty() && withMessages) DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), "%s", message.c_str());
        return message.empty();
    }

    // Proposes the start behind the references given when the letter
    // changed, and checks it against the letter's range.
    std::string checkStart()
    {
        const char letter = FirstLetter(from_);
        // The proposal is made once for each change of letter; proposing at each check would
        // overwrite a start the user has typed.
        if (letter != proposedFor_) {
            proposedFor_ = letter;
            setText(f::FortBeginn, ktmain2::PersKtoNextDatevNumber(main_, letter), kCreatePage);
        }
        // D takes 10000 to 69999 and K 70000 to 99999, so 70000 is refused for D. Empty text reads
        // as 0 and is refused for both.
        const long start = std::atol(text(f::FortBeginn, kCreatePage).c_str());
        if (letter == 'D' && (start < 10000 || start > 69999)) return Text(f::sDatevDebitorBereich);
        if (letter == 'K' && (start < 70000 || start > 99999)) return Text(f::sDatevKreditorBereich);
        return "";
    }

    HWND main_;
    std::string from_, to_;
    char proposedFor_ = 0;
};

}  // namespace

LONG DatevVerweiseBearbeiten(HWND main)
{
    ReferencesDlg dlg(main);
    if (!dlg.build()) return 0;
    return dlg.Run();
}

}  // namespace ktfibu2
