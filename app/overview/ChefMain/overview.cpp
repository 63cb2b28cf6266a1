// The overview window: opening and closing, the item tree with its folders,
// the stored items, the period and the currency, and the commands.
#include "ChefMain/overview.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "ChefMain/module_instance.h"
#include "KtChef/account_items.h"
#include "KtChef/backlog_items.h"
#include "KtChef/balance_items.h"
#include "KtChef/constants.h"
#include "KtChef/formula_items.h"
#include "KtChef/op_item.h"
#include "KtChef/turnover_item.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/currency_dialogs.h"
#include "KtUtils/entry.h"
#include "KtUtils/ledger_info.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/periods.h"
#include "controls/chart.h"
#include "controls/control.h"
#include "controls/listview.h"
#include "controls/toolbar_control.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "dlg/item_places.h"
#include "host/window_services.h"
#include "res/resource.h"
#include "ids/ChefDef.h"
#include "ids/ChefMain.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "win/window.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace chef {

namespace m = ids::ChefMain;
namespace c = ids::ChefDef;

namespace {

constexpr char kTable[] = "*clItem";
constexpr char kWindow[] = "DlgCL";
constexpr char kFind[] = "Find";
// Node texts as stored: at most 99 characters.
constexpr std::size_t kMaxName = 99;
// Limits the search text and also the node texts read by nodeText; both buffers add one byte for
// the closing null.
constexpr std::size_t kMaxSearch = 259;
// The custom event that moves the focus into the window.
constexpr LPARAM kFocusEvent = 0;
// Pictures of the folders.
constexpr int kImageFavoriten = 11;
constexpr int kImageFolder = 10;
// The drill-down commands: the first direction and the last.
constexpr UINT kDrillFirst = 1992, kDrillLast = 1999;
// The splitter bar keeps this many pixels from the window's edges; the
// result side starts a little right of it, the formula field further on.
constexpr int kSplitMargin = 5;
// The width the bar gets back when layoutWindows has to push it in from an edge.
constexpr int kSplitWidth = 2;
constexpr int kTreeGap = 2;
constexpr int kResultGap = 8;
constexpr int kTitleGap = 4;
constexpr int kFormulaGap = 108;

std::string text(UINT id) { return ktutils::LoadText(id, Instance()); }

std::string nodeText(HWND tree, HTREEITEM node)
{
    char buffer[kMaxSearch + 1] = "";
    TreeViewGetItemText(tree, node, buffer, sizeof buffer);
    return buffer;
}

// Stays on one level and returns null after the last node. saveItems needs this, since walking the
// whole tree would also reach the children of the items.
HTREEITEM nextSibling(HWND tree, HTREEITEM node)
{
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(node)));
}

