// The inventory control dialog: the steps of a stock-taking and the
// progress row that remembers how far it got.
#include "BestellDialog/inventory_control.h"

#include "BestellDialog/doc_window.h"
#include "BestellLib/inventory.h"
#include "BestellLib/module_instance.h"
#include "BestellLib/purchase_records.h"
#include "BestellLib/stock_list.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "dlg/cdlg.h"
#include "ids/BestellDialog.h"
#include "ids/BestellLib.h"
#include "ids/Zudi.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestelldlg {

namespace c = ids::Zudi;
namespace l = ids::BestellLib;
namespace s = ids::BestellDialog;
namespace st = inventory_status;
namespace ty = inventory_type;

namespace {

constexpr char kRegistryKey[] = "Globals\\Zudi\\Inventur";
constexpr char kRegistryStatus[] = "Inventurstatus";
constexpr char kRegistryType[] = "Inventurtyp";
constexpr WORD kCountListCommand = 2052, kBlankListsCommand = 2053;

// A value of the older registry place, removed once read.
bool takeRegistryValue(HWND mainWindow, const char* name, LONG* value)
{
    // The value is deleted only after a successful read, by writing a null pointer in its place.
    if (!RegistryGetValue(mainWindow, kRegistryKey, name, value, QVT_LONG, 0)) return false;
    RegistrySetValue(mainWindow, kRegistryKey, name, nullptr, QVT_LONG, 0);
    return true;
}

// Every article of the count list has been counted: in the order of the
// "erfaßt" mark the first row is marked.
bool countListComplete(HWND mainWindow)
{
    qvx::RecordPtr list(dbCreateOpenRecord(mainWindow, bestelllib::Instance(), "*Inventur", ktutils::kOpenRead));
    // Unmarked rows sort before marked ones, so one read is enough: with marks 0, 1, 1 the first
    // row shows 0 and the list is incomplete. An empty list has no first row and does not count as
    // complete.
    return list && dbGetFirst(list.get(), l::InvErfassung) && qvx::LongField(list.get(), l::InvErfasst) != 0;
}

bool anyPageEntered(HWND mainWindow)
{
    qvx::RecordPtr lines(dbCreateOpenRecord(mainWindow, bestelllib::Instance(), "*SeitIPos", ktutils::kOpenRead));
    // A single entered line is enough, whatever page it belongs to.
    return lines && dbGetFirst(lines.get(), 0);
}

// What the dialog does after it closed.
enum class After { kNothing, kEnterCounts };

// Works on its own copy of the progress: command() changes it and show() derives the state of all
// items from it. It reaches the table when the dialog is left, so a list created here is
// remembered from then on. The caller reads after() and progress() once the dialog has ended.
class InventoryDlg : public CDlg {
public:
    InventoryDlg(HWND mainWindow, InventoryProgress progress) : main_(mainWindow), p_(progress) {}

    int OnInitDialog() override
    {
        show();
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* params) override
    {
        const WORD id = params ? WORD(params->nItemID) : 0;
        // Clicks without an item and OK are left to the dialog, everything else goes through
        // command().
        if (id == 0 || id == IDOK) return 0;
        command(id);
        // The command may have ended the dialog, so the items are refreshed only while the window
        // still exists.
        if (m_hWnd) show();
        return 1;
    }
    int OnCancel(tagDLGEVENTPARAMS*) override
    {
        StoreInventoryProgress(main_, p_);
        return 0;
    }

    After after() const { return after_; }
    const InventoryProgress& progress() const { return p_; }

private:
    void command(WORD id)
    {
        switch (id) {
        case kCountListCommand:
            // The two kinds of list exclude each other: once one has been chosen, the other is
            // refused until the inventory is closed. The progress moves only when the list was
            // really produced, and producing it again sets the status back to listed.
            if (p_.type != ty::kBlankLists && InventurListe(main_)) p_ = {st::kListed, ty::kCountList};
            break;
        case kBlankListsCommand:
            if (p_.type != ty::kCountList && InvSeiteListe(main_)) p_ = {st::kListed, ty::kBlankLists};
            break;
        case s::itInvEingeben:
            // The dialog also opens for users who only hold the right to close an inventory, so
            // the right to enter counts is checked again here.
            if (!HasRight(kRightInventory)) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, s::sKeinRechtErfassen);
                break;
            }
            if (!MayEnterCounts(p_)) break;
            // The entry starts in the purchasing window once this dialog
            // is closed.
            StoreInventoryProgress(main_, p_);
            // InventurMainDlg reads this after the dialog is gone and then starts the entry that
            // fits the type of list.
            after_ = After::kEnterCounts;
            End(IDCANCEL);
            break;
        case s::itInvAbschliessen:
            // Closing needs both rights, although either of them is enough to open the dialog.
            if (!HasRight(kRightInventoryClose) || !HasRight(kRightInventory)) {
                DLLMsgBox(Instance(), ktutils::kInfoBox, m_hWnd, s::sKeinRechtAbschliessen);
                break;
            }
            if (p_.status != st::kCounting) break;
            // The progress is reset only after DoInventur succeeded, and is stored at once so that
            // the next start begins with the first step. On failure the dialog stays open with its
            // status unchanged.
            if (DoInventur(main_, p_.type == ty::kBlankLists ? TRUE : FALSE)) {
                p_ = {};
                StoreInventoryProgress(main_, p_);
                End(IDCANCEL);
            }
            break;
        case s::itInvLagerliste: LagerbestandEx(main_); break;
        case IDCANCEL:
            StoreInventoryProgress(main_, p_);
            End(IDCANCEL);
            break;
        default: break;
        }
    }

    void show()
    {
        const InventoryView v = ViewOfInventory(p_);
        EnableItem(s::itInvEingeben, v.enter);
        EnableItem(s::itInvAbschliessen, v.close);
        DlgItemEnableMenuEntry(m_hWnd, s::itInvErstellen, kCountListCommand, v.countList);
        DlgItemEnableMenuEntry(m_hWnd, s::itInvErstellen, kBlankListsCommand, v.blankLists);
        // An id of 0 writes an empty text, which wipes a hint left over from the previous step.
        const auto text = [this](WORD item, UINT id) { SetItemValue(item, QVT_TEXT, id ? Text(id).c_str() : ""); };
        text(s::itInvHinweis1, v.guide1);
        text(s::itInvHinweis2, v.guide2);
        text(s::itInvListeErledigt, v.listDone);
        text(s::itInvErfassungErledigt, v.countDone);
    }

    HWND main_;
    InventoryProgress p_;
    After after_ = After::kNothing;
};

}  // namespace

