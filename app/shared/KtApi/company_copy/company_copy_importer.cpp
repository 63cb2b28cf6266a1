// The importer of another company's master data and its two wizard pages.
#include "KtApi/company_copy/company_copy_importer.h"

#include <string>

#include "KtApi/import/import_wizard.h"
#include "KtApi/module_instance.h"
#include "KtMain2/ledger_accounts.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace {

namespace k = ids::KtrWin;
namespace s = ids::KtApi;

const ktapi::ImporterClass<CKTRW32Import> kopieRegistration("CKTRW32Import");

constexpr BYTE kGroupCellReadOnly = 4;

// The settings of the pages by their check boxes.
struct CopyPageBox {
    WORD item;
    // A pointer to member, so one table row can read or set its setting in whichever options
    // record is at hand.
    LONG tagIMPORTOPTIONS::*setting;
};
constexpr CopyPageBox kCopyArticleBoxes[] = {
    {3002, &tagIMPORTOPTIONS::ImpArtStamm},        {3003, &tagIMPORTOPTIONS::ImpArtPreislisten},
    {3004, &tagIMPORTOPTIONS::ImpArtSuchbaum},     {3005, &tagIMPORTOPTIONS::ImpArtMengen},
    {3006, &tagIMPORTOPTIONS::ImpArtLagerorte},    {3007, &tagIMPORTOPTIONS::ImpArtBewegungen},
    {3008, &tagIMPORTOPTIONS::ImpArtStaffelpreise}, {3009, &tagIMPORTOPTIONS::ImpArtStuecklisten},
    {3010, &tagIMPORTOPTIONS::ImpArtLieferanten},  {3011, &tagIMPORTOPTIONS::ImpArtStatistik},
    {3012, &tagIMPORTOPTIONS::ImpErloesgruppen},   {3013, &tagIMPORTOPTIONS::ImpProvisionsgruppen},
};
constexpr CopyPageBox kCopyGroupBoxes[] = {
    {CKTRW32Import::kKundengruppen, &tagIMPORTOPTIONS::ImpKundengruppen},
    {CKTRW32Import::kLieferantengruppen, &tagIMPORTOPTIONS::ImpLieferantengruppen},
    {CKTRW32Import::kMitarbeitergruppen, &tagIMPORTOPTIONS::ImpMitarbeitergruppen},
};

// Null means that the item is no settings box, and OnPageEvent then leaves the click unhandled.
// The pointer leads into the constant tables above, so it stays valid.
const CopyPageBox* copyPageBoxOf(WORD item)
{
    for (const CopyPageBox& b : kCopyArticleBoxes)
        if (b.item == item) return &b;
    for (const CopyPageBox& b : kCopyGroupBoxes)
        if (b.item == item) return &b;
    return nullptr;
}

// Relies on the group boxes having neighbouring numbers, 3016 to 3018. A group box numbered
// outside that range would be looked for on the article page.
bool isCopyGroupBox(WORD item) { return item >= CKTRW32Import::kKundengruppen && item <= CKTRW32Import::kMitarbeitergruppen; }

void showCopyPageBox(HWND page, const CopyPageBox& box, LONG value)
{
    const BOOL on = value ? TRUE : FALSE;
    if (page) DlgSetItemValue(page, box.item, QVT_BOOL, &on);
}

// A page that does not exist reads as 0, so its setting would be switched off.
LONG copyPageBoxState(HWND page, WORD item)
{
    BOOL on = FALSE;
    if (page) DlgGetItemValue(page, item, QVT_BOOL, &on);
    return on ? 1 : 0;
}

}  // namespace

std::string CKTRW32Import::GetName() { return ktapi::Text(s::sFremderMandant); }
UINT CKTRW32Import::GetDescriptionId() { return s::sFremderMandantBeschreibung; }
UINT CKTRW32Import::GetFilterId() { return s::sFremderMandantFilter; }
bool CKTRW32Import::IsAvailable() { return true; }

