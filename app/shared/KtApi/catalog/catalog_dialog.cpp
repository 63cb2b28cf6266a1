// The dialog "CatalogUpload". The catalogue tree lives in a CatalogTree;
// the tree view shows it, each view item carrying its item's id.
#include "KtApi/catalog/catalog_dialog.h"

#include <algorithm>
#include <vector>

#include "KtAbf/article_browse.h"
#include "KtApi/catalog/catalog_store.h"
#include "KtApi/catalog/catalog_tree.h"
#include "KtApi/catalog/catalog_upload.h"
#include "KtApi/module_instance.h"
#include "KtMain1/order_combos.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/online_services.h"
#include "controls/treeview.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "rtf/rtftext.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktapi {

namespace {

namespace a = ids::KtApi;
namespace k = ids::KtrWin;
using catalog::CatalogActions;
using catalog::CatalogEntry;
using catalog::CatalogNode;
using catalog::CatalogTree;
using catalog::Saved;
using Id = CatalogTree::Id;

constexpr WORD kPictures = 3000;
constexpr WORD kTree = 3001;
constexpr WORD kDescription = 3003;
constexpr WORD kNewCatalog = 3004;
constexpr WORD kDeleteCatalog = 3005;
constexpr WORD kNewBranch = 3006;
constexpr WORD kAddArticles = 3007;
constexpr WORD kDeleteItem = 3008;
constexpr WORD kUpload = 3009;
constexpr WORD kSave = 3010;
constexpr WORD kCatalogs = 3020;
constexpr WORD kShops = 3021;
constexpr WORD kPriceGroup = 3022;
constexpr WORD kCapacity = 3023;
constexpr WORD kCurrency = 3024;
constexpr WORD kTaxKind = 3025;
// Articles get this image; categories and the root get image 1.
constexpr int kArticleImage = 2;
constexpr UINT kConfirmBox = ktutils::kWarningBox | 1;  // OK and Cancel

// The description of an article added to a catalogue: its second name and
// its long text as plain text.
std::string articleDescription(const tagWUXRECORD* article)
{
    std::string text = qvx::TextField(article, k::ArtName2);
    std::string longText;
    const std::string rtf = qvx::TextField(article, k::ArtLangText);
    // A null result leaves the long text empty. The converted buffer is copied and then given back
    // with StringFree.
    if (char* plain = RtfToAnsi(rtf.c_str())) {
        longText = plain;
        StringFree(&plain);
    }
    // The line break is added only between two texts: "Hammer" and "300 g" become "Hammer\r\n300
    // g", while one of them alone stays as it is.
    if (!text.empty() && !longText.empty()) text += "\r\n";
    return text + longText;
}

// The dialog works on one catalogue at a time: number_ says which, current_ is a working copy of
// its entry in entries_, and tree_ holds its items. Choices made in the controls reach entries_
// through storeEntry, and the tree is written separately by saveTree. The services and both
// records are borrowed and must outlive the dialog.
class CCatalogUploadDlg : public CDlg {
public:
    CCatalogUploadDlg(HWND mainWindow, ktutils::OnlineServices& services, tagWUXRECORD* shops, tagWUXRECORD* rows)
        : main_(mainWindow), services_(services), shops_(shops), rows_(rows)
    {
    }

    int OnInitDialog() override
    {
        // The list is loaded while the currency box is still empty, so selectCatalog does not show
        // the entry yet. showEntry follows below, once the boxes hold the values it selects.
        loadList();
        fillShops();
        FillComboWaehrung(main_, m_hWnd, kCurrency, 0, FALSE, nullptr);
        FillComboPreisArtEx(main_, m_hWnd, kPriceGroup, 0, FALSE, TRUE);
        ListClear(kTaxKind);
        ListAddString(kTaxKind, Text(a::sKatNetto).c_str(), catalog::kNetto);
        ListAddString(kTaxKind, Text(a::sKatBrutto).c_str(), catalog::kBrutto);
        showEntry();
        CheckButton(kPictures, pictures_);
        loadTree();
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        // Filling the tree and setting its selection can raise clicks of their own. While render
        // runs they are ignored, since shown_ is then only partly filled; render brings the
        // buttons up to date itself when it is done.
        if (!p || rendering_) return 0;
        switch (p->nItemID) {
        case kCatalogs: pickCatalog(); return 1;
        case kShops: pickShop(); return 1;
        case kTree: updateButtons(); return 1;
        case kNewCatalog: newCatalog(); return 1;
        case kDeleteCatalog: deleteCatalog(); return 1;
        case kNewBranch: newBranch(); return 1;
        case kAddArticles: addArticles(); return 1;
        case kDeleteItem: deleteItem(); return 1;
        case kSave: saveTree(); return 1;
        case kUpload: upload(); return 1;
        default: return 0;
        }
    }

