// The data-import wizard: the importer list, the pages and their set-up
// from the chosen importer's capabilities and the user's saved options,
// the checks that enable the next button, and the navigation that passes
// over pages the choice makes needless.
#include "KtApi/import/import_wizard.h"

#include <array>
#include <cstdio>
#include <string>

#include "KtApi/module_instance.h"
#include "KtUtils/periods.h"
#include "dlg/dlg.h"
#include "ids/KtApi.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/registry.h"
#include "utils/strings.h"
#include "utils/values.h"

namespace {

namespace s = ids::KtApi;

constexpr const char* kOwnPages[] = {"ImportWiz01", "ImportWiz01b", "ImportWiz02", "ImportWiz02a", "ImportWiz03"};
constexpr int kMaxPages = 100;

// The importer switches under "DatenImport" and the classes each one
// brings, in the order of creation; the text importer needs no switch.
struct Switch {
    const char* value;  // null: always
    // Filled from the front: CreateImporters stops at the first null, so a name behind one would
    // be passed over.
    std::array<const char*, 3> classes;
};
constexpr Switch kSwitches[] = {
    {"Kontora DOS", {"CKTRDosImport", "CMVODosImport", nullptr}},
    {"Tessaro", {"CEURImport", "CLARImport", "CZVKImport"}},
    {"Kontora 32 Bit", {"CKTRW32Import", nullptr, nullptr}},
    {nullptr, {"CAsciiImport", nullptr, nullptr}},
    {"Quickbooks", {"CQuickBooksImport", nullptr, nullptr}},
};
constexpr const char kSwitchKey[] = "DatenImport";
constexpr int kSwitchScope = 1;
constexpr const char kImportKey[] = "Import";
constexpr int kImportScope = 0;
constexpr const char kQuickBooks[] = "CQuickBooksImport";
constexpr const char kCompanyCopy[] = "CKTRW32Import";

// The page events an importer receives by code.
enum : int { kEventClick = 1, kEventDblClick = 2, kEventExit = 8, kEventSearch = 16 };
constexpr WORD kHelpItem = 11;

// Master boxes with their option bytes (and the capability byte that
// enables them) as both master pages show them.
struct Box {
    WORD item;
    int byte;
};
constexpr Box kPersonBoxes[] = {{3014, 1}, {3015, 2}, {3016, 3}, {3017, 4}};
constexpr Box kOtherMasterBoxes[] = {{3019, 8}, {3021, 6}, {3022, 5}, {3018, 7}, {3020, 9}};
constexpr WORD kPersonGroup = 3023;

std::string SettingName(int index)
{
    char name[32];
    // The index is the entry's position in entries_, so position 3 is stored under "New2Modul 3".
    std::snprintf(name, sizeof name, "New2Modul %d", index);
    return name;
}

bool AnyByte(const tagIMPORTOPTIONS& o, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        if (ktapi::OptionByte(o, b)) return true;
    return false;
}

}  // namespace

CImportWizard::CImportWizard() = default;

CImportWizard::~CImportWizard()
{
    // entries_ owns the importers through plain pointers. current_ is a copy of one entry and
    // shares its pointer, so it must not be deleted as well.
    for (tagIMPORTENTRY& e : entries_) delete e.importer;
    entries_.clear();
}

// ------------------------------------------------------------ start