// Works byte by byte. The cast to unsigned char is needed because toupper is undefined for
// negative values other than EOF, which bytes above 127 become where char is signed.
std::string upper(std::string s)
{
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

// A number from 1 to highest is taken as typed. Otherwise the previous period decides, so that
// stepping past the last period rolls into the next year: with highest 13, previous 13/2023 and
// typed 14/2023, the result is 1/2024. From a period in the middle, such as 5/2024, a typed
// 20/2024 falls back to 1/2024.
PERIODE CorrectedPeriod(PERIODE previous, PERIODE typed, unsigned highest)
{
    const unsigned number = PeriodeGetPeriode(typed);
    const unsigned year = PeriodeGetJahr(typed);
    if (number >= 1 && number <= highest) return typed;
    if (PeriodeGetPeriode(previous) == highest) return MakePeriode(1, year + 1);
    if (PeriodeGetPeriode(previous) == 1) return MakePeriode(highest, year);
    return MakePeriode(1, year);
}

// The trailing %c catches whatever follows the year: "3/2024" gives two conversions and passes,
// "3/2024x" gives three and "3" gives one, and both are refused. A number such as 0 or 14 still
// passes here, because CorrectedPeriod deals with it afterwards.
std::optional<PERIODE> TypedPeriod(const std::string& typed)
{
    unsigned number = 0, year = 0;
    char rest = 0;
    if (std::sscanf(typed.c_str(), "%u/%u%c", &number, &year, &rest) != 2 || year < 1 || year > 9999 ||
        number > 0xFFFF)
        return std::nullopt;
    return MakePeriode(number, year);
}

std::string PeriodText(HWND mainWindow, PERIODE period)
{
    char buffer[80] = "";
    // Periods from kHighestPeriod on get the closing text instead of a month name, with the year
    // of the period itself.
    if (PeriodeGetPeriode(period) >= kHighestPeriod) {
        std::snprintf(buffer, sizeof buffer, "%s %d", text(m::sAbschluss).c_str(),
                      static_cast<int>(PeriodeGetJahr(period)));
        return buffer;
    }
    tagKDATE first{};
    // Other periods are named after the month of their first day, and the year shown comes from
    // that date as well. The text is empty when no date is found.
    if (!PeriodeToDate(mainWindow, period, &first)) return {};
    char month[40] = "";
    GetLongMonName(first.month, month);
    std::snprintf(buffer, sizeof buffer, "%s %d", month, static_cast<int>(first.year));
    return buffer;
}

// Built at the first call and kept from then on. The event callback set in open captures nothing
// and reaches the window's state through this function.
Overview& TheOverview()
{
    static Overview overview;
    return overview;
}

// ---------------------------------------------------------------- open, close

bool Overview::open(HWND mainWindow)
{
    main_ = mainWindow;
    dialog_ = DlgOpen(mainWindow, Instance(), kWindow, 0);
    // On failure dialog_ stays null, which close, command and event test before they touch
    // anything else.
    if (!dialog_) return false;
    // The window grows with the main window from its hidden anchor: the tree
    // keeps its width and stretches in height, the result side beside the
    // splitter takes the rest of the room.
    DlgItemShow(dialog_, m::itAnker, FALSE);
    DlgAutoSizeBegin(dialog_, m::itAnker);
    // The window's own keys (F2, F3, Alt+P, Alt+W) come as its click events.
    SetMainDialog(mainWindow, dialog_, m::cmdUmbenennen);
    ClReadKonst(mainWindow, &period_);
    ktutils::GreyPortalMenu(mainWindow, GetModuleRights(mainWindow, 0));
    // Until an item is chosen, the commands that work on one are greyed.
    for (UINT id : {c::cmdExcel, c::cmdWord, c::cmdPowerPoint, c::cmdZwischenablage, c::cmdDrucken,
                    c::cmdVorjahreswerte, c::cmdBrief, c::cmdNeu, c::cmdBearbeitungsmodus, c::cmdLoeschen,
                    c::cmdHinzufuegen, c::cmdXAchse, c::cmdYAchse, c::cmdLegende, c::cmdZurueck,
                    c::cmdAktualisieren, c::cmdFavorit})
        enableCommand(id, false);
    // The view commands form one unbroken id range. The view type of an item is the command's
    // distance from cmdListe, so the order of these ids and the numbering of the view types must
    // stay in step.
    for (UINT id = c::cmdListe; id <= c::cmdStreifen; ++id) enableCommand(id, false);
    tree_ = DlgGetItem(dialog_, m::itBaum);
    DlgSetSplitbar(dialog_, m::itSplitter, TRUE);
    // The tree owns the items of its nodes.
    SendMessage(tree_, 1280, 0, reinterpret_cast<LPARAM>("$SD"));
    // A stored period above the highest one is capped and keeps its year, for example 20/2024
    // becomes kHighestPeriod/2024.
    if (PeriodeGetPeriode(period_) > kHighestPeriod) period_ = MakePeriode(kHighestPeriod, PeriodeGetJahr(period_));
    showPeriod();
    LONG ledgerCurrency = -1;
    FibuGetInfo(mainWindow, 0, ktutils::kInfoLedgerCurrency, &ledgerCurrency);
    // The box must be filled before insertFolders runs, because every item created there takes its
    // currency from it through currency().
    FillComboWaehrung(mainWindow, dialog_, m::itWaehrung, static_cast<int>(ledgerCurrency), FALSE, nullptr);
    // Attached only after the period and the currency are set, so these first changes do not reach
    // event and start a calculation.
    DlgOnEvent(dialog_, 0, -1, [](int kind, tagDLGEVENTPARAMS* p, LPARAM) { return TheOverview().event(kind, p); });
    // These controls stay hidden while nothing is chosen; draw later shows the list or the chart
    // that the item picked.
    for (WORD item : {m::itGrafik, m::itErgebnis, m::itMitglieder, m::itFormel, m::itFormelText})
        DlgItemShow(dialog_, item, FALSE);
    insertFolders();
    DlgCustomEvent(dialog_, 0, kFocusEvent);
    return true;
}

// Ends edit mode first, then detaches the events, stores the period and the items, and only then
// takes the window apart. The items live in the tree, so saving has to come before the tree is
// cleared. Without an open window the call does nothing.
void Overview::close()
{
    if (!dialog_) return;
    if (editMode_) toggleEditMode();
    // From here on changes of the selection no longer reach event, so clearing the tree cannot
    // call back into items that are being deleted.
    DlgOnEvent(dialog_, 0, -1, nullptr);
    ClWriteKonst(main_, &period_);
    saveItems(kenndaten_, kFolderKenndaten);
    saveItems(listen_, kFolderListen);
    saveItems(favoriten_, kFolderFavoriten);
    // Clearing the tree deletes its items.
    selected_ = displayed_ = edited_ = nullptr;
    TreeViewClear(tree_);
    RemoveMainDialog(main_);
    DlgClose(dialog_);
    dialog_ = nullptr;
    tree_ = nullptr;
    // The folder handles belong to the closed tree; open makes new ones through insertFolders.
    favoriten_ = kenndaten_ = listen_ = zavi_ = abf_ = nullptr;
}

// ---------------------------------------------------------------- tree

ktchef::ItemWindows Overview::windows() const
{
    // The handles are fetched anew at each call, so the result is valid only while the window is
    // open.
    return {main_, DlgGetItem(dialog_, m::itGrafik), DlgGetItem(dialog_, m::itErgebnis),
            DlgGetItem(dialog_, m::itBild), tree_};
}

int Overview::currency() const { return static_cast<int>(ktutils::SelectedData(dialog_, m::itWaehrung, -1)); }

HTREEITEM Overview::insertFolder(UINT textId)
{
    const int image = textId == m::sFavoriten ? kImageFavoriten : kImageFolder;
    return TreeViewInsertItemEx(tree_, TVI_LAST, nullptr, text(textId).c_str(), 0, image, image);
}

// Takes over the item. Once the node exists the tree owns it; if the node cannot be made, the item
// is deleted here, so a caller must not use its pointer after a null result.
HTREEITEM Overview::insertItem(CCLItem* item, HTREEITEM parent, HTREEITEM after, const std::string& title)
{
    const int image = item->GetIconIndex();
    // The node stores a bare number. The item is therefore cast to its TreeItemObject base first,
    // because the address of a base can differ from that of the whole object and readers of the
    // node expect the base.
    HTREEITEM node = TreeViewInsertItemEx(tree_, after, parent, title.c_str(),
                                          reinterpret_cast<LPARAM>(static_cast<TreeItemObject*>(item)), image, image);
    if (!node) {
        delete item;
        return nullptr;
    }
    // The item learns its own node, which the drill-down, the way back and the end of edit mode
    // use to select it.
    item->SetTreeItem(node);
    return node;
}

// The first three folders hold the user's stored items and must exist before loadItems, which
// sorts each record into one of them. The two folders of fixed items follow, so they stand at the
// bottom of the tree.
void Overview::insertFolders()
{
    favoriten_ = insertFolder(m::sFavoriten);
    kenndaten_ = insertFolder(m::sKenndaten);
    listen_ = insertFolder(m::sListen);
    loadItems();
    zavi_ = insertFolder(m::sZaviDaten);
    abf_ = insertFolder(m::sAbfDaten);
    insertFixedItems();
}

// Builds the items every user gets. They are made anew at each opening and never saved, since
// close stores only the other three folders.
void Overview::insertFixedItems()
{
    const ktchef::ItemWindows w = windows();
    const int shown = currency();
    struct Fixed {
        CCLItem* item;
        // True makes the children at once, false leaves them until the node is first opened or
        // chosen.
        bool children;
    };
    // One class serves the three kinds of accounts; the letter tells them apart, and the title is
    // set by hand because it depends on that kind.
    auto account = [&](const char* kind, UINT title) {
        auto* item = new CCLKonto(w.main, w.chart, w.list, w.picture, w.tree);
        item->SetKonto(kind);
        item->SetTitle(text(title));
        return item;
    };
    const Fixed ledger[] = {
        {new CCLOp(w.main, w.chart, w.list, w.picture, w.tree), true},
        {new CCLBilanz(w.main, w.chart, w.list, w.picture, w.tree), true},
        {new CCLGuV(w.main, w.chart, w.list, w.picture, w.tree), true},
        {account("S", m::sSachkonten), false},
        {account("D", m::sDebitoren), false},
        {account("K", m::sKreditoren), false},
        {new CCLUmsatzSteuerSchuld(w.main, w.chart, w.list, w.picture, w.tree), false},
    };
    const Fixed orders[] = {
        {new CCLBestellBestand(w.main, w.chart, w.list, w.picture, w.tree), true},
        {new CCLAuftragsBestand(w.main, w.chart, w.list, w.picture, w.tree), true},
    };
    // Each goes on top of its folder, so the folder shows the last made first.
    auto insert = [&](const auto& items, HTREEITEM folder) {
        for (const Fixed& f : items) {
            f.item->SetCurrencyIdx(shown);
            if (insertItem(f.item, folder, TVI_FIRST, f.item->GetTitle(0)) && f.children) f.item->CreateChildren();
        }
    };
    insert(ledger, zavi_);
    insert(orders, abf_);
    // Inserted last with TVI_FIRST, it ends on top of the orders folder: CCLBestellBestand goes in
    // first, CCLAuftragsBestand above it and this one above both.
    auto* turnover = new CCLUmsatz(w.main, w.chart, w.list, w.picture, w.tree);
    turnover->SetCurrencyIdx(shown);
    if (insertItem(turnover, abf_, TVI_FIRST, turnover->GetTitle(0))) turnover->CreateChildren();
}

void Overview::loadItems()
{
    qvx::RecordPtr r(dbCreateOpenRecord(main_, Instance(), kTable, ktutils::kOpenReadWrite));
    if (!r) return;
    const ktchef::ItemWindows w = windows();
    const int shown = currency();
    // One insertion point for each stored folder. Each item goes behind the one loaded before it,
    // which keeps the order in which the records are read.
    HTREEITEM last[3] = {TVI_LAST, TVI_LAST, TVI_LAST};
    // The key starts at 0 and the loop steps upwards, so the records come grouped by their folder
    // type.
    qvx::SetLongField(r.get(), m::clitemtype, 0);
    for (BOOL found = dbFindGreaterEq(r.get(), m::clitemtype); found; found = dbGetNext(r.get(), m::clitemtype)) {
        const LONG folderId = qvx::LongField(r.get(), m::clitemtype);
        HTREEITEM folder = folderId == kFolderKenndaten   ? kenndaten_
                           : folderId == kFolderFavoriten ? favoriten_
                           : folderId == kFolderListen    ? listen_
                                                          : nullptr;
        // Records of another type, without a readable class or without a matching item are passed
        // over. They stay in the table, as nothing here deletes them.
        if (!folder) continue;
        const std::string definition = qvx::TextField(r.get(), m::clitemInhalt);
        const auto classId = ktchef::DefinitionClassId(definition.c_str());
        if (!classId) continue;
        CCLItem* item = ktchef::CreateItemFromDefinition(classId->first, w, classId->second, nullptr);
        if (!item) continue;
        // Only these two classes work with the member list and the formula fields, and they are
        // also the two that newItem creates.
        if (classId->first == ktchef::kClassCalculator || classId->first == ktchef::kClassList)
            item->SetExtraWindows(DlgGetItem(dialog_, m::itMitglieder), DlgGetItem(dialog_, m::itFormel),
                                  DlgGetItem(dialog_, m::itFormelText));
        item->SetCurrencyIdx(shown);
        item->SetUniqueId(static_cast<int>(qvx::LongField(r.get(), m::clitemid)));
        // The index needs the three folder ids to lie between kFolderKenndaten and
        // kFolderKenndaten + 2; an id outside would reach past the array. The reference lets the
        // insertion below move this folder's position on, and only when a node was really made.
        HTREEITEM& after = last[folderId - kFolderKenndaten];
        std::string name = qvx::TextField(r.get(), m::clitemName).substr(0, kMaxName + 1);
        if (HTREEITEM node = insertItem(item, folder, after, name)) {
            after = node;
            item->CreateChildren();
        }
    }
}

// Stores the direct children of one folder. An item with an id updates its record, an item with id
// 0 gets a new one. Nodes without an item are skipped.
void Overview::saveItems(HTREEITEM folder, LONG folderId)
{
    qvx::RecordPtr r(dbCreateOpenRecord(main_, Instance(), kTable, ktutils::kOpenReadWrite));
    if (!r || !folder) return;
    for (HTREEITEM node = TreeViewGetChildItem(tree_, folder); node; node = nextSibling(tree_, node)) {
        CCLItem* item = ktchef::ItemOfNode(tree_, node);
        if (!item) continue;
        std::string definition;
        item->Save(definition);
        // An item that yields no definition is not written, and a record it may already have stays
        // as it is.
        if (definition.empty()) continue;
        ClearRecord(r.get());
        const LONG id = item->GetUniqueId();
        const std::string name = nodeText(tree_, node).substr(0, kMaxName);
        // The memo field is given the address of a pointer to the text, unlike the name field,
        // which is given the text itself; hence this extra variable.
        const char* memo = definition.c_str();
        SetFieldValue(r.get(), m::clitemid, &id);
        SetFieldValue(r.get(), m::clitemName, name.c_str());
        SetFieldValue(r.get(), m::clitemtype, &folderId);
        SetFieldValue(r.get(), m::clitemInhalt, &memo);
        if (id != 0) {
            // The record has to be found by its id before it can be updated. If it no longer
            // exists, nothing is written.
            if (dbKeyFind(r.get(), m::clitemid)) dbUpdate(r.get(), m::clitemid);
        } else if (dbStore(r.get(), m::clitemid)) {
            // The new id is read back into the item, so another save of the same item would update
            // this record and not store a second one.
            item->SetUniqueId(static_cast<int>(qvx::LongField(r.get(), m::clitemid)));
        }
    }
}

// ---------------------------------------------------------------- showing

bool Overview::show(CCLItem* item)
{
    // Calculates the item for the current period and then displays it. If the item is still not
    // calculated after that, the former display and displayed_ remain; event can complete the
    // showing later, when a custom event carries the address of the selected item.
    if (!item) return false;
    item->Calculate(&period_, 1);
    if (!item->IsCalculated()) return false;
    updateCommands(item);
    draw(item);
    displayed_ = item;
    DlgSetItemValue(dialog_, m::itTitel, QVT_TEXT, item->GetCompleteTitle(1).c_str());
    return true;
}

void Overview::draw(CCLItem* item)
{
    item->Draw();
    // The item shows its list, chart or picture and hides the others; the
    // window shows what the item chose.
    for (WORD id : {m::itErgebnis, m::itGrafik, m::itBild}) {
        // A window without a control object counts as not visible and is hidden.
        const qvx::Control* c = qvx::ControlFromWindow(DlgGetItem(dialog_, id));
        DlgItemShow(dialog_, id, c && c->visible());
    }
}

void Overview::selectNode(HTREEITEM node)
{
    // Both commands are switched off first and come back only for a fitting node: cmdNeu for two
    // of the folders below, cmdLoeschen through updateCommands.
    for (UINT id : {c::cmdNeu, c::cmdLoeschen}) enableCommand(id, false);
    if (!node) return;
    if (TreeViewGetCurSel(tree_) != node) {
        // Selecting the node fires the tree's click, which comes back here.
        TreeViewSetCurSel(tree_, node);
        return;
    }
    CCLItem* item = ktchef::ItemOfNode(tree_, node);
    // Edit mode is left out here, because a click then only picks a possible member and must not
    // discard its result.
    if (item && !editMode_ && item->GetViewType() == ktchef::kViewList) {
        // A list is calculated anew at every selection.
        item->ToBeCalculated();
        TreeViewSetItemImage(tree_, node, item->GetIconIndex(), item->GetIconIndex());
    }
    if (item) {
        selected_ = item;
        // In edit mode a click changes only selected_, the candidate for addMember. The display
        // stays with the item being edited.
        if (editMode_) {
            updateCommands(item);
            return;
        }
        // The children of an item are made when it is first chosen.
        item->CreateChildren();
        show(item);
        return;
    }
    HTREEITEM parent = TreeViewGetParentItem(tree_, node);
    if (!parent) {
        // A node with neither item nor parent is a folder. New items can be made only in these
        // two; favourites arise by copying and the others are fixed.
        enableCommand(c::cmdNeu, !editMode_ && (node == kenndaten_ || node == listen_));
        return;
    }
    if (editMode_) return;
    // The "new" node of an item: the item's free choice.
    if (CCLItem* owner = ktchef::ItemOfNode(tree_, parent))
        if (CCLItem* child = owner->GetFreeChild()) {
            selected_ = child;
            // If the child has a node, selecting it fires the click again, and that second pass
            // calculates and shows it.
            if (child->GetTreeItem()) TreeViewSetCurSel(tree_, child->GetTreeItem());
        }
}

// Only marks the items; the selected one is calculated at once and the others when they are next
// shown. This keeps a change of period or currency quick even with a large tree.
void Overview::recalculateAll()
{
    const int shown = currency();
    for (HTREEITEM node = TreeViewGetFirstItem(tree_); node; node = TreeViewGetNextItem(tree_, node)) {
        if (CCLItem* item = ktchef::ItemOfNode(tree_, node)) {
            TreeViewSetItemImage(tree_, node, item->GetIconIndex(), item->GetIconIndex());
            item->ToBeCalculated();
            item->SetCurrencyIdx(shown);
        }
    }
    // In edit mode nothing is redrawn; the edited item is calculated when the mode ends.
    if (selected_ && !editMode_) show(selected_);
}

void Overview::showPeriod()
{
    char typed[PERIODE_TEXT_SIZE] = "";
    periodetoa(period_, typed);
    DlgSetItemValue(dialog_, m::itPeriode, QVT_TEXT, typed);
    DlgSetItemValue(dialog_, m::itPeriodeText, QVT_TEXT, PeriodText(main_, period_).c_str());
}

void Overview::enterPeriod()
{
    char typed[DLG_TEXT_SIZE] = "";
    DlgGetItemValue(dialog_, m::itPeriode, QVT_TEXT, typed, sizeof typed);
    const auto period = TypedPeriod(typed);
    if (!period) {
        // An entry that cannot be read is replaced by the period still in force, and nothing is
        // recalculated.
        showPeriod();
        return;
    }
    // The correction compares the entry with the old period, so period_ may be overwritten only
    // with its result.
    period_ = CorrectedPeriod(period_, *period);
    // Writes the period back as well, because the correction may have changed what the user typed.
    showPeriod();
    recalculateAll();
}

// ---------------------------------------------------------------- commands

void Overview::enableCommand(UINT id, bool on)
{
    MenuEnableItem(main_, id, on);
    // A main window without a toolbar gets the change in its menu only.
    if (HWND bar = ToolbarGetHandle(main_)) ToolbarEnableItem(bar, static_cast<WORD>(id), on);
}

void Overview::checkCommand(UINT id, bool on)
{
    MenuCheckItem(main_, id, on);
    if (HWND bar = ToolbarGetHandle(main_)) ToolbarCheckItem(bar, static_cast<WORD>(id), on);
}

// Works out the state of the commands from the item and the edit mode alone. Callers therefore
// change the view, style or mode first and call this afterwards.
void Overview::updateCommands(CCLItem* item)
{
    if (!item) return;
    const bool edit = editMode_;
    const unsigned view = item->GetViewType();
    enableCommand(c::cmdListe, !edit);
    checkCommand(c::cmdListe, view == ktchef::kViewList);
    for (UINT id = c::cmd2DTorte; id <= c::cmdStreifen; ++id) {
        // The distance from cmdListe is the view type, so the command two ids after cmdListe
        // stands for type 2.
        const unsigned type = id - c::cmdListe;
        enableCommand(id, !edit && viewOffered(*item, type));
        checkCommand(id, view == type);
    }
    const bool chart = view != ktchef::kViewList;
    // Axes and legend exist only in charts, so the list view greys these commands and clears their
    // checks.
    for (UINT id : {c::cmdXAchse, c::cmdYAchse, c::cmdLegende}) enableCommand(id, chart && !edit);
    checkCommand(c::cmdXAchse, chart && (item->GetViewStyle() & ktchef::kStyleXAxis));
    checkCommand(c::cmdYAchse, chart && (item->GetViewStyle() & ktchef::kStyleYAxis));
    checkCommand(c::cmdLegende, chart && item->GetViewLegend());
    enableCommand(c::cmdVorjahreswerte, item->CanBeCompared() && !edit);
    checkCommand(c::cmdVorjahreswerte, item->IsToBeCompared() && !edit);
    for (UINT id : {c::cmdExcel, c::cmdWord, c::cmdPowerPoint, c::cmdZwischenablage})
        enableCommand(id, !edit && exportOffered(*item, id));
    enableCommand(c::cmdDrucken, !edit);
    // Stays available during edit mode whatever item is selected, since the same command ends the
    // mode.
    enableCommand(c::cmdBearbeitungsmodus, item->CanBeEdited() || edit);
    enableCommand(c::cmdHinzufuegen, edit && item != edited_);
    HTREEITEM parent = item->GetTreeItem() ? TreeViewGetParentItem(tree_, item->GetTreeItem()) : nullptr;
    // Only a direct child of a user folder has a record of its own. The child of a stored item has
    // that item as parent and does not count. In edit mode the delete command is enabled
    // regardless, because it then removes a member.
    const bool stored = parent && (parent == listen_ || parent == kenndaten_ || parent == favoriten_);
    enableCommand(c::cmdLoeschen, stored || edit);
    for (UINT id : {c::cmdZurueck, c::cmdAktualisieren, c::cmdFavorit}) enableCommand(id, !edit);
    DlgItemEnable(dialog_, m::itPeriode, !edit);
    enableCommand(c::cmdBrief, !edit && exportOffered(*item, c::cmdBrief));
}

bool Overview::viewOffered(CCLItem& item, unsigned type)
{
    // The list has no bit in the mask and is accepted before the shift. For the charts, type 1 is
    // bit 0: type 3 tests 1u << 2, which is 4.
    return type == ktchef::kViewList || (item.GetPossibleViews() & (1u << (type - 1)));
}

bool Overview::exportOffered(CCLItem& item, UINT id)
{
    switch (id) {
    // No office program here: the document and the spreadsheet are
    // written as files, a presentation needs a chart program.
    case c::cmdExcel:
    case c::cmdWord:
    case c::cmdZwischenablage: return true;
    case c::cmdBrief: return item.CanBeSentAsLetter() != 0;
    // cmdPowerPoint ends here and so stays greyed for every item.
    default: return false;
    }
}

// ---------------------------------------------------------------- context menu

namespace {

qvx::MenuItem menuCommand(UINT id, std::string title)
{
    qvx::MenuItem entry;
    entry.id = static_cast<std::uint16_t>(id);
    entry.text = std::move(title);
    return entry;
}

// Changes one flag and leaves the others of the entry alone. The cast is needed because the bit
// operations yield an int.
void setFlag(qvx::MenuItem& entry, std::uint16_t flag, bool on)
{
    entry.flags = static_cast<std::uint16_t>(on ? entry.flags | flag : entry.flags & ~flag);
}

}  // namespace

// Builds the menu for the displayed item. The row is the result row or chart point that was
// clicked, or -1 for none. It is kept in drillRow_ because the chosen command arrives later as a
// click event, which carries no row.
void Overview::contextMenu(int row)
{
    if (!displayed_) return;
    drillRow_ = row;
    // The views and the exports as the application's menu has them: its
    // "Grafik" entries and its export popup.
    const auto bar = qvx::LoadMenuResource(GetWindowInstance(main_), ResId("MAINMENU"));
    // The popups are found by position: the third menu must begin with the popup of the views and
    // the fourth must be the exports. Rearranging MAINMENU therefore changes this menu, and if the
    // shape does not fit, no menu opens.
    if (!bar || bar->items.size() < 4 || !bar->items[2].popup || !bar->items[2].items.front().popup ||
        !bar->items[3].popup)
        return;
    // This is a copy, so the new title and flags do not touch the loaded menu.
    qvx::MenuItem views = bar->items[2].items.front();
    views.text = text(m::sAnsicht);
    for (qvx::MenuItem& e : views.items) {
        if (e.popup || e.isSeparator() || e.id < c::cmdListe || e.id > c::cmdStreifen) continue;
        const unsigned type = e.id - c::cmdListe;
        setFlag(e, qvx::kMenuGrayed, !viewOffered(*displayed_, type));
        setFlag(e, qvx::kMenuChecked, displayed_->GetViewType() == type);
    }
    qvx::MenuItem exports = bar->items[3];
    exports.text = text(m::sExportieren);
    for (qvx::MenuItem& e : exports.items)
        if (!e.popup && !e.isSeparator()) setFlag(e, qvx::kMenuGrayed, !exportOffered(*displayed_, e.id));
    qvx::Menu menu;
    menu.items = {views, exports};
    const ktchef::DrillDownOffer details = displayed_->GetDrillDownDirection();
    if (details.any() && row >= 0) {
        // A single direction uses kDrillFirst and reaches drillDown as 0. Several directions bring
        // their own ids, which must lie between kDrillFirst and kDrillLast, or event will not pass
        // them on.
        if (details.single) {
            menu.items.push_back(menuCommand(kDrillFirst, text(m::sDetails)));
        } else {
            qvx::MenuItem directions;
            directions.popup = true;
            directions.text = text(m::sDetails);
            for (const auto& [id, title] : details.menu->commands) directions.items.push_back(menuCommand(id, title));
            menu.items.push_back(directions);
        }
    }
    menu.items.push_back(menuCommand(c::cmdZurueck, text(m::sZurueck)));
    menu.items.push_back(menuCommand(c::cmdAktualisieren, text(m::sAktualisieren)));
    DlgTrackPopupMenu(dialog_, menu);
}

void Overview::showPointStatus()
{
    LONG point = -1, series = -1;
    GrGetMousePos(DlgGetItem(dialog_, m::itGrafik), &point, &series);
    if (displayed_)
        StatusSetText(main_, 0, displayed_->GetStatusText(static_cast<int>(point), static_cast<int>(series)).c_str());
}

void Overview::chartClicked()
{
    HWND chart = DlgGetItem(dialog_, m::itGrafik);
    LONG point = -1, series = -1;
    GrGetMousePos(chart, &point, &series);
    // A right click on a point hands the point over as the row. The plain right button passes -1,
    // and the menu then offers no details.
    switch (GrGetMouseButton(chart)) {
    case GRN_POINT_CLICK: showPointStatus(); break;
    case GRN_POINT_RCLICK: contextMenu(point); break;
    case GRN_RBUTTON: contextMenu(-1); break;
    default: break;
    }
}

// Only cmdQVX_GREIGENSCH returns 1. The other commands return 0 even when they were carried out,
// so the result does not tell whether an id is known.
LONG Overview::command(UINT id)
{
    if (!dialog_) return 0;
    switch (id) {
    case c::cmdQVX_GRNEW: newItem(); break;
    case c::cmdQVX_GRFAVORIT: addFavourite(); break;
    case c::cmdQVX_GRDEL:
        // The delete command has two meanings: in edit mode it takes the marked member out of the
        // edited item, otherwise it deletes the selected item itself.
        if (editMode_) {
            const LONG row = ListViewGetCurSel(DlgGetItem(dialog_, m::itMitglieder));
            if (edited_ && row >= 0) edited_->DelItem(static_cast<int>(row));
        } else {
            deleteSelected();
        }
        break;
    case c::cmdQVX_EDPLUS: addMember(); break;
    case c::cmdQVX_GREDITMODE: toggleEditMode(); break;
    case c::cmdQVX_GrVergleich: toggleComparison(); break;
    case c::cmdQVX_GrBack: back(); break;
    case c::cmdQVX_GREIGENSCH: PromptClKonst(main_, dialog_, &period_); return 1;
    default: break;
    }
    return 0;
}

void Overview::newItem()
{
    HTREEITEM node = TreeViewGetCurSel(tree_);
    // The folder selected in the tree decides the class of the new item; with any other node
    // selected nothing is created.
    if (node != kenndaten_ && node != listen_) return;
    const ktchef::ItemWindows w = windows();
    const int classId = node == kenndaten_ ? ktchef::kClassCalculator : ktchef::kClassList;
    CCLItem* item = ktchef::CreateItemFromDefinition(classId, w, "", nullptr);
    if (!item) return;
    item->SetCurrencyIdx(currency());
    item->SetExtraWindows(DlgGetItem(dialog_, m::itMitglieder), DlgGetItem(dialog_, m::itFormel),
                          DlgGetItem(dialog_, m::itFormelText));
    const std::string title = text(node == kenndaten_ ? m::sNeueKennzahl : m::sNeueListe);
    // The cast relies on both classes made here being derived from CCLMemberItem, as
    // CreateItemFromDefinition returns only the common base.
    static_cast<CCLMemberItem*>(item)->SetTitle(title);
    if (HTREEITEM added = insertItem(item, node, TVI_LAST, title)) {
        TreeViewSetCurSel(tree_, added);
        // Selecting the node already tries to show the item. displayed_ is set here too in case
        // the new item yields no result yet, because toggleEditMode works on displayed_.
        displayed_ = item;
    }
}

void Overview::addFavourite()
{
    HTREEITEM node = TreeViewGetCurSel(tree_);
    CCLItem* item = node ? ktchef::ItemOfNode(tree_, node) : nullptr;
    // A direct child of the favourites folder is not added a second time.
    if (!item || TreeViewGetParentItem(tree_, node) == favoriten_) return;
    // The favourite is a copy because each node owns its item: two nodes sharing one item would
    // delete it twice.
    CCLItem* copy = ktchef::DuplicateItem(item);
    if (!copy) return;
    if (insertItem(copy, favoriten_, TVI_LAST, item->GetCompleteTitle(0))) copy->CreateChildren();
}

void Overview::deleteSelected()
{
    HTREEITEM node = TreeViewGetCurSel(tree_);
    CCLItem* item = node ? ktchef::ItemOfNode(tree_, node) : nullptr;
    // An item whose calculation is not complete cannot be deleted.
    if (!item || !item->IsCalculated()) return;
    HTREEITEM parent = TreeViewGetParentItem(tree_, node);
    if (parent != kenndaten_ && parent != listen_ && parent != favoriten_) return;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, main_, m::sLoeschen, item->GetTitle(0).c_str()) != IDYES) return;
    if (qvx::RecordPtr r{dbCreateOpenRecord(main_, Instance(), kTable, ktutils::kOpenReadWrite)}) {
        const LONG id = item->GetUniqueId();
        SetFieldValue(r.get(), m::clitemid, &id);
        // An id of 0 means the item was never stored, so there is no record to remove and only the
        // node goes.
        if (id && dbFind(r.get(), m::clitemid)) dbDelete(r.get(), m::clitemid);
    }
    // Deleting the node deletes the item and whatever lies below it. The three pointers may refer
    // to any of these, so they are cleared before the node goes.
    selected_ = displayed_ = edited_ = nullptr;
    TreeViewDeleteItem(tree_, node);
    TreeViewSetCurSel(tree_, nullptr);
}

