/*
 * Collects article positions into the lines of a material or time list and asks for the list's
 * options first. MatZeitListBegin runs the dialog and creates the list, and each MatZeitListAddPos
 * then turns the current row into a ListPosition and adds it. The list remembers the last article
 * row between calls, because component rows are counted against it, so rows must arrive in
 * document order with components right after their article.
 */
#include "AuftragLib/material_time_lists.h"

#include <algorithm>

#include "AuftragLib/document_fields.h"
#include "AuftragLib/module_instance.h"
#include "dlg/cdlg.h"
#include "ids/AuftragLib.h"
#include "ids/KtrWin.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace t = ids::AuftragLib;

namespace auftraglib {

using namespace docfields;

ListPosition ReadListPosition(const tagWUXRECORD* r)
{
    ListPosition p;
    p.type = Long(r, k::ABFPosType);
    p.article = Str(r, k::ABFPosArtNr);
    p.name1 = Str(r, k::ABFPosName1);
    p.name2 = Str(r, k::ABFPosName2);
    p.unit = Str(r, k::ABFPosEinheit);
    p.decimals = Long(r, k::ABFPosNKS);
    p.quantity = qvx::MoneyField(r, k::ABFPosMenge);
    p.waste = qvx::MoneyField(r, k::ABFPosVerschnitt);
    for (int i = 0; i < 3; ++i) {
        tagCY time{};
        GetVectorFieldValue(r, k::ABFPosZeit, i, &time);
        p.times[i] = Currency(time);
    }
    p.timeBasis = Long(r, k::ABFPosZeitBasis);
    return p;
}

MatZeitList::MatZeitList(bool timeList, bool combine, const Currency& factor, LONG defaultBasis)
    : timeList_(timeList), combine_(combine), factor_(factor), defaultBasis_(defaultBasis ? defaultBasis : 1)
{
}

ListLine& MatZeitList::lineFor(const ListPosition& p)
{
    // A combined list finds the article regardless of case and keeps the name, unit and decimals
    // of its first row. The reference returned is good only until the next line is appended, which
    // may move the vector's contents.
    if (combine_) {
        auto same = std::find_if(lines_.begin(), lines_.end(),
                                 [&](const ListLine& l) { return qvx::compareNoCase(l.article, p.article) == 0; });
        if (same != lines_.end()) return *same;
    }
    lines_.push_back({p.article, p.name1, p.name2, p.unit, Currency(), p.decimals});
    return lines_.back();
}

void MatZeitList::add(const ListPosition& p)
{
    const bool component = p.type == pos::kStueckliste;
    if (p.type != pos::kNormal && !(component && !timeList_)) return;
    ListLine& line = lineFor(p);
    // The index stays valid when the vector grows, so it can be kept for a later component row
    // where the reference could not.
    const int index = static_cast<int>(&line - lines_.data());

    if (timeList_) {
        const LONG basis = p.timeBasis ? p.timeBasis : defaultBasis_;
        // A basis outside 1 to 3 adds nothing, though the line itself exists by now with its sum
        // unchanged. With basis 2, a second time of 15, quantity 2 and factor 1.5, the line grows
        // by 45.
        if (basis >= 1 && basis <= 3) line.sum += p.times[basis - 1] * p.quantity * factor_;
        return;
    }
    // The waste comes on top of every row, rounded up to the row's decimals.
    Currency amount = p.quantity + p.quantity.GetPercent(p.waste, 1);
    // With quantity 10, waste 5 per cent and no decimals, 10.5 becomes 11.
    amount.Round(p.decimals, 1);
    if (!component) {
        lastArticleAmount_ = amount;
        lastArticleLine_ = index;
    } else {
        // Only the first component takes the article's amount back; the -1 keeps later ones from
        // doing so again, while the amount itself stays for the multiplication. An article of 4
        // with components of 2 and 3 ends at 0, and the components count 8 and 12. In a combined
        // list the line keeps what other rows of the same article added.
        if (lastArticleLine_ >= 0) {
            lines_[lastArticleLine_].sum -= lastArticleAmount_;
            lastArticleLine_ = -1;
        }
        amount *= lastArticleAmount_;
    }
    lines_[index].sum += amount;
}

std::string ListQuantityText(const Currency& sum, LONG decimals, bool timeList)
{
    // The decimals come from the position row, so they are brought into the range 0 to 4 before
    // formatting.
    const int places = timeList ? 0 : static_cast<int>(std::clamp<LONG>(decimals, 0, 4));
    return sum.ToStr(places, 1);
}

}  // namespace auftraglib

namespace {

constexpr int kOptionsRecord = 5009;

// "PrintZeitList": the combine switch of a material list or the time
// factor of a time list.
class ListOptionsDialog : public CDlg {
public:
    explicit ListOptionsDialog(bool timeList) : timeList_(timeList) {}

    int OnInitDialog() override
    {
        DlgSetCaption(m_hWnd, auftraglib::Text(timeList_ ? t::sZeitlisteDrucken : t::sMateriallisteDrucken).c_str());
        ShowItem(t::Zusammenfassen, !timeList_);
        ShowItem(t::ZeitFaktor, timeList_);
        ShowItem(t::itZeitFaktorText, timeList_);
        return 0;
    }

private:
    bool timeList_;
};

}  // namespace

LONG MatZeitListBegin(HWND mainWindow, LONG timeList, const tagCY* factor, LONG defaultBasis,
                      MatZeitListState** handle)
{
    // The handle is cleared before anything can fail, so after a cancel the caller holds null and
    // may still pass it to MatZeitListPrint.
    if (!handle) return 0;
    *handle = nullptr;
    qvx::RecordPtr options(CreateRecord(mainWindow, auftraglib::Instance(), kOptionsRecord));
    if (!options) return 0;
    qvx::SetMoneyField(options.get(), t::ZeitFaktor, factor ? Currency(*factor) : Currency(1));
    ListOptionsDialog dialog(timeList != 0);
    if (!dialog.Open(mainWindow, auftraglib::Instance(), "PrintZeitList")) return 0;
    dialog.SetRecord(options.get());
    if (dialog.Run() != 1) return 0;
    dialog.GetRecord(options.get());
    // An empty field means the switch was left off, so the test is for null and not for a value.
    const bool combine = !FieldValueIsNull(options.get(), t::Zusammenfassen);
    *handle = new MatZeitListState{
        mainWindow, auftraglib::MatZeitList(timeList != 0, combine,
                                            qvx::MoneyField(options.get(), t::ZeitFaktor), defaultBasis)};
    return 1;
}

LONG MatZeitListAddPos(tagWUXRECORD* positions, MatZeitListState* handle)
{
    // The result is 1 even for a row type the list ignores; 0 means only that an argument was
    // null.
    if (!positions || !handle) return 0;
    handle->list.add(auftraglib::ReadListPosition(positions));
    return 1;
}