BOOL CImportWizard::Init(HWND main)
{
    options_ = tagIMPORTOPTIONS{};
    if (!Open(main, ktapi::Instance(), ktapi::Text(s::sDatenuebernahmeAssistent).c_str(), DLGMULTI_WIZARD, nullptr,
              nullptr, nullptr))
        return FALSE;
    // Set before CreateImporters, which passes it to the registry calls and to each importer's
    // Init.
    main_ = main;
    for (const char* name : kOwnPages) {
        HWND page = AddPage(ktapi::Instance(), name);
        if (!page) return FALSE;
        pages_.push_back(page);
    }
    // Importer pages fill the indices from here up to, but not including, wiz04_. onImporterPage
    // tests this range, and navigate takes the index before it for ImportWiz03, so that page must
    // stay last in kOwnPages.
    firstImporterPage_ = GetPageCount();
    CreateImporters();
    for (tagIMPORTENTRY& e : entries_) {
        if (!e.importer || !e.importer->IsAvailable()) continue;
        const int n = e.importer->GetPageCount();
        // The 2 keeps room for the two closing pages added below. With the five own pages present,
        // an importer may bring up to 93, as 5 + 93 + 2 = 100; one that would exceed the limit
        // gets no pages.
        if (n > 0 && static_cast<int>(pages_.size()) + n + 2 <= kMaxPages) {
            const int first = GetPageCount();
            e.importer->AddPages(this, first);
            // The pages the importer really added, so that the wizard's
            // indices stay those of the dialog.
            const int added = GetPageCount() - first;
            for (int p = first; p < first + added; ++p) pages_.push_back(GetPage(p));
            e.pageCount = added;
            e.firstPage = added > 0 ? first : 0;
        }
        if (e.className == kQuickBooks) quickBooks_ = 1;
    }
    wiz04_ = GetPageCount();
    for (const char* name : {"ImportWiz04", "ImportWiz99"}) {
        HWND page = AddPage(ktapi::Instance(), name);
        if (!page) return FALSE;
        pages_.push_back(page);
    }
    return TRUE;
}

void CImportWizard::SaveOptions(LONG index)
{
    // A copy is cleaned, because ImpProtokoll and ImpProgress belong to a single run. The
    // structure is stored as one block and SelectImporter reads it back the same way, so its
    // layout is also the stored format.
    tagIMPORTOPTIONS saved = options_;
    saved.ImpProtokoll = saved.ImpProgress = 0;
    RegistrySetValue(main_, kImportKey, SettingName(index).c_str(), &saved, 0, kImportScope, sizeof saved);
}

void CImportWizard::CreateImporters()
{
    for (const Switch& sw : kSwitches) {
        if (sw.value) {
            DWORD on = 0;
            RegistryGetValue(main_, kSwitchKey, sw.value, &on, QVT_ULONG, kSwitchScope);
            if (!on) continue;
        }
        for (const char* name : sw.classes) {
            if (!name) break;
            // A class that cannot be made stays in the list without an
            // object: it is neither listed nor asked.
            std::unique_ptr<CDatenImport> importer = ktapi::CreateImporter(name);
            if (importer) importer->Init(main_);
            tagIMPORTENTRY entry;
            entry.className = name;
            entry.importer = importer.release();
            // Insertion at the front gives the last class created index 0. With just the Tessaro
            // switch on, CAsciiImport is 0, CZVKImport 1, CLARImport 2 and CEURImport 3. These
            // indices name the saved settings, so the order of kSwitches matters to stored data.
            entries_.insert(entries_.begin(), std::move(entry));
        }
    }
}

int CImportWizard::OnInitDialog()
{
    LONG saved = 0;
    RegistryGetValue(main_, kImportKey, "ImportType", &saved, QVT_LONG, kImportScope);
    // Counting down lists the sources in their order of creation. Rows and indices differ, also
    // because unavailable sources are left out, so the index travels as the row's item data.
    for (int idx = static_cast<int>(entries_.size()) - 1; idx >= 0; --idx) {
        CDatenImport* importer = entries_[static_cast<std::size_t>(idx)].importer;
        if (!importer || !importer->IsAvailable()) continue;
        const int row = DlgListAddString(GetPage(kWiz01), s::itImpQuellen, importer->GetName().c_str(), idx);
        if (idx == saved) {
            // The row must be selected first, since SelectImporter finds its entry through the
            // current row.
            DlgListSetCurIndex(GetPage(kWiz01), s::itImpQuellen, row);
            SelectImporter();
            setText(s::itImpPfad, kWiz01b, options_.ImpPfad);
        }
    }
    LONG first = 0;
    FibuGetFirstLastJahr(main_, &first, nullptr);
    std::string caption;
    ktapi::FormatImportMessage(ktapi::Text(s::sSaldenFuerJahr), {first}, caption);
    DlgItemSetCaption(GetPage(kWiz03), s::itImpSalden, caption.c_str());
    enableNext();
    return 0;
}

// ------------------------------------------------------ chosen source