// Switches between the two modes for the displayed item. edited_ keeps the item that started the
// mode, since selected_ moves with each click while members are being picked.
void Overview::toggleEditMode()
{
    if (!displayed_) return;
    CCLItem* item = displayed_;
    if (!editMode_) {
        editMode_ = true;
        edited_ = item;
        item->BeginEdit();
    } else {
        // Must be cleared before the node is selected below, because selectNode would otherwise
        // treat that selection as the choice of a member.
        editMode_ = false;
        item = edited_ ? edited_ : item;
        edited_ = nullptr;
        if (item->GetTreeItem()) TreeViewSetCurSel(tree_, item->GetTreeItem());
        item->EndEdit();
        // The members may have changed, so the old result is dropped and show calculates the item
        // again.
        item->ToBeCalculated();
        selected_ = item;
        show(item);
    }
    updateCommands(item);
    checkCommand(c::cmdBearbeitungsmodus, editMode_);
}

void Overview::addMember()
{
    // selected_ is the item clicked last, edited_ the one being edited. They must differ, so that
    // an item does not become a member of itself.
    if (editMode_ && edited_ && selected_ && selected_ != edited_) edited_->AddItem(selected_);
}

void Overview::toggleComparison()
{
    if (!selected_ || !selected_->IsCalculated()) return;
    selected_->ToBeCompared(!selected_->IsToBeCompared());
    // Called before the calculation, because show refreshes the commands only when a result is
    // there; the check mark is thus right in either case.
    updateCommands(selected_);
    selected_->ToBeCalculated();
    show(selected_);
}