    int OnFocus(tagDLGEVENTPARAMS* p) override
    {
        // The item is remembered on entry because another one may already be selected when the
        // text is taken, and the text would then go to the wrong item.
        if (p && p->nItemID == kDescription) describing_ = selected();
        return 0;
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        if (p && p->nItemID == kDescription) takeDescription();
        return 0;
    }

    // A label edited in place: the item keeps it; the root's names the
    // catalogue.
    int OnEvent(int event, tagDLGEVENTPARAMS* p) override
    {
        if (event != DLGEVENT_CHANGE || !p || p->nItemID != kTree) return 0;
        // A view item that is not in shown_ gives -1, which is turned away by the next line.
        const Id id = idOf(reinterpret_cast<HTREEITEM>(p->lParam));
        if (!tree_.contains(id)) return 0;
        const std::string label = p->lParam2 ? reinterpret_cast<const char*>(p->lParam2) : "";
        // An edit that ends with the same text counts as handled but does not mark the tree as
        // changed.
        if (label == tree_.node(id).label) return 1;
        tree_.node(id).label = label;
        changed_ = true;
        if (id == tree_.root()) renameCatalog(label);
        return 1;
    }

    int OnCancel(tagDLGEVENTPARAMS*) override
    {
        // The entry and the list are stored without asking; the question concerns only the tree.
        // The entry goes first because saveList writes entries_, not the controls.
        storeEntry();
        saveList();
        askSave();
        return 0;
    }

private:
    // ------------------------------------------------------ catalogue list

    void loadList()
    {
        entries_ = catalog::LoadCatalogList(main_, shops_);
        ListClear(kCatalogs);
        // Each line carries its entry's list key, so a pick is matched by that key and does not
        // depend on the line's place in the box.
        for (const CatalogEntry& e : entries_) ListAddString(kCatalogs, e.name.c_str(), e.listKey);
        selectCatalog();
    }