void CImportWizard::SelectImporter()
{
    // From the row chosen in the list this loads the saved options and the source's capabilities,
    // then sets up the later pages: capabilities decide what is enabled or shown, options what is
    // ticked.
    const LONG idx = currentRowValue();
    if (idx < 0 || idx >= static_cast<LONG>(entries_.size())) {
        EnableNext(FALSE);
        return;
    }
    current_ = entries_[static_cast<std::size_t>(idx)];
    // The options the user last chose for this source; without them the
    // current ones stay.
    RegistryGetValue(main_, kImportKey, SettingName(idx).c_str(), &options_, 0, kImportScope, sizeof options_);
    options_.ImpProtokoll = options_.ImpProgress = 0;
    CDatenImport* importer = current_.importer;
    if (!importer) {
        capabilities_ = tagIMPORTOPTIONS{};
    } else {
        importer->GetDefaults(&capabilities_);
        importer->SetOptions(this, &options_);
        const UINT description = importer->GetDescriptionId();
        setText(s::itImpBeschreibung, kWiz01, description ? ktapi::Text(description) : std::string());
    }
    const tagIMPORTOPTIONS& cap = capabilities_;
    const tagIMPORTOPTIONS& opt = options_;
    masterOffered_ = AnyByte(cap, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    accountingOffered_ = AnyByte(cap, {11, 13, 15, 16});
    show(s::itImpStammdaten, kWiz01b, masterOffered_);
    show(s::itImpBuchhaltung, kWiz01b, accountingOffered_);
    // With fewer than two groups on offer there is nothing to decide, so the flags follow the
    // offer: a source with accounting only gets masterChosen_ 0 and accountingChosen_ 1.
    if (!(masterOffered_ && accountingOffered_)) {
        masterChosen_ = masterOffered_ ? 1 : 0;
        accountingChosen_ = accountingOffered_ ? 1 : 0;
        check(s::itImpStammdaten, kWiz01b, masterChosen_);
        check(s::itImpBuchhaltung, kWiz01b, accountingChosen_);
    }

    if (masterOffered_) {
        // Both master pages are prepared alike; navigate later shows the one that ImpExklusiv
        // selects.
        for (int page : {int(kWiz02), int(kWiz02a)}) {
            for (const Box& b : kPersonBoxes) enable(b.item, page, ktapi::OptionByte(cap, b.byte));
            enable(s::itImpBanken, page, cap.ImpBanken);
            enable(s::itImpPlz, page, cap.ImpPlz);
            enable(s::itImpTextbausteine, page, cap.ImpTextbausteine);
            show(s::itImpArtikel, page, cap.ImpArtikel);
            enable(s::itImpRabattgruppen, page, cap.ImpRabattgruppen);
            for (const Box& b : kPersonBoxes) check(b.item, page, ktapi::OptionByte(opt, b.byte));
            for (const Box& b : kOtherMasterBoxes) check(b.item, page, ktapi::OptionByte(opt, b.byte));
        }
        // On the page with the person group, the person boxes follow it.
        const bool persons = AnyByte(opt, {1, 2, 3, 4});
        // The group has no option byte of its own: it is ticked when one of bytes 1 to 4 is set.
        check(kPersonGroup, kWiz02a, persons);
        for (const Box& b : kPersonBoxes)
            enable(b.item, kWiz02a, persons && ktapi::OptionByte(cap, b.byte));
    }

    if (accountingOffered_) {
        const Box basics[] = {{s::itImpGrundlagen, 0}, {s::itImpKontenrahmen, 11}, {s::itImpDatevVerweise, 12}};
        for (const Box& b : basics) {
            // A saved option that this source does not offer is shown as not ticked, so CheckPage
            // will store it as 0.
            const bool offered = ktapi::OptionByte(cap, b.byte);
            enable(b.item, kWiz03, offered);
            check(b.item, kWiz03, offered && ktapi::OptionByte(opt, b.byte));
        }
        enable(s::itImpAnlagen, kWiz03, cap.ImpAnlagen);
        if (!cap.ImpAnlagen) {
            check(s::itImpAnlagen, kWiz03, false);
            check(s::itImpAnlagenNeu, kWiz03, false);
            options_.ImpAnlagenNeu = 0;
            enable(s::itImpAnlagenNeu, kWiz03, false);
        } else {
            check(s::itImpAnlagen, kWiz03, opt.ImpAnlagen);
            enable(s::itImpAnlagenNeu, kWiz03, opt.ImpAnlagen);
            // The renumbering box shows the user's own choice for it.
            check(s::itImpAnlagenNeu, kWiz03, opt.ImpAnlagen && opt.ImpAnlagenNeu);
        }
        enable(s::itImpSalden, kWiz03, cap.ImpSalden);
        check(s::itImpSalden, kWiz03, cap.ImpSalden && opt.ImpSalden);
        check(s::itImpPersSalden, kWiz03, cap.ImpSalden && opt.ImpSalden && opt.ImpPersSalden);
        enable(s::itImpPersSalden, kWiz03, cap.ImpPersSalden);
    }

    enable(s::itImpPfad, kWiz01b, cap.ImpPfadAktiv);
    setText(s::itImpPfad, kWiz01b, opt.ImpPfad);
    // Where only one group can be chosen it is; a group the source does
    // not offer stays clear beside one it offers (a stale saved choice
    // would open a page with nothing to choose).
    check(s::itImpStammdaten, kWiz01b,
          !accountingOffered_ || (masterOffered_ && AnyByte(opt, {1, 2, 3, 4, 5, 6, 8, 9})));
    // Worked case with both groups offered: if only byte 11 is saved, this box is ticked and the
    // master box stays clear. If none of the listed bytes is saved, both stay clear and CheckPage
    // holds the user here until one is ticked.
    check(s::itImpBuchhaltung, kWiz01b,
          !masterOffered_ || (accountingOffered_ && AnyByte(opt, {11, 12, 13, 15, 16})));
    // The entries belong to the previous source; arrive fills the list again when the page is next
    // entered going forward.
    DlgListClear(GetPage(kWiz01b), s::itImpAuswahl);
    show(s::itImpDateiText, kWiz01b, !cap.ImpAuswahlNoetig);
    show(s::itImpPfadText, kWiz01b, cap.ImpAuswahlNoetig);
    show(s::itImpAuswahlText, kWiz01b, cap.ImpAuswahlNoetig);
    show(s::itImpAuswahl, kWiz01b, cap.ImpAuswahlNoetig);

    LONG overwrite = opt.ImpOverwrite;
    DlgMultiSetItemValue(m_hWnd, wiz04_, s::ImpOverwrite, QVT_CHOICE, &overwrite);
    check(s::itImpStopOnError, wiz04_, opt.ImpStopOnError);

    // A QuickBooks file needs only its name. The other sources keep what
    // they need on this page even when QuickBooks is listed: without the
    // groups they could not go on.
    const bool quickBooks = quickBooks_ && current_.className == kQuickBooks;
    // These lines come last because they override the general rules above. Those rules run on each
    // selection, so another source gets back the items it needs.
    show(s::itImpDatenGruppe, kWiz01b, !quickBooks);
    if (quickBooks) {
        enable(s::itImpPfad, kWiz01b, true);
        for (WORD item : {s::itImpAuswahl, s::itImpAuswahlText, s::itImpStammdaten, s::itImpBuchhaltung,
                          s::itImpPfadText})
            show(item, kWiz01b, false);
    }
    enableNext();
}

// -------------------------------------------------------------- checks

bool CImportWizard::CheckPage(int page)
{
    // Besides judging the page this copies its fields into options_ and the chosen flags. It runs
    // after clicks and field exits through enableNext as well as before a step forward, so it has
    // to stay repeatable.
    tagIMPORTOPTIONS& o = options_;
    if (onImporterPage(page)) return current_.importer && current_.importer->IsPageComplete(page);
    if (page == kWiz01) return DlgListGetCurIndex(GetPage(kWiz01), s::itImpQuellen) >= 0;
    if (page == kWiz01b) {
        qvx::copyText(o.ImpPfad, sizeof o.ImpPfad, itemText(s::itImpPfad, kWiz01b));
        if (!FileExist(o.ImpPfad) && !FolderExist(o.ImpPfad)) return false;
        masterChosen_ = checked(s::itImpStammdaten, kWiz01b);
        accountingChosen_ = checked(s::itImpBuchhaltung, kWiz01b);
        if (!masterChosen_ && !accountingChosen_) return false;
        const HWND p = GetPage(kWiz01b);
        const int row = DlgListGetCurIndex(p, s::itImpAuswahl);
        // A source that needs a selection cannot go on without a row. For others the index is left
        // as it was, and the selection text may be empty.
        if (capabilities_.ImpAuswahlNoetig) {
            if (row < 0) return false;
            o.ImpAuswahlIndex = DlgListGetItemData(p, s::itImpAuswahl, row);
        }
        qvx::copyText(o.ImpAuswahl, sizeof o.ImpAuswahl, selectionText());
        return true;
    }
    if (page == kWiz02) {
        bool any = false;
        // Using |= stores the byte of each box; with || the assignments would stop after the first
        // ticked one and leave the rest stale.
        for (const Box& b : kPersonBoxes) any |= (ktapi::OptionByte(o, b.byte) = checked(b.item, page)) != 0;
        for (const Box& b : kOtherMasterBoxes) any |= (ktapi::OptionByte(o, b.byte) = checked(b.item, page)) != 0;
        return current_.className == kCompanyCopy || any;
    }
    if (page == kWiz02a) {
        bool any = false;
        // The group overrules its boxes: with the group clear, a person box that is still ticked
        // is stored as 0.
        const bool persons = checked(kPersonGroup, page);
        for (const Box& b : kPersonBoxes)
            any |= (ktapi::OptionByte(o, b.byte) = persons && checked(b.item, page)) != 0;
        for (const Box& b : kOtherMasterBoxes) any |= (ktapi::OptionByte(o, b.byte) = checked(b.item, page)) != 0;
        // Master and accounting data exclude each other with this page.
        for (int b : {0, 11, 12, 13, 14, 15, 16}) ktapi::OptionByte(o, b) = 0;
        return any;
    }
    if (page == kWiz03) {
        o.ImpGrundlagen = checked(s::itImpGrundlagen, page);
        o.ImpKontenrahmen = checked(s::itImpKontenrahmen, page);
        o.ImpDatevVerweise = checked(s::itImpDatevVerweise, page);
        o.ImpAnlagen = checked(s::itImpAnlagen, page);
        // Uses the ImpAnlagen just read, so the order of these two lines matters; ImpPersSalden
        // depends on ImpSalden in the same way.
        o.ImpAnlagenNeu = o.ImpAnlagen && checked(s::itImpAnlagenNeu, page);
        o.ImpSalden = checked(s::itImpSalden, page);
        o.ImpPersSalden = o.ImpSalden && checked(s::itImpPersSalden, page);
        // The counterpart of the clearing on ImportWiz02a: for such a source accounting data
        // drives out master bytes 1 to 8.
        if (capabilities_.ImpExklusiv)
            for (int b = 1; b <= 8; ++b) ktapi::OptionByte(o, b) = 0;
        return AnyByte(o, {0, 11, 12, 13, 15});
    }
    if (page == wiz04_) {
        LONG overwrite = 0;
        DlgMultiGetItemValue(m_hWnd, wiz04_, s::ImpOverwrite, QVT_CHOICE, &overwrite);
        o.ImpOverwrite = overwrite;
        o.ImpStopOnError = checked(s::itImpStopOnError, page);
        return true;
    }
    // ImportWiz99 has no rule above and ends here, which leaves its next button disabled.
    return false;
}

void CImportWizard::ReadFileSelection()
{
    qvx::copyText(options_.ImpPfad, sizeof options_.ImpPfad, itemText(s::itImpPfad, kWiz01b));
    if (current_.className == kQuickBooks) {
        quickBooks_ = 1;
        // With both flags 0 the summary names no group, and OnOk clears bytes 0, 1 to 8 and 11 to
        // 16 in the copy it runs.
        masterChosen_ = accountingChosen_ = 0;
        return;
    }
    qvx::copyText(options_.ImpAuswahl, sizeof options_.ImpAuswahl, selectionText());
    masterChosen_ = checked(s::itImpStammdaten, kWiz01b);
    accountingChosen_ = checked(s::itImpBuchhaltung, kWiz01b);
}

// ---------------------------------------------------------- navigation

int CImportWizard::OnSelPage(tagDLGEVENTPARAMS* p)
{
    // The page this wizard selects itself arrives here once more.
    if (selecting_) return 0;
    const int cur = currentPage_;
    const int wanted = p->nPage;
    const bool forward = wanted > cur;
    // Only a step forward is held back by an incomplete page; going back skips the check. On
    // ImportWiz01b the check also refreshes masterChosen_ and accountingChosen_, on which navigate
    // relies.
    if (forward && !CheckPage(cur)) {
        go(cur);
        return 1;
    }
    const int target = navigate(cur, wanted, forward);
    if (target != wanted) go(target);
    // go raises an event that is ignored, so the work of arriving is done here for the final
    // target, whether redirected or not.
    arrive(target, forward);
    return target != wanted ? 1 : 0;
}

// Answers the page to show when the user moves from cur to page. Rules are applied until one
// leaves the page unchanged. With only accounting chosen, a step forward from ImportWiz01b asks
// for ImportWiz02, is passed on to ImportWiz02a and ends at ImportWiz03.
int CImportWizard::navigate(int cur, int page, bool forward)
{
    const int step = forward ? 1 : -1;
    if (current_.className == kQuickBooks && page != cur) {
        if (forward) {
            if (cur == kWiz01) return kWiz01b;
            if (cur == kWiz01b) return SummaryPage();
            return page;
        }
        if (cur == kWiz01b) return kWiz01;
        if (cur == SummaryPage()) return kWiz01b;
        return page;
    }
    if (cur == kWiz01b && forward) {
        const LONG type = currentRowValue();
        RegistrySetValue(main_, kImportKey, "ImportType", &type, QVT_LONG, kImportScope);
    }
    // f is the first page of the chosen importer's block and n its length; blocks of other
    // importers lie in the same range and have to be jumped over.
    const int f = current_.firstPage, n = current_.pageCount;
    const int before = firstImporterPage_ - 1;  // ImportWiz03
    // Each redirection is judged again, as a page chosen by the user is.
    for (int guard = 0; guard < kMaxPages * 2; ++guard) {
        // ImpExklusiv decides between the two master pages, so at most one of them is shown.
        if ((page == kWiz02 && (!masterChosen_ || capabilities_.ImpExklusiv)) ||
            (page == kWiz02a && (!masterChosen_ || !capabilities_.ImpExklusiv)) ||
            (page == kWiz03 && !accountingChosen_)) {
            page += step;
            continue;
        }
        if (!onImporterPage(page)) return page;
        int next = page;
        if (n == 0) {
            next = forward ? wiz04_ : before;
        } else if (forward) {
            // A step forward past ImportWiz03 lands on this index whichever importer owns it, so
            // the options are handed over here, before a page of the chosen one appears.
            if (page == firstImporterPage_) {
                ReadFileSelection();
                if (current_.importer) current_.importer->SetOptions(this, &options_);
            }
            // Example: own pages 0 to 4, importer pages 5 to 11, wiz04_ 12, f = 8, n = 2. Going
            // forward, 5 becomes 8 and 10 becomes 12; going back, 11 becomes 9 and 7 becomes 4.
            if (next >= f + n) next = wiz04_;
            else if (next < f) next = f;
        } else {
            if (next < f) next = before;
            else if (next >= f + n) next = f + n - 1;
        }
        // Pages the importer reports as inactive are stepped over. Running off either end of its
        // block leaves the importer range, which also ends this loop.
        while (onImporterPage(next) && current_.importer && !current_.importer->IsPageActive(next, &options_)) {
            next += step;
            if (forward && next >= f + n) next = wiz04_;
            if (!forward && next < f) next = before;
        }
        if (next == page) return page;
        page = next;
    }
    // Reached only when the redirections do not settle within 200 rounds; the last page is then
    // taken.
    return page;
}

void CImportWizard::go(int page)
{
    // The flag covers the event that SelectPage raises, which OnSelPage must ignore; without it
    // the redirection would be judged again from within itself.
    selecting_ = true;
    SelectPage(page);
    selecting_ = false;
}

void CImportWizard::arrive(int page, bool forward)
{
    // Must be set first: enableNext below judges currentPage_.
    currentPage_ = page;
    if (page == SummaryPage()) {
        BuildSummary();
        EnableOk(TRUE);
    } else if (page == kWiz01b && forward) {
        qvx::copyText(options_.ImpPfad, sizeof options_.ImpPfad, itemText(s::itImpPfad, kWiz01b));
        if (!quickBooks_) DlgListClear(GetPage(kWiz01b), s::itImpAuswahl);
        // Filled on arrival because the source or path may have changed since; going back to this
        // page keeps the list and the selected row.
        if (current_.importer) current_.importer->FillSelection(selectionList(), options_.ImpPfad);
    } else if (page != kWiz01b) {
        EnableOk(FALSE);
    }
    enableNext();
}

// -------------------------------------------------------------- events

int CImportWizard::OnClick(tagDLGEVENTPARAMS* p)
{
    const WORD item = p->nItemID;
    if (item == kHelpItem) return 0;
    const int page = currentPage_;
    if (onImporterPage(page)) {
        if (current_.importer && current_.importer->OnPageEvent(kEventClick, p)) return 1;
    } else {
        ownClick(item, page);
    }
    enableNext();
    return 0;
}

void CImportWizard::ownClick(WORD item, int page)
{
    switch (item) {
    case s::itImpQuellen:
        SelectImporter();
        return;
    case s::itImpInfos:
        showSourceInfo();
        return;
    case s::itImpStammdaten:
    case s::itImpBuchhaltung:
        // For an exclusive source the two boxes act as a pair: ticking one clears the other, and
        // clearing one ticks the other.
        if (capabilities_.ImpExklusiv) {
            const WORD other = item == s::itImpStammdaten ? s::itImpBuchhaltung : s::itImpStammdaten;
            check(other, kWiz01b, !checked(item, kWiz01b));
        }
        return;
    case s::itImpKunden:
    case s::itImpLieferanten:
    case s::itImpMitarbeiter:
    case s::itImpAdressen:
        // CheckPage stores a person box on this page only while the group is ticked, so a click on
        // a person ticks it.
        if (page == kWiz02a) check(kPersonGroup, kWiz02a, true);
        return;
    case s::itImpArtikel:
    case kPersonGroup:
        // Without articles their details of the company copy go too.
        if (!checked(s::itImpArtikel, page)) {
            options_.ImpArtPreislisten = options_.ImpArtSuchbaum = 0;
            options_.ImpArtMengen = options_.ImpArtLagerorte = 0;
        }
        // A click on the person group needs the code below as well, which updates its boxes.
        [[fallthrough]];
    case s::itImpTextbausteine:
    case s::itImpRabattgruppen:
    case s::itImpBanken:
    case s::itImpPlz:
        if (page == kWiz02a) {
            // The person boxes follow the person group.
            const bool persons = checked(kPersonGroup, kWiz02a);
            for (const Box& b : kPersonBoxes)
                enable(b.item, kWiz02a, persons && ktapi::OptionByte(capabilities_, b.byte));
        }
        return;
    case s::itImpKontenrahmen:
        options_.ImpKontenrahmen = checked(item, kWiz03);
        return;
    case s::itImpAnlagen:
        options_.ImpAnlagen = checked(item, kWiz03);
        enable(s::itImpAnlagenNeu, kWiz03, options_.ImpAnlagen);
        return;
    case s::itImpSalden:
        options_.ImpSalden = checked(item, kWiz03);
        enable(s::itImpPersSalden, kWiz03, options_.ImpSalden);
        return;
    default:
        return;
    }
}

int CImportWizard::OnDblClick(tagDLGEVENTPARAMS* p)
{
    return onImporterPage(currentPage_) ? pageEvent(kEventDblClick, p) : 0;
}

int CImportWizard::OnEvent(int event, tagDLGEVENTPARAMS* p)
{
    return onImporterPage(currentPage_) ? pageEvent(event, p) : 0;
}

int CImportWizard::OnExit(tagDLGEVENTPARAMS* p)
{
    if (onImporterPage(currentPage_)) {
        const int handled = pageEvent(kEventExit, p);
        enableNext();
        return handled;
    }
    if (p->nItemID == s::itImpPfad) {
        const std::string path = itemText(s::itImpPfad, kWiz01b);
        // The list is rebuilt only for a changed path, so that leaving the field untouched keeps
        // the chosen row.
        if (path != options_.ImpPfad) {
            qvx::copyText(options_.ImpPfad, sizeof options_.ImpPfad, path);
            DlgListClear(GetPage(kWiz01b), s::itImpAuswahl);
            if (current_.importer) current_.importer->FillSelection(selectionList(), options_.ImpPfad);
        }
    }
    enableNext();
    return 0;
}

int CImportWizard::OnLookup(tagDLGEVENTPARAMS* p)
{
    if (onImporterPage(currentPage_)) {
        const int handled = pageEvent(kEventSearch, p);
        enableNext();
        return handled;
    }
    if (p->nItemID == s::itImpPfad && current_.importer) {
        char file[260];
        qvx::copyText(file, sizeof file, itemText(s::itImpPfad, kWiz01b));
        current_.importer->Init(main_);
        if (current_.importer->SelectFile(file)) {
            setText(s::itImpPfad, kWiz01b, file);
            DlgListClear(GetPage(kWiz01b), s::itImpAuswahl);
            // The new path is passed directly, since options_.ImpPfad still holds the old one
            // until enableNext runs CheckPage.
            current_.importer->FillSelection(selectionList(), file);
        }
    }
    enableNext();
    return 1;
}

int CImportWizard::pageEvent(int event, tagDLGEVENTPARAMS* p)
{
    return current_.importer && current_.importer->OnPageEvent(event, p) ? 1 : 0;
}

void CImportWizard::showSourceInfo()
{
    // The suite has no help files: the button tells what the description
    // under the list tells, in a box of its own.
    if (!current_.importer) return;
    const UINT description = current_.importer->GetDescriptionId();
    const std::string text = current_.importer->GetName() + "\n\n" +
                             (description ? ktapi::Text(description) : std::string());
    // Passed as an argument, so that a percent sign in the text is not read as a format.
    DLLMsgBox(ktapi::Instance(), MB_ICONINFORMATION, m_hWnd, "%s", text.c_str());
}

// ------------------------------------------------------------- helpers

bool CImportWizard::onImporterPage(int page) const { return page >= firstImporterPage_ && page < wiz04_; }

bool CImportWizard::checked(WORD item, int page)
{
    LONG on = 0;
    DlgMultiGetItemValue(m_hWnd, page, item, QVT_LONG, &on, sizeof on);
    return on != 0;
}

void CImportWizard::check(WORD item, int page, bool on)
{
    const LONG value = on ? 1 : 0;
    DlgMultiSetItemValue(m_hWnd, page, item, QVT_LONG, &value);
}

void CImportWizard::enable(WORD item, int page, bool on) { DlgItemEnable(GetPage(page), item, on ? TRUE : FALSE); }

void CImportWizard::show(WORD item, int page, bool on) { DlgItemShow(GetPage(page), item, on ? TRUE : FALSE); }

void CImportWizard::setText(WORD item, int page, const std::string& text)
{
    DlgMultiSetItemValue(m_hWnd, page, item, QVT_TEXT, text.c_str());
}

std::string CImportWizard::itemText(WORD item, int page)
{
    // Holds 1024 characters and the terminator; the summary that OnOk reads back comes through
    // here too.
    char text[1025] = "";
    DlgMultiGetItemValue(m_hWnd, page, item, QVT_TEXT, text, sizeof text);
    return text;
}

std::string CImportWizard::selectionText()
{
    const HWND p = GetPage(kWiz01b);
    const int row = DlgListGetCurIndex(p, s::itImpAuswahl);
    char text[260] = "";
    // Without a selected row the text stays empty, and ImportSummary then leaves out the slash.
    if (row >= 0) DlgListGetString(p, s::itImpAuswahl, row, text, sizeof text);
    return text;
}

HWND CImportWizard::selectionList() { return DlgGetItem(GetPage(kWiz01b), s::itImpAuswahl); }

LONG CImportWizard::currentRowValue()
{
    const HWND p = GetPage(kWiz01);
    const int row = DlgListGetCurIndex(p, s::itImpQuellen);
    // -1 stands for no row because 0 is a valid index; SelectImporter tests for it.
    return row < 0 ? -1 : DlgListGetItemData(p, s::itImpQuellen, row);
}

void CImportWizard::enableNext() { EnableNext(CheckPage(currentPage_) ? TRUE : FALSE); }

int RunImportWizard(HWND main)
{
    CImportWizard wizard;
    // A wizard that could not be built ends with 0; its destructor frees the importers created so
    // far.
    if (!wizard.Init(main)) return 0;
    return wizard.Run();
}

LONG ImportWizardCommand(HWND main, UINT)
{
    if (!main) return 0;
    RunImportWizard(main);
    return 1;
}