// Goes one level up in the tree and keeps no history. For an item directly in a folder the parent
// has no item, so nothing happens.
void Overview::back()
{
    if (!selected_ || !selected_->GetTreeItem()) return;
    HTREEITEM parent = TreeViewGetParentItem(tree_, selected_->GetTreeItem());
    CCLItem* item = parent ? ktchef::ItemOfNode(tree_, parent) : nullptr;
    if (item) TreeViewSetCurSel(tree_, parent);
}

void Overview::drillDown(unsigned direction)
{
    if (!displayed_) return;
    // The row of the context menu comes first; without one, the current row of the result list is
    // used.
    const int row = drillRow_ >= 0 ? drillRow_
                                   : static_cast<int>(ListViewGetCurSel(DlgGetItem(dialog_, m::itErgebnis)));
    if (row < 0) return;
    CCLItem* child = displayed_->GetDrillDownChild(direction, static_cast<unsigned>(row));
    // The row serves for one drill-down only. It is reset before the child is tested, so a failed
    // attempt leaves no old row for the next command.
    drillRow_ = -1;
    if (!child) return;
    selected_ = child;
    // A child without a node is shown all the same, only without a selection in the tree.
    if (child->GetTreeItem()) TreeViewSetCurSel(tree_, child->GetTreeItem());
    show(child);
}