InventoryView ViewOfInventory(const InventoryProgress& p)
{
    InventoryView v;
    // With no type chosen yet both lists are offered. As soon as one is chosen, only that one can
    // be produced again.
    v.countList = p.type != ty::kBlankLists;
    v.blankLists = p.type != ty::kCountList;
    v.enter = MayEnterCounts(p);
    switch (p.status) {
    case st::kListed:
        v.listDone = s::sInvErledigt;
        v.guide1 = s::sInvSchritt2;
        v.guide2 = s::sInvSchritt2b;
        break;
    case st::kCounting:
        v.close = true;
        v.listDone = s::sInvErledigt;
        // With blank lists more pages may follow after the first, so the entry is shown as partly
        // done even while closing is already possible.
        v.countDone = p.type == ty::kBlankLists ? s::sInvTeilsErledigt : s::sInvErledigt;
        v.guide1 = s::sInvSchritt3;
        break;
    default:
        v.guide1 = s::sInvSchritt1;
        v.guide2 = s::sInvSchritt1b;
        break;
    }
    return v;
}

bool MayEnterCounts(const InventoryProgress& p)
{
    // A count list can be entered only while its status is listed. Blank lists are entered page by
    // page, so they also stay open for entry during counting.
    return p.status == st::kListed || (p.type == ty::kBlankLists && p.status == st::kCounting);
}

InventoryProgress LoadInventoryProgress(HWND mainWindow)
{
    InventoryProgress p;
    // A status found in the older place wins and the table is not read. Since reading removes it,
    // the next start uses the table row, which is written when the dialog is left.
    if (takeRegistryValue(mainWindow, kRegistryStatus, &p.status)) {
        takeRegistryValue(mainWindow, kRegistryType, &p.type);
    } else if (qvx::RecordPtr row = bestelllib::OpenInventoryProgress(mainWindow, ktutils::kOpenRead)) {
        // The progress is a single row with the number 0. If it is missing, the default progress
        // stands.
        qvx::SetLongField(row.get(), l::InvNummer, 0);
        if (dbFind(row.get(), l::InvNummer)) {
            p.status = qvx::LongField(row.get(), l::InvStatus);
            // The type means something only while an inventory is running. Skipping it for an
            // inactive one keeps an old type from blocking the other kind of list.
            if (p.status != st::kInactive) p.type = qvx::LongField(row.get(), l::InvType);
        }
    }
    // Counts are entered outside the dialog, so the step from listed to counting is read off the
    // data at loading: a count list must be complete, for blank lists one entered line is enough.
    // The new status is not stored here but with the next save.
    if (p.status == st::kListed && ((p.type == ty::kCountList && countListComplete(mainWindow)) ||
                                    (p.type == ty::kBlankLists && anyPageEntered(mainWindow))))
        p.status = st::kCounting;
    return p;
}

bool StoreInventoryProgress(HWND mainWindow, const InventoryProgress& p)
{
    qvx::RecordPtr row = bestelllib::OpenInventoryProgress(mainWindow, ktutils::kOpenReadWrite);
    if (!row) return false;
    qvx::SetLongField(row.get(), l::InvNummer, 0);
    // The search decides between changing the existing row and adding a new one.
    const bool exists = dbFind(row.get(), l::InvNummer) != 0;
    if (!exists) {
        ClearRecord(row.get());
        // ClearRecord also empties the key, so the number is set again before the row is stored.
        qvx::SetLongField(row.get(), l::InvNummer, 0);
    }
    qvx::SetLongField(row.get(), l::InvStatus, p.status);
    qvx::SetLongField(row.get(), l::InvType, p.type);
    return (exists ? dbUpdate(row.get(), l::InvNummer) : dbStore(row.get(), l::InvNummer)) != 0;
}

LONG InventurMainDlg(UINT)
{
    HWND main = MainWnd();
    // Entering counts or closing the inventory: either right opens it.
    if (!HasRight(kRightInventory) && !HasRight(kRightInventoryClose)) {
        MayUse(kRightInventory);
        return 0;
    }
    // The progress table must be usable before anything is shown.
    if (!bestelllib::OpenInventoryProgress(main, ktutils::kOpenReadWrite)) return 0;
    // The progress is loaded fresh for each opening, so counts entered since the last time are
    // taken into account.
    InventoryDlg dialog(main, LoadInventoryProgress(main));
    if (!dialog.Open(main, Instance(), "Inventur")) return 0;
    const LONG code = dialog.Run();
    dialog.Close();
    // The entry starts only after the dialog has been closed. A count list opens as a new
    // document, blank lists through the command that loads a page.
    if (dialog.after() == After::kEnterCounts) {
        if (dialog.progress().type == ty::kCountList)
            DateiNeu(c::cmdDateiNeu_Inventur);
        else
            DateiLaden(c::cmdDateiLaden_InvSeite);
    }
    return code;
}

}  // namespace bestelldlg