// The record is reset first, so what is not named here, such as ImpArtStamm, stays at its initial
// value. The boxes of the two pages get their ticks in SetOptions.
BOOL CKTRW32Import::GetDefaults(tagIMPORTOPTIONS* o)
{
    if (!o) return FALSE;
    *o = tagIMPORTOPTIONS{};
    o->ImpGrundlagen = o->ImpKunden = o->ImpLieferanten = o->ImpMitarbeiter = o->ImpAdressen = o->ImpTextbausteine = 1;
    // Articles are offered too: their box opens the article page, on which
    // the article tables are chosen (without it they would be copied by
    // the page's defaults with no way to leave them out).
    o->ImpArtikel = 1;
    o->ImpPfadAktiv = 1;
    o->ImpAuswahlNoetig = 0;
    o->ImpArtPreislisten = o->ImpArtSuchbaum = o->ImpArtMengen = o->ImpArtLagerorte = o->ImpArtStuecklisten = 1;
    o->ImpArtStaffelpreise = o->ImpArtStatistik = o->ImpArtBewegungen = o->ImpArtLieferanten = 1;
    o->ImpErloesgruppen = o->ImpProvisionsgruppen = 1;
    return TRUE;
}

int CKTRW32Import::GetPageCount() { return 2; }

bool CKTRW32Import::AddPages(CImportWizard* wizard, int first)
{
    if (!wizard) return false;
    // The page numbers follow from this one: with first = 4 the article page is 4 and the group
    // page 5. IsPageActive, IsPageComplete and OnPageEvent all count on that order.
    firstPage_ = first;
    articlePage_ = wizard->AddPage(ktapi::Instance(), "ImportWizKTRWIN32_01");
    groupPage_ = wizard->AddPage(ktapi::Instance(), "ImportWizKTRWIN32_02");
    if (groupPage_) {
        qvx::RecordPtr row(CreateRecord(wizard->MainWindow(), nullptr, "*sSchlbez"));
        const WORD columns[] = {k::SchlbezNr, k::SchlbezBez, k::SchlbezSammelKonto};
        if (row) DlgTableSetColumns(groupPage_, kGroupTable, row.get(), columns, 3);
    }
    return groupPage_ != nullptr;
}

void CKTRW32Import::SetOptions(CImportWizard* wizard, const tagIMPORTOPTIONS* options)
{
    CDatenImport::SetOptions(wizard, options);
    // Points into the wizard's own record and not at the options passed in, so that later clicks
    // change what the wizard holds. The wizard must therefore outlive the use of settings();
    // without a wizard settings() falls back to options_.
    settings_ = wizard ? &wizard->Options() : nullptr;
    tagIMPORTOPTIONS& o = settings();
    // The boxes are ticked only the first time. The flag lies in the settings record, so going
    // back and forth in the wizard does not undo the user's choices.
    if (!o.ImpSeitenGesetzt) {
        o.ImpSeitenGesetzt = 1;
        for (const CopyPageBox& b : kCopyArticleBoxes) o.*b.setting = 1;
        for (const CopyPageBox& b : kCopyGroupBoxes) o.*b.setting = 1;
    }
    showSettings();
    // The wizard hands the options over on the way onto the first page,
    // with the other company's file chosen: the group table shows its
    // groups from then on.
    fillGroups();
}

void CKTRW32Import::showSettings()
{
    for (const CopyPageBox& b : kCopyArticleBoxes) showCopyPageBox(articlePage_, b, settings().*b.setting);
    for (const CopyPageBox& b : kCopyGroupBoxes) showCopyPageBox(groupPage_, b, settings().*b.setting);
}

bool CKTRW32Import::IsPageActive(int page, const tagIMPORTOPTIONS* options)
{
    // The article page is passed over while articles are not chosen. Options handed in take
    // precedence over the stored settings.
    if (page == firstPage_) return options ? options->ImpArtikel != 0 : settings().ImpArtikel != 0;
    return true;
}

// Neither page demands an entry, so both count as complete whatever is ticked.
bool CKTRW32Import::IsPageComplete(int page) { return page == firstPage_ || page == firstPage_ + 1; }

void CKTRW32Import::enableNext(int page)
{
    if (wizard_) DlgMultiEnableNext(wizard_->GetSafeHwnd(), IsPageComplete(page) ? TRUE : FALSE);
}