void Overview::setViewType(unsigned type)
{
    if (!displayed_) return;
    const unsigned old = displayed_->GetViewType();
    displayed_->SetViewType(type);
    if (old == ktchef::kViewList || type == ktchef::kViewList) {
        // The list has other columns than the charts: calculate anew.
        displayed_->ToBeCalculated();
        show(displayed_);
        return;
    }
    // From one chart to another the result stays valid, so the item is only drawn again.
    updateCommands(displayed_);
    draw(displayed_);
}

void Overview::toggleStyle(unsigned bit)
{
    if (!displayed_) return;
    // The exclusive or flips this one bit and leaves the other style bits as they are.
    displayed_->SetViewStyle(displayed_->GetViewStyle() ^ bit);
    updateCommands(displayed_);
    draw(displayed_);
}

void Overview::exportFile(UINT id)
{
    if (!displayed_) return;
    const bool sheet = id == c::cmdExcel;
    // The loaded text is the suggested file name; after the dialog the same variable names the
    // file to write.
    std::string name = text(sheet ? m::sDateiTabelle : m::sDateiDokument);
    if (!DlgOpenFile(main_, text(sheet ? m::sExportTabelle : m::sExportDokument).c_str(),
                     text(sheet ? m::sFilterTabelle : m::sFilterDokument).c_str(), name, DOF_SAVE))
        return;
    sheet ? displayed_->ExportExcel(name) : displayed_->ExportWord(name);
}

