// The list of the surcharges with its edit page: the rate kept in step in
// its two forms, the range shown by kind (article numbers or article
// groups), the two share check boxes kept in ZuschlFlags and the search code.
#include <string>

#include "KtAbf/article_browse.h"
#include "KtAbf/article_dialog.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/surcharges.h"
#include "KtMain1/order_combos.h"
#include "KtMain1/search_trees.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/list_support.h"
#include "br/br.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace ktabf {
namespace {

// Bits of ZuschlFlags, one for each share check box; both set give 6.
constexpr LONG kOnMaterial = 2, kOnWorkingTime = 4;
// Index 0 is the lower end of the range and index 1 the upper. Both arrays are walked with the
// same index, so their order must match.
constexpr WORD kGroupItems[2] = {a::itZuschlGrpVon, a::itZuschlGrpBis};
constexpr WORD kNumberItems[2] = {k::ZuschlVon, k::ZuschlBis};

// Drives the edit page of the list through browser events. editOpened has to run first, because
// the other handlers reach the page through frame_. Then loaded carries the row's special values
// to the page and readPage carries them back; the search code travels in searchCode_ between the
// two.
class SurchargeList : public CBrowser {
public:
    explicit SurchargeList(HWND mainWindow) : mainWindow_(mainWindow) {}
    int OnEvent(int event, tagBROWSEREVENTPARAMS* p) override;

private:
    // Looks up page 0 of the frame each time, so it depends on the frame_ that editOpened stored.
    HWND page() const { return DlgMultiGetDlg(frame_, 0); }
    void editOpened(HWND frame);
    void newSurcharge(tagWUXRECORD* row, const tagWUXRECORD* node);
    void loaded(const tagWUXRECORD* row);
    void readPage(tagWUXRECORD* row);
    void showRange(LONG kind, bool clear);
    void clicked(WORD item);
    void lookUp(WORD item);
    void showPath() { DlgSetItemValue(page(), a::itZuschlSuchPfad, QVT_TEXT, SearchTreePath(mainWindow_, searchCode_).c_str()); }
    // Reads the kind now chosen on the page, which can differ from the one in the row until
    // readPage has run.
    LONG kind() const
    {
        LONG value = 0;
        DlgGetItemValue(page(), k::ZuschlTyp, QVT_LONG, &value);
        return value;
    }