bool CKTRW32Import::OnPageEvent(int event, tagDLGEVENTPARAMS* p)
{
    if (!p) return false;
    if (event == DLGEVENT_SELPAGE) {
        // The group page is filled afresh on entry, because the file or the chosen kinds may have
        // changed since.
        if (p->nPage == firstPage_ + 1) fillGroups();
        return true;
    }
    if (event == DLGEVENT_LOOKUP && p->nItemID == k::SchlbezSammelKonto) {
        lookUpAccount(p->nRow);
        return true;
    }
    if (event != DLGEVENT_CLICK) return false;
    const CopyPageBox* box = copyPageBoxOf(p->nItemID);
    if (!box) return false;
    // The state of box 3002 is copied to all twelve article boxes, itself included: unticking it
    // clears 3002 to 3013. The other boxes change only their own setting, so single tables can be
    // left out afterwards.
    if (p->nItemID == kArtStamm) {
        // The article master carries all article tables with it.
        const LONG on = copyPageBoxState(articlePage_, kArtStamm);
        for (const CopyPageBox& b : kCopyArticleBoxes) {
            settings().*b.setting = on;
            showCopyPageBox(articlePage_, b, on);
        }
        return true;
    }
    const bool group = isCopyGroupBox(p->nItemID);
    settings().*box->setting = copyPageBoxState(group ? groupPage_ : articlePage_, p->nItemID);
    enableNext(group ? firstPage_ + 1 : firstPage_);
    // The setting must be stored before this call, as fillGroups reads the wanted kinds from the
    // settings.
    if (group) fillGroups();
    return true;
}

// The groups of the kinds chosen, read from the other company file; the
// number and name cannot be changed, the collective account can.
void CKTRW32Import::fillGroups()
{
    const tagIMPORTOPTIONS& o = settings();
    // Without a file chosen nothing is touched and groupsRead_ stays false, so Import knows that
    // it still has to read the groups.
    if (!o.ImpPfad[0]) return;
    groupsRead_ = true;
    groups_ = ktapi::company_copy::ReadGroups(main_ ? main_ : (wizard_ ? wizard_->MainWindow() : nullptr), o.ImpPfad,
                                              o.ImpKundengruppen != 0, o.ImpLieferantengruppen != 0,
                                              o.ImpMitarbeitergruppen != 0);
    if (!groupPage_) return;
    DlgTableClear(groupPage_, kGroupTable);
    // The table rows are added in the order of groups_; takeGroupTable and lookUpAccount use the
    // row number as the index into it.
    for (const qvx::RecordPtr& row : groups_) {
        const int r = DlgTableAddRecord(groupPage_, kGroupTable, row.get(), -1);
        if (r < 0) continue;
        DlgTableItemSetState(groupPage_, kGroupTable, WORD(r), k::SchlbezNr, kGroupCellReadOnly);
        DlgTableItemSetState(groupPage_, kGroupTable, WORD(r), k::SchlbezBez, kGroupCellReadOnly);
    }
}

// The collective accounts as the user left them in the table.
void CKTRW32Import::takeGroupTable()
{
    if (!groupPage_) return;
    const int rows = DlgTableGetSize(groupPage_, kGroupTable);
    // Row r of the table goes back into groups_[r]. Both sizes bound the loop, so neither side is
    // read past its end.
    for (int r = 0; r < rows && r < static_cast<int>(groups_.size()); ++r)
        DlgTableGetRecord(groupPage_, kGroupTable, groups_[r].get(), r);
}

// The search button of a collective account: the general-ledger accounts
// to choose from.
void CKTRW32Import::lookUpAccount(int row)
{
    if (!groupPage_ || row < 0 || row >= static_cast<int>(groups_.size())) return;
    HWND main = main_ ? main_ : (wizard_ ? wizard_->MainWindow() : nullptr);
    // The 3 is the mode that copy_tables.cpp calls kOpenRead: the accounts are only looked at.
    qvx::RecordPtr accounts(dbCreateOpenRecord(main, nullptr, "*sSachKto", 3));
    if (!accounts) return;
    // Brings typed accounts into groups_ first, so that the search starts from what the table
    // shows and the row written back below does not lose an edit.
    takeGroupTable();
    const std::string current = qvx::TextField(groups_[row].get(), k::SchlbezSammelKonto);
    if (!BrowseSachKtoReadOnly(main, accounts.get(), current.c_str(), "*", 0)) return;
    const std::string chosen = qvx::TextField(accounts.get(), k::SachKtoNummer);
    SetFieldValue(groups_[row].get(), k::SchlbezSammelKonto, chosen.c_str());
    // Record and table row are both set, so a later takeGroupTable reads the chosen account back
    // and not the old one.
    DlgTableSetRecord(groupPage_, kGroupTable, groups_[row].get(), row);
}

bool CKTRW32Import::Import(tagIMPORTOPTIONS* options)
{
    if (!options) return false;
    // Once the table has been filled, the user's accounts count. Otherwise the groups are read now
    // and go into the run with the accounts of the other company.
    if (groupsRead_)
        takeGroupTable();
    else
        fillGroups();
    return ktapi::company_copy::RunCompanyCopy(this, main_, *options, groups_);
}