// ---------------------------------------------------------------- layout, node texts

void Overview::layoutWindows()
{
    int pageWidth = 0, x = 0, y = 0, width = 0, height = 0;
    if (!DlgGetPageSize(dialog_, &pageWidth, nullptr) ||
        !DlgGetItemPlace(dialog_, m::itSplitter, &x, &y, &width, &height))
        return;
    // Keeps the bar inside the page. On a page 800 wide, a bar at 798 with width 4 would end at
    // 802, beyond the limit of 795, so it goes to 793 with width 2 and ends exactly at 795. At the
    // left edge it stops at 5.
    if (x < kSplitMargin) {
        x = kSplitMargin;
        width = kSplitWidth;
    } else if (x + width > pageWidth - kSplitMargin) {
        x = pageWidth - kSplitMargin - kSplitWidth;
        width = kSplitWidth;
    }
    DlgSetItemPlace(dialog_, m::itSplitter, x, y, width, height);
    // Each item beside the bar moves its left edge and keeps its right one.
    auto leftEdge = [&](WORD id, int left) {
        int ix = 0, iy = 0, iw = 0, ih = 0;
        if (DlgGetItemPlace(dialog_, id, &ix, &iy, &iw, &ih))
            DlgSetItemPlace(dialog_, id, left, iy, std::max(0, ix + iw - left), ih);
    };
    int tx = 0, ty = 0, tw = 0, th = 0;
    // The tree keeps its left edge and ends kTreeGap pixels before the bar: with the bar at 200
    // and the tree at 4, its width is 194.
    if (DlgGetItemPlace(dialog_, m::itBaum, &tx, &ty, &tw, &th))
        DlgSetItemPlace(dialog_, m::itBaum, tx, ty, std::max(0, x - kTreeGap - tx), th);
    const int right = x + width;
    for (WORD id : {m::itBild, m::itGrafik, m::itErgebnis, m::itMitglieder, m::itFormelText})
        leftEdge(id, right + kResultGap);
    leftEdge(m::itFormel, right + kFormulaGap);
    leftEdge(m::itTitel, right + kTitleGap);
}