    // The entry of the current number becomes current; a number without
    // one gets a new entry.
    void selectCatalog()
    {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const CatalogEntry& e) { return e.number == number_; });
        if (it == entries_.end()) {
            // The list size is taken before the new line is added.
            CatalogEntry e = catalog::NewCatalogEntry(number_, ListGetSize(kCatalogs));
            e.name = Text(a::sKatNeuerKatalog);
            ListAddString(kCatalogs, e.name.c_str(), e.listKey);
            entries_.push_back(e);
            // push_back may move the entries and make the old iterator invalid, so it is set
            // again.
            it = entries_.end() - 1;
        }
        current_ = *it;
        // An empty currency box means that OnInitDialog has not filled the boxes yet; it shows the
        // entry itself later.
        if (m_hWnd && DlgListGetSize(m_hWnd, kCurrency) > 0) showEntry();
    }

    void showEntry()
    {
        selectData(kCatalogs, current_.listKey);
        selectData(kCurrency, current_.currency);
        selectData(kTaxKind, current_.taxKind);
        selectData(kPriceGroup, current_.priceGroup);
        // The capacity belongs to the chosen shop and not to the catalogue entry.
        SetItemValue(kCapacity, QVT_TEXT, capacity_.c_str());
    }

    void selectData(WORD item, LONG data) { DlgListSetCurIndex(m_hWnd, item, DlgListFindIndex(m_hWnd, item, data)); }

    LONG currentData(WORD item, LONG fallback)
    {
        const int index = ListGetCurIndex(item);
        // With nothing selected the caller's value stands. An entry whose currency is not in the
        // box thus keeps it when storeEntry runs.
        return index >= 0 ? DlgListGetItemData(m_hWnd, item, index) : fallback;
    }

    // The choices of the dialog into the current entry and the list.
    void storeEntry()
    {
        current_.currency = currentData(kCurrency, current_.currency);
        current_.taxKind = currentData(kTaxKind, current_.taxKind);
        current_.priceGroup = currentData(kPriceGroup, current_.priceGroup);
        pictures_ = ktutils::IsChecked(m_hWnd, kPictures);
        // The working copy goes back under number_, so this has to run before number_ changes.
        for (CatalogEntry& e : entries_)
            if (e.number == number_) e = current_;
    }

    void saveList()
    {
        // Called only when the dialog closes; until then added, removed and renamed catalogues
        // exist just in entries_.
        if (catalog::SaveCatalogList(main_, shops_, entries_) == Saved::Failed)
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, a::sKatListeNichtGespeichert);
    }

    void pickCatalog()
    {
        // Both calls work on the catalogue named by number_, so they come before the new choice is
        // put there. Otherwise the old entry and tree would be written under the new number.
        storeEntry();
        askSave();
        const LONG key = currentData(kCatalogs, current_.listKey);
        for (const CatalogEntry& e : entries_)
            if (e.listKey == key) number_ = e.number;
        selectCatalog();
        loadTree();
    }

    void newCatalog()
    {
        askSave();
        storeEntry();
        // One above the last entry's number, so 5 after 4, and 0 for an empty list. This counts on
        // the last entry having the highest number. As no entry carries the new number yet,
        // selectCatalog creates one.
        number_ = entries_.empty() ? 0 : entries_.back().number + 1;
        selectCatalog();
        loadTree();
    }

    void deleteCatalog()
    {
        if (DLLMsgBox(Instance(), kConfirmBox, m_hWnd, a::sKatLoeschenFrage) != IDOK) return;
        // Anything but Done leaves the line, the entry and the tree as they were.
        if (catalog::DeleteCatalogTree(main_, number_) != Saved::Done) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, a::sKatNichtGeloescht);
            return;
        }
        // The line is looked up by the key in current_, which must still be that of the deleted
        // catalogue; selectCatalog replaces it further down.
        DlgListDelIndex(m_hWnd, kCatalogs, DlgListFindIndex(m_hWnd, kCatalogs, current_.listKey));
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                      [&](const CatalogEntry& e) { return e.number == number_; }),
                       entries_.end());
        // The last remaining catalogue becomes current. When none is left, number 0 makes
        // selectCatalog create a new one, so the dialog is never without a catalogue.
        number_ = entries_.empty() ? 0 : entries_.back().number;
        selectCatalog();
        // Loading also clears changed_, so no question follows about the tree that has just been
        // deleted.
        loadTree();
    }

    void renameCatalog(const std::string& label)
    {
        // The name is cut to the permitted length for the list, while the root item keeps the
        // label as it was typed. Working copy, entry and list line are all changed, or the next
        // storeEntry would bring the old name back.
        current_.name = std::string(qvx::utf8Left(label, catalog::kCatalogNameLength));
        for (CatalogEntry& e : entries_)
            if (e.number == number_) e.name = current_.name;
        DlgListChangeString(m_hWnd, kCatalogs, current_.name.c_str(), DlgListFindIndex(m_hWnd, kCatalogs, current_.listKey));
        selectData(kCatalogs, current_.listKey);
    }

    // ------------------------------------------------------------- shops

    void fillShops()
    {
        ListClear(kShops);
        const std::vector<std::string> names = services_.shops();
        const int count = static_cast<int>(names.size());
        // Shops are numbered from 1, as shop_ is: of three shops the first carries 1 and is
        // names[0], the last carries 3 and is names[2].
        for (int i = 1; i <= count; ++i) ListAddString(kShops, names[static_cast<std::size_t>(i - 1)].c_str(), i);
        if (count == 0) {
            // The placeholder carries 1 as well, so the initial shop_ finds a line to select in
            // the disabled box.
            ListAddString(kShops, Text(a::sKatKeinShop).c_str(), 1);
            EnableItem(kShops, FALSE);
        }
        // Without a shop there is nowhere to send the catalogue.
        EnableItem(kUpload, count > 0);
        selectData(kShops, shop_);
        capacity_ = services_.shopItemCount(shop_);
    }

    void pickShop()
    {
        shop_ = static_cast<int>(currentData(kShops, shop_));
        // The count is fetched again for each pick, because the upload is given this text along
        // with the shop.
        capacity_ = services_.shopItemCount(shop_);
        SetItemValue(kCapacity, QVT_TEXT, capacity_.c_str());
    }

    // -------------------------------------------------------------- tree

    HWND treeWindow() { return GetItem(kTree); }

    Id idOf(HTREEITEM item)
    {
        const auto at = std::find(shown_.begin(), shown_.end(), item);
        // The test for a null item is needed because shown_ holds null at the ids that are not in
        // the tree. Without it, no selection at all would be taken for one of those ids.
        return item && at != shown_.end() ? static_cast<Id>(at - shown_.begin()) : -1;
    }

    Id selected() { return idOf(TreeViewGetCurSel(treeWindow())); }

    // Shows the tree anew and selects the item (none: the first).
    void render(Id select)
    {
        rendering_ = true;
        HWND tree = treeWindow();
        TreeViewClear(tree);
        // Clearing the view makes the old item handles worthless, so the table is built again from
        // nothing.
        shown_.clear();
        std::vector<Id> order = tree_.preOrder();
        for (Id id : order) {
            // Ids need not come in ascending order. If 5 comes first, the table grows to six
            // places, with 0 to 4 null until their items are inserted.
            if (static_cast<std::size_t>(id) >= shown_.size()) shown_.resize(static_cast<std::size_t>(id) + 1, nullptr);
            const CatalogNode& n = tree_.node(id);
            const Id parent = tree_.parent(id);
            // Pre-order puts a parent before its children, so its handle is already in the table.
            // The root has no parent and is inserted at the top level.
            const HTREEITEM parentItem = parent >= 0 ? shown_[static_cast<std::size_t>(parent)] : nullptr;
            const int image = n.isArticle ? kArticleImage : 1;
            shown_[static_cast<std::size_t>(id)] = TreeViewInsertItemEx(tree, TVI_LAST, parentItem, n.label.c_str(), id,
                                                                       image, n.isArticle ? kArticleImage : 0);
        }
        if (!tree_.contains(select) && !order.empty()) select = order.front();
        if (tree_.contains(select)) TreeViewSetCurSel(tree, shown_[static_cast<std::size_t>(select)]);
        // Reset before updateButtons, so that clicks count again from here.
        rendering_ = false;
        updateButtons();
    }

    void loadTree()
    {
        // Must come before render, which ends in takeDescription. Otherwise the text still in the
        // field would be written to the item with the same id in the newly loaded tree.
        describing_ = -1;
        Id last = tree_.load(catalog::LoadCatalogRows(rows_, number_));
        // A catalogue without stored rows starts with a root that bears its name, so there is
        // something to add branches to.
        if (tree_.empty()) last = tree_.addRoot(current_.name);
        render(last);
        // Set last, so neither the loading nor a root added here leads to the question about
        // saving.
        changed_ = false;
    }

    void takeDescription()
    {
        if (tree_.contains(describing_)) {
            const std::string text = ktutils::ItemText(m_hWnd, kDescription);
            // Only a real difference marks the tree as changed; just passing through the field
            // does not.
            if (text != tree_.node(describing_).description) {
                tree_.node(describing_).description = text;
                changed_ = true;
            }
        }
        // Forgetting the item makes a second call harmless, and many paths call this more than
        // once. OnFocus sets it again.
        describing_ = -1;
    }

    void updateButtons()
    {
        // The field is overwritten at the end of this method, so text typed for the previous item
        // has to be taken out first.
        takeDescription();
        const Id sel = selected();
        const CatalogActions can = tree_.actions(sel);
        EnableItem(kNewBranch, can.newBranch);
        EnableItem(kAddArticles, can.addArticles);
        EnableItem(kDeleteCatalog, can.deleteCatalog);
        EnableItem(kDeleteItem, can.deleteItem);
        const std::string text = tree_.contains(sel) ? tree_.node(sel).description : std::string();
        SetItemValue(kDescription, QVT_TEXT, text.c_str());
    }

    // The selected item when it may hold children.
    Id container()
    {
        const Id sel = selected();
        // An article cannot hold children, so it gives -1 just as no selection does, and newBranch
        // and addArticles then do nothing.
        return tree_.contains(sel) && !tree_.node(sel).isArticle ? sel : -1;
    }

    bool deepEnough(Id parent)
    {
        // True while the parent's code still leaves room for a level below it; otherwise the user
        // is told and the caller gives up.
        if (catalog::ChildElement(tree_.node(parent).code)) return true;
        DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, a::sKatZehnEbenen);
        return false;
    }

    void newBranch()
    {
        takeDescription();
        const Id parent = container();
        if (parent < 0 || !deepEnough(parent)) return;
        const std::optional<Id> added = tree_.addCategory(parent, Text(a::sKatNeueKategorie));
        if (!added) return;
        changed_ = true;
        render(*added);
        // Editing can start only after render, because the new item has no view handle before
        // that.
        TreeViewEditLabel(treeWindow(), shown_[static_cast<std::size_t>(*added)]);
    }

    void addArticles()
    {
        takeDescription();
        const Id parent = container();
        if (parent < 0) return;
        qvx::RecordPtr article(dbCreateOpenRecord(main_, nullptr, "*sArtikel", ktutils::kOpenRead));
        if (!article || !BrowseArtikel(main_, article.get(), 0, nullptr, FALSE, TRUE, FALSE)) return;
        Id last = -1;
        tagWUXRECORD* row = nullptr;
        while (BrowseMultiArtikelNextRecord(&row)) {
            // Tested inside the loop so that a refusal leaves by break and still reaches
            // BrowseMultiArtikelClose.
            if (!deepEnough(parent)) break;
            const std::optional<Id> added =
                tree_.addArticle(parent, qvx::TextField(row, k::ArtNr), qvx::TextField(row, k::ArtName1), articleDescription(row));
            // An article the tree does not take is passed over; the last one added becomes the
            // selection.
            if (added) last = *added;
        }
        BrowseMultiArtikelClose();
        // Nothing was added, so the view stays as it is and the tree is not marked as changed.
        if (last < 0) return;
        changed_ = true;
        render(last);
    }

    void deleteItem()
    {
        takeDescription();
        const Id sel = selected();
        if (!tree_.contains(sel)) return;
        if (DLLMsgBox(Instance(), kConfirmBox, m_hWnd, a::sKatElementLoeschenFrage) != IDOK) return;
        // Read before the removal, as the item's id is no longer valid afterwards. The parent then
        // becomes the selected item.
        const Id parent = tree_.parent(sel);
        tree_.remove(sel);
        changed_ = true;
        render(parent);
    }

    void saveTree()
    {
        takeDescription();
        switch (catalog::SaveCatalogTree(main_, rows_, number_, tree_)) {
        // Here and after a failure changed_ stays set, so the question comes again before the tree
        // is left.
        case Saved::NoTransaction: return;
        case Saved::Failed: DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, a::sKatNichtGespeichert); return;
        case Saved::Done:
            changed_ = false;
            DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, a::sKatGespeichert);
            return;
        }
    }

    void askSave()
    {
        // Taken first, so that text still standing in the field counts as a change.
        takeDescription();
        // The message box can set off further dialog events while it is open; asking_ keeps them
        // from putting the question a second time.
        if (!changed_ || asking_) return;
        asking_ = true;
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, m_hWnd, a::sKatSpeichernFrage) == IDYES) saveTree();
        asking_ = false;
    }

    void upload()
    {
        // The choices and the description are taken over first, so the upload sends what the
        // dialog shows, including changes that have not been saved.
        storeEntry();
        takeDescription();
        catalog::UploadCatalog(main_, m_hWnd, services_, shop_, capacity_, tree_, current_, pictures_);
    }

    HWND main_;
    ktutils::OnlineServices& services_;
    tagWUXRECORD* shops_;
    tagWUXRECORD* rows_;
    std::vector<CatalogEntry> entries_;
    CatalogEntry current_;
    LONG number_ = 0;
    int shop_ = 1;
    std::string capacity_;
    bool pictures_ = false;
    // Concerns the tree alone; choices in the boxes do not set it.
    bool changed_ = false;
    bool asking_ = false;
    bool rendering_ = false;
    CatalogTree tree_;
    std::vector<HTREEITEM> shown_;  // by item id
    Id describing_ = -1;            // the item whose description is being edited
};

}  // namespace