    HWND mainWindow_;
    HWND frame_ = nullptr;
    // The search code behind the path on the page. The page shows only the path text, so this
    // member is what readPage stores.
    tagTREEVAL searchCode_{};
    // One combo for each end of the range, attached to the items in kGroupItems.
    CArtGrpCombo groups_[2];
};

int SurchargeList::OnEvent(int event, tagBROWSEREVENTPARAMS* p)
{
    switch (event) {
    case BREVENT_PRINT: return 1;
    case BREVENT_EDITOPEN: editOpened(p->hDlg); return 1;
    case BREVENT_NEWRECORD: newSurcharge(p->pRecord, p->pTreeRecord); return 0;
    // A copied row needs the same page setup as a loaded one: path, check boxes and range fields
    // all come from the row.
    case BREVENT_COPYRECORD:
    case BREVENT_LOADRECORD: loaded(p->pRecord); return 0;
    case BREVENT_READDIALOG: readPage(p->pRecord); return 1;
    case BREVENT_LOOKUP: lookUp(p->nID); return 1;
    case BREVENT_CLICK: clicked(p->nID); return 1;
    case BREVENT_CHANGED:
        // Only the two rate fields matter here; the changed one is the source and the other is
        // recalculated from it.
        if (p->nID == k::ZuschlFaktor || p->nID == k::ZuschlProzent) ZuschlagReCalcRate(page(), p->nID);
        return 1;
    default: return CBrowser::OnEvent(event, p);
    }
}

void SurchargeList::editOpened(HWND frame)
{
    frame_ = frame;
    HWND edit = page();
    // The list is emptied first so that filling it again does not double the entries.
    DlgListClear(edit, k::ZuschlTyp);
    // Indexed by the kind, so the order must follow kZuschlPosition 0, kZuschlGruppe 1 and
    // kZuschlArtikel 2. The kind is also stored as the value of each list entry, which is what
    // kind() gets back.
    const UINT kinds[] = {a::sZuschlAufPosition, a::sZuschlAufGruppe, a::sZuschlAufArtikel};
    for (LONG kind = kZuschlPosition; kind <= kZuschlArtikel; ++kind)
        DlgListAddString(edit, k::ZuschlTyp, Text(kinds[kind]).c_str(), kind);
    FillComboSchlbez(mainWindow_, edit, k::ZuschlUStArt, ktmain2::kSteuerArtikel, TRUE, nullptr);
    FillComboSchlbez(mainWindow_, edit, k::ZuschlErlGrp, ktmain2::kErloesGruppen, TRUE, nullptr);
    for (int i = 0; i < 2; ++i) {
        groups_[i].Init(mainWindow_);
        groups_[i].Attach(DlgGetItem(edit, kGroupItems[i]));
        groups_[i].Fill();
    }
}

// A new surcharge is filed under the node chosen in the list's tree, adds
// nothing (factor 1) and applies to material and working time of every
// position.
void SurchargeList::newSurcharge(tagWUXRECORD* row, const tagWUXRECORD* node)
{
    // Reset first, or a new surcharge without a tree node would inherit the search code of the row
    // shown before.
    searchCode_ = tagTREEVAL{};
    if (node) GetFieldValue(node, k::ABFBaumCode, &searchCode_);
    SetFieldValue(row, k::ZuschlSuchCode, &searchCode_);
    qvx::SetMoneyField(row, k::ZuschlFaktor, Currency(1));
    qvx::SetLongField(row, k::ZuschlFlags, kOnMaterial | kOnWorkingTime);
    qvx::SetLongField(row, k::ZuschlTyp, kZuschlPosition);
    // Must come last, since loaded takes the search code, flags and kind from the row just filled.
    loaded(row);
}

void SurchargeList::loaded(const tagWUXRECORD* row)
{
    HWND edit = page();
    GetFieldValue(row, k::ZuschlSuchCode, &searchCode_);
    showPath();
    // For example, flags 4 leave the material box empty and tick the working time box.
    const LONG flags = qvx::LongField(row, k::ZuschlFlags);
    const BOOL material = (flags & kOnMaterial) != 0, workingTime = (flags & kOnWorkingTime) != 0;
    DlgSetItemValue(edit, a::itZuschlMaterial, QVT_BOOL, &material);
    DlgSetItemValue(edit, a::itZuschlArbeitszeit, QVT_BOOL, &workingTime);
    const LONG kind = qvx::LongField(row, k::ZuschlTyp);
    // No clearing here: the texts belong to the loaded row and must survive.
    showRange(kind, false);
    // Group ranges are stored in the same two fields as article numbers, but are shown in separate
    // combos, so they are copied across by hand.
    if (kind == kZuschlGruppe)
        for (int i = 0; i < 2; ++i)
            DlgSetItemValue(edit, kGroupItems[i], QVT_TEXT, qvx::TextField(row, kNumberItems[i]).c_str());
}

void SurchargeList::readPage(tagWUXRECORD* row)
{
    HWND edit = page();
    // Fills the row from the pages first. The writes below come after it so that they have the
    // last word, and the kind tested further down is read from this row.
    DlgMultiGetRecord(frame_, -1, row);
    BOOL material = FALSE, workingTime = FALSE;
    DlgGetItemValue(edit, a::itZuschlMaterial, QVT_BOOL, &material);
    DlgGetItemValue(edit, a::itZuschlArbeitszeit, QVT_BOOL, &workingTime);
    // Builds the whole field from the two boxes, so any other bit the row held is dropped.
    qvx::SetLongField(row, k::ZuschlFlags, (material ? kOnMaterial : 0) | (workingTime ? kOnWorkingTime : 0));
    SetFieldValue(row, k::ZuschlSuchCode, &searchCode_);
    // Only a group range needs moving: its texts sit in the combos and must land in ZuschlVon and
    // ZuschlBis.
    if (qvx::LongField(row, k::ZuschlTyp) != kZuschlGruppe) return;
    for (int i = 0; i < 2; ++i) {
        char group[32] = "";
        DlgGetItemValue(edit, kGroupItems[i], QVT_TEXT, group, sizeof group);
        SetFieldValue(row, kNumberItems[i], group);
    }
}

// Position numbers have no range fields; article groups the group combos,
// article numbers the two number fields.
void SurchargeList::showRange(LONG kind, bool clear)
{
    HWND edit = page();
    for (int i = 0; i < 2; ++i) {
        // After a change of kind the old texts make no sense, as a group is not an article number.
        // Both pairs are emptied, the hidden one included, so no stale range stays behind.
        if (clear) {
            DlgSetItemValue(edit, kNumberItems[i], QVT_TEXT, "");
            DlgSetItemValue(edit, kGroupItems[i], QVT_TEXT, "");
        }
        // Kind 1 shows only the combos, kind 2 only the number fields and kind 0 neither.
        DlgItemShow(edit, kNumberItems[i], kind == kZuschlArtikel);
        DlgItemShow(edit, kGroupItems[i], kind == kZuschlGruppe);
    }
    for (WORD title : {a::itZuschlVonTitel, a::itZuschlBisTitel}) DlgItemShow(edit, title, kind != kZuschlPosition);
}

void SurchargeList::clicked(WORD item)
{
    if (item == k::ZuschlTyp) {
        showRange(kind(), true);
        return;
    }
    if (item != a::itZuschlSuchbaum) return;
    qvx::RecordPtr node(dbCreateOpenRecord(mainWindow_, nullptr, "*ABFBaum", ktmain2::kOpenRead));
    // The node's code and path are taken over only on result 1. The row itself receives the code
    // later, in readPage.
    if (node && BrowseArtSuchBaum(mainWindow_, node.get(), nullptr, &searchCode_) == 1) {
        GetFieldValue(node.get(), k::ABFBaumCode, &searchCode_);
        showPath();
    }
}

// An article number of the range chosen from the article list, from the
// typed number on, or by search code when nothing is typed.
void SurchargeList::lookUp(WORD item)
{
    // The lookup offers articles, so it does nothing for the other kinds or for other items.
    if ((item != k::ZuschlVon && item != k::ZuschlBis) || kind() != kZuschlArtikel) return;
    qvx::RecordPtr article(dbCreateOpenRecord(mainWindow_, nullptr, "*sArtikel", ktmain2::kOpenRead));
    if (!article) return;
    char typed[32] = "";
    DlgGetItemValue(page(), item, QVT_TEXT, typed, sizeof typed);
    const WORD key = typed[0] ? WORD(k::ArtNr) : WORD(k::ArtSuchCode);
    // The chosen number goes into the field the lookup was called from; the other end of the range
    // stays as it is.
    if (BrowseArtikel(mainWindow_, article.get(), key, typed, FALSE, FALSE, FALSE))
        DlgSetItemValue(page(), item, QVT_TEXT, qvx::TextField(article.get(), k::ArtNr).c_str());
}

}  // namespace