// Takes the text typed into a tree node as the item's title and returns whether it was accepted.
// Folders, items that cannot be edited and a null text are refused.
bool Overview::renameNode(HTREEITEM node, const char* typed)
{
    CCLItem* item = node ? ktchef::ItemOfNode(tree_, node) : nullptr;
    if (!item || !typed || !item->CanBeEdited()) return false;
    // CanBeEdited, tested above, is what justifies the cast to CCLMemberItem. The text is cut to
    // the length that saveItems stores.
    static_cast<CCLMemberItem*>(item)->SetTitle(std::string(qvx::utf8Left(typed, kMaxName)));
    if (item == displayed_) DlgSetItemValue(dialog_, m::itTitel, QVT_TEXT, item->GetTitle(1).c_str());
    return true;
}

void Overview::editNodeText()
{
    // Only starts the editing in the tree. The typed text comes back through event as a change of
    // itBaum and ends in renameNode.
    if (displayed_ && displayed_->CanBeEdited() && displayed_->GetTreeItem())
        TreeViewEditLabel(tree_, displayed_->GetTreeItem());
}

// ---------------------------------------------------------------- search

void Overview::find()
{
    HWND d = DlgOpen(main_, Instance(), kFind, 0);
    if (!d) return;
    DlgSetItemValue(d, m::itSuchText, QVT_TEXT, search_.c_str());
    const int end = DlgDo(d);
    // Only the result 1 takes over the typed text; otherwise the former search text stays for the
    // next search. The field must be read before the dialog is closed.
    if (end == 1) {
        char buffer[kMaxSearch + 1] = "";
        DlgGetItemValue(d, m::itSuchText, QVT_TEXT, buffer, sizeof buffer);
        search_ = buffer;
    }
    DlgClose(d);
    if (end == 1) findNext();
}