LONG CatalogUploadCommand(HWND mainWindow, UINT)
{
    // The result is not passed on: the command counts as handled even if the dialog could not be
    // opened.
    CatalogUpload(mainWindow);
    return 1;
}

}  // namespace ktapi

LONG CatalogUpload(HWND mainWindow)
{
    // The host keeps the online services; a program without them says so
    // rather than leaving the command without an answer.
    ktutils::OnlineServices* services = ktutils::HostOnlineServices(mainWindow);
    if (!services) {
        DLLMsgBox(ktapi::Instance(), ktutils::kInfoBox, mainWindow, ids::KtApi::sKatKeineOnlineDienste);
        return 0;
    }
    // Both records are declared before the dialog and so are destroyed after it, which it needs
    // because it keeps only their pointers.
    qvx::RecordPtr shops(dbCreateOpenRecord(mainWindow, nullptr, "*WebShop", ktutils::kOpenReadWrite));
    qvx::RecordPtr rows(dbCreateOpenRecord(mainWindow, nullptr, "*WebShopCatalogTreeNew", ktutils::kOpenReadWrite));
    if (!shops || !rows) return 0;
    ktapi::CCatalogUploadDlg dialog(mainWindow, *services, shops.get(), rows.get());
    if (!dialog.Open(mainWindow, ktapi::Instance(), "CatalogUpload")) return 0;
    return dialog.Run();
}