// Without a record, start value or key, BrowseZuschlag opens its own record and uses its default
// key.
LONG BrowseSurcharges(HWND mainWindow) { return BrowseZuschlag(mainWindow, nullptr, nullptr, 0); }

}  // namespace ktabf

LONG BrowseZuschlag(HWND mainWindow, tagWUXRECORD* surcharge, const char* start, WORD key)
{
    using namespace ktabf;
    // Declared before the list, so it is destroyed after it and the list never outlives the record
    // it works on. It stays empty when the caller passes a record, which then remains the
    // caller's.
    qvx::RecordPtr own;
    if (!surcharge) {
        own.reset(dbCreateOpenRecord(mainWindow, nullptr, "*Zuschlag", ktmain2::kOpenReadWrite));
        surcharge = own.get();
    }
    if (!surcharge) return 0;
    SurchargeList list(mainWindow);
    // Printing is taken out of the edit flags, in line with OnEvent, which answers the print event
    // itself.
    const DWORD flags = ktmain2::ListFlags(mainWindow, ktmain2::kEditListFlags & ~DWORD(BRF_PRINT),
                                           BRF_SEARCH | BRF_CHOOSE);
    if (!list.Open(mainWindow, Instance(), "BrZuschlag", surcharge, flags)) return 0;
    BrowserSetMemoField(list.GetSafeHwnd(), k::ZuschlLangText);
    list.AddEditDlg(Instance(), "DlgZuschlag");
    // The edit page and memo field are set up before this call, because the list is worked with
    // inside Run. The result is kept so that the list can be closed before returning.
    const int result = list.Run(key ? key : WORD(k::ZuschlTypKey), start);
    list.Close();
    return result;
}