// Searches without regard to case, beginning behind the current node and not wrapping round. With
// matches in the third and seventh node and the third selected, it finds the seventh; called once
// more, it reports that nothing was found.
bool Overview::findNext()
{
    if (search_.empty()) return false;
    MouseWait();
    const std::string wanted = upper(search_);
    HTREEITEM start = TreeViewGetCurSel(tree_);
    // Without a selection the search starts at the very first node.
    bool started = start == nullptr;
    HTREEITEM found = nullptr;
    // In tree order; the children an item makes on the way are searched too.
    for (HTREEITEM node = TreeViewGetFirstItem(tree_); node && !found; node = TreeViewGetNextItem(tree_, node)) {
        if (CCLItem* item = ktchef::ItemOfNode(tree_, node)) item->CreateChildren();
        if (started && upper(nodeText(tree_, node)).find(wanted) != std::string::npos) found = node;
        // Set after the comparison, so that the current node is not found again and repeated
        // searches move on.
        if (node == start) started = true;
    }
    MouseNormal();
    if (!found) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, main_, m::sNichtGefunden);
        return false;
    }
    TreeViewSetCurSel(tree_, found);
    return true;
}

// ---------------------------------------------------------------- events

int Overview::event(int kind, tagDLGEVENTPARAMS* p)
{
    if (!dialog_ || !p) return 0;
    const UINT id = p->nItemID;
    if (kind == DLGEVENT_CUSTOM) {
        // The focus event carries 0, which no item address equals, and needs no further work here.
        if (p->lParam2 == kFocusEvent) return 1;
        // The address in the event is only compared with selected_ and never followed. A message
        // about an item that is no longer selected, or already deleted, is thus ignored.
        if (selected_ && p->lParam2 == reinterpret_cast<LPARAM>(selected_) && selected_->IsCalculated()) {
            updateCommands(selected_);
            draw(selected_);
            displayed_ = selected_;
            DlgSetItemValue(dialog_, m::itTitel, QVT_TEXT, selected_->GetCompleteTitle(1).c_str());
        }
        return 1;
    }
    // Leaving the field without a change starts no calculation.
    if (kind == DLGEVENT_EXIT && id == m::itPeriode && p->bChanged) {
        enterPeriod();
        return 1;
    }
    if (kind == DLGEVENT_CHANGE && id == m::itSplitter) {
        layoutWindows();
        return 1;
    }
    if (kind == DLGEVENT_CHANGE && id == m::itBaum)
        return renameNode(reinterpret_cast<HTREEITEM>(p->lParam), reinterpret_cast<const char*>(p->lParam2)) ? 1 : 0;
    if (kind == DLGEVENT_EXPAND && id == m::itBaum) {
        // An item makes its children when its node is first opened.
        if (CCLItem* item = ktchef::ItemOfNode(tree_, reinterpret_cast<HTREEITEM>(p->lParam))) item->CreateChildren();
        return 1;
    }
    if (kind == DLGEVENT_HOVER && id == m::itGrafik) {
        showPointStatus();
        return 1;
    }
    if (kind == DLGEVENT_RCLICK && id == m::itErgebnis) {
        contextMenu(p->nRow);
        return 1;
    }
    if (kind != DLGEVENT_CLICK) return 0;
    // Drill-down and view commands come as id ranges and are turned into an offset, the direction
    // or the view type, before single ids are looked at.
    if (id >= kDrillFirst && id <= kDrillLast) {
        drillDown(id - kDrillFirst);
        return 1;
    }
    if (id >= c::cmdListe && id <= c::cmdStreifen) {
        setViewType(id - c::cmdListe);
        return 1;
    }
    switch (id) {
    // Both the user's clicks and selections made by the code arrive here, which is why other
    // methods only need to set the tree's selection.
    case m::itBaum: selectNode(TreeViewGetCurSel(tree_)); return 1;
    case m::itGrafik: chartClicked(); return 1;
    case m::itWaehrung:
        recalculateAll();
        return 1;
    case c::cmdDrucken:
        if (displayed_) displayed_->Print();
        return 1;
    case c::cmdSuchen: find(); return 1;
    case m::cmdWeitersuchen:
        // Repeats the last search without asking; without an earlier search text nothing happens.
        if (!search_.empty()) findNext();
        return 1;
    case m::cmdUmbenennen: editNodeText(); return 1;
    case m::cmdFokusPeriode: DlgItemSetFocus(dialog_, m::itPeriode); return 1;
    case m::cmdFokusWaehrung: DlgItemSetFocus(dialog_, m::itWaehrung); return 1;
    case c::cmdXAchse: toggleStyle(ktchef::kStyleXAxis); return 1;
    case c::cmdYAchse: toggleStyle(ktchef::kStyleYAxis); return 1;
    case c::cmdLegende:
        if (selected_ && displayed_) {
            displayed_->SetViewLegend(!displayed_->GetViewLegend());
            updateCommands(displayed_);
            draw(displayed_);
        }
        return 1;
    case c::cmdAktualisieren:
        if (!editMode_) recalculateAll();
        return 1;
    case c::cmdWord:
    case c::cmdExcel: exportFile(id); return 1;
    case c::cmdZwischenablage:
        if (displayed_) displayed_->ExportClipboard();
        return 1;
    case c::cmdBrief:
        if (displayed_ && !editMode_ && displayed_->CanBeSentAsLetter()) displayed_->SendAsLetter();
        return 1;
    default: return 0;
    }
}

}  // namespace chef
