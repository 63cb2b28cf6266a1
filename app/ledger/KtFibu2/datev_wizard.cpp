// The DATEV exchange wizard: the basics of the connection, export or import,
// the kind of data, the periods and numbers of the batch, the folder, a
// summary with a trial run or the real transfer, and the list of the stored
// batches. Pages the choices make pointless are passed over.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "KtFibu/closing/ledger_constants.h"
#include "KtFibu/dialog_choices.h"
#include "KtFibu2/datev_exchange.h"
#include "KtFibu2/dialog_support.h"
#include "KtFibu2/ledger_dialogs.h"
#include "KtFibu2/module_instance.h"
#include "KtFibu2/queries.h"
#include "KtUtils/context.h"
#include "KtUtils/module_instance.h"
#include "controls/listview.h"
#include "db/db.h"
#include "dlg/cdlg.h"
#include "dlg/dlg.h"
#include "ids/KtFibu2.h"
#include "utils/files.h"
#include "utils/msgbox.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace f = ids::KtFibu2;

namespace ktfibu2 {
namespace {

using namespace datev;

// The values are page numbers, so the names in kDatevPages must stand in the same order. OnSelPage
// also tells forward from back by comparing them, and route() lists its pages in ascending order;
// a new page belongs where the user meets it.
enum DatevPage {
    kIntro,
    kDirection,
    kBasics,
    kRules,
    kCollective,
    kImportFolder,
    kImportBatches,
    kKind,
    kLabelBits,
    kLabelDouble,
    kReversal,
    kDouble,
    kPeriods,
    kChoice,
    kSelection,
    kNumbers,
    kTarget,
    kSummary,
    kResult
};
// AddPage is called in this order, which makes the index the page number: kKind is 7 and gets
// "DlgDatevExpWiz01".
constexpr const char* kDatevPages[] = {"DlgDatevImpWiz01", "DlgDatevImpWiz02", "DlgDatevWiz01",    "DlgDatevWiz02",
                                       "DlgDatevWiz03",    "DlgDatevImpWiz03", "DlgDatevImpWiz04", "DlgDatevExpWiz01",
                                       "DlgDatevExpWiz03", "DlgDatevExpWiz02", "DlgDatevExpWiz06", "DlgDatevExpWiz07",
                                       "DlgDatevExpWiz08", "DlgDatevExpWiz09", "DlgDatevExpWiz10", "DlgDatevExpWiz04",
                                       "DlgDatevExpWiz11", "DlgDatevWiz04",    "DlgDatevImpWiz05"};
// The pages showing fields of the basics and of the batch.
constexpr int kBasicsPages[] = {kBasics, kRules, kCollective, kImportBatches, kReversal};
// collectExport and fillSelection read these pages back into batch_; a page with batch fields that
// is missing here would lose the user's input.
constexpr int kBatchPages[] = {kImportBatches, kReversal, kDouble, kPeriods, kChoice, kNumbers};
// Box i stands for bit i of the areas: areas 5 ticks the first and the third box.
constexpr WORD kAreaBoxes[] = {f::itDatevBereich1, f::itDatevBereich2, f::itDatevBereich4, f::itDatevBereich8,
                               f::itDatevBereich16};
// Marks of the first column of the selection list.
constexpr char kLineUnmarked = '\x01', kLineMarked = '\x02';
// The same scheme for labels; the order must agree with kLedgerLabels, kCustomerLabels and
// kSupplierLabels, which summary() tests on the bits built from it.
constexpr WORD kLabelBoxes[] = {f::itDatevSachkonten, f::itDatevDebitoren, f::itDatevKreditoren};

// Text that does not start with a number gives 0, which basicsComplete takes as missing.
long Number(const std::string& t) { return std::atol(std::string(qvx::trim(t)).c_str()); }

// A date of the import list ("TTMMJJ"), the year widened.
tagKDATE LineDate(const std::string& t)
{
    // Reads the two digits at a position, 0 when the text is too short for them. "150304" gives
    // day 15, month 3 and 4 for DatevJahrKorrektur to widen.
    const auto pair = [&](std::size_t at) { return t.size() >= at + 2 ? std::atoi(t.substr(at, 2).c_str()) : 0; };
    return {static_cast<BYTE>(pair(0)), static_cast<BYTE>(pair(2)), static_cast<WORD>(DatevJahrKorrektur(pair(4)))};
}

template <typename... Args>
std::string Format(UINT id, Args... args)
{
    return ktutils::FormatText(Instance(), id, args...);
}

// The wizard keeps two records for its whole life, basics_ for the connection and batch_ for the
// transfer, and moves values between them and the pages. route() decides which pages take part,
// OnSelPage leads along it, arrive() prepares the page reached, and the collect methods read the
// pages back before a summary or a start.
class DatevWizardDlg : public CMultiDlg {
public:
    explicit DatevWizardDlg(HWND main) : main_(main) {}

    bool build()
    {
        basics_.reset(CreateRecord(main_, Instance(), "$sGrundl"));
        batch_.reset(CreateRecord(main_, Instance(), "$sVorlauf"));
        if (!basics_ || !batch_) return false;
        // Without stored basics the record gets start values: rule 1, the one with references, and
        // the labels of the general ledger.
        if (!ReadBasics(main_, basics_.get())) {
            qvx::SetLongField(basics_.get(), f::GrundKuerzen, 1);
            qvx::SetLongField(basics_.get(), f::GrundVerweisRegel, 1);
            qvx::SetLongField(basics_.get(), f::GrundBeschriftungen, kLedgerLabels);
        }
        folder_ = qvx::TextField(basics_.get(), f::GrundZPfad);
        if (!Open(main_, Instance(), Text(f::sDatevTitel).c_str(), DLGMULTI_WIZARD, nullptr, nullptr, nullptr))
            return false;
        for (const char* name : kDatevPages)
            if (!AddPage(Instance(), name)) return false;
        // The lists are filled before SetRecord below, so that the stored choice finds its entry.
        ktfibu::FillChoiceList(page(kRules), basics_.get(), f::GrundVerweisRegel);
        ktfibu::FillChoiceList(page(kRules), basics_.get(), f::GrundKuerzen);
        ktfibu::FillChoiceList(page(kImportBatches), basics_.get(), f::GrundKuerzen);
        for (int n : kBasicsPages) SetRecord(basics_.get(), n);
        // Incomplete basics force their pages into the route: the box is ticked and locked, so the
        // user can't switch it off.
        editBasics_ = !basicsComplete();
        setLong(kDirection, f::itDatevGrundlagen, editBasics_);
        enable(kDirection, f::itDatevGrundlagen, !editBasics_);
        // Matches the initial value of export_; the two have to agree, because export_ changes on
        // a click only.
        setLong(kDirection, f::itDatevExport, 1);
        showFolder();
        EnableNext(TRUE);
        return true;
    }

    // Returns 1 when it has sent the user elsewhere and 0 when the wanted page stands.
    int OnSelPage(tagDLGEVENTPARAMS* p) override
    {
        const int wanted = p->nPage, from = p->nPrevPage;
        // Computed at each change of page, since the choices made on the way alter it.
        const std::vector<int> route = this->route();
        if (std::find(route.begin(), route.end(), wanted) == route.end()) {
            // Passed over: the next page of the route in the direction taken.
            auto at = std::find(route.begin(), route.end(), from);
            // A page that is not on the route counts as the first one, so the step below has a
            // place to start from.
            if (at == route.end()) at = route.begin();
            // From kDirection the wanted page is kBasics; without the basics pages the next one on
            // the route is kKind for an export and kImportFolder for an import. Backwards from
            // kKind it is kDirection again. The first page has no predecessor and stays.
            const auto to = wanted > from ? std::next(at) : at == route.begin() ? at : std::prev(at);
            SelectPage(to == route.end() ? route.back() : *to);
            return 1;
        }
        // Going forward needs complete basics; going back is allowed with gaps.
        if (from == kBasics && wanted > from && !checkBasics(true)) {
            SelectPage(kBasics);
            return 1;
        }
        arrive(wanted, wanted > from);
        return 0;
    }

    int OnClick(tagDLGEVENTPARAMS* p) override
    {
        switch (p->nItemID) {
        case f::itDatevExport:
        case f::itDatevImport:
            export_ = p->nItemID == f::itDatevExport;
            // Another direction needs the export prepared anew, because collectImport clears
            // batch_ and changes kind_.
            exportPrepared_ = false;
            return 1;
        case f::itDatevGrundlagen: editBasics_ = getLong(kDirection, f::itDatevGrundlagen) != 0; return 1;
        case f::itDatevArtBeschriftungen: kind_ = kLabels; return 1;
        case f::itDatevArtBewegungen: kind_ = kMovements; return 1;
        case f::itDatevArtUmsaetze: kind_ = kTurnovers; return 1;
        case f::itDatevArtSalden: kind_ = kBalances; return 1;
        case f::itDatevSachkonten:
        case f::itDatevDebitoren:
        // At least one sort of account must be ticked to go on.
        case f::itDatevKreditoren: EnableNext(labelBits() != 0); return 1;
        case f::itDatevAlle:
        case f::itDatevBereiche:
        case f::itDatevAuswahl:
            // For movements this also puts kSelection into the route or takes it out.
            selected_ = p->nItemID == f::itDatevAuswahl;
            showAreas();
            return 1;
        case f::itDatevAlleMarkieren:
        case f::itDatevKeineMarkieren: markAll(p->nItemID == f::itDatevAlleMarkieren); return 1;
        case f::itDatevOrdnerWahl: chooseFolder(); return 1;  // the same item on both folder pages
        case f::itDatevImportListe: showImportChoice(); return 1;
        case f::VorStornobuchungen: showReversal(); return 1;
        case f::itDatevProbelauf: start(true); return 1;
        case f::itDatevStart: start(false); return 1;
        case f::itDatevLoeschen: deleteBatch(); return 1;
        case f::itDatevProtokoll: showProtocol(); return 1;
        case f::itDatevListeDrucken: PrintBatchList(main_, export_); return 1;
        case f::itDatevVerweise: DatevVerweiseBearbeiten(main_); return 1;
        case f::GrundOBE: checkBasics(false); return 1;
        case f::GrundVerweisRegel: showRule(); return 1;
        default: return 0;
        }
    }

    int OnExit(tagDLGEVENTPARAMS* p) override
    {
        switch (p->nItemID) {
        case f::GrundBeraterName:
        case f::GrundBeraterNr:
        case f::GrundDFVKuerzel:
        case f::GrundDatevMandant: checkBasics(false); return 1;
        case f::VorDTNr:
        case f::VorAbrechnungsNr: checkNumbers(); return 1;
        case f::VorBuchPeriode: showPeriod(); return 1;
        case f::GrundVerweisRegel: showRule(); return 1;
        default: return 0;
        }
    }

    int OnDblClick(tagDLGEVENTPARAMS* p) override
    {
        if (p->nItemID != f::itDatevBuchungen) return 0;
        const HWND list = selectionList();
        const LONG row = ListViewGetCurSel(list);
        if (row >= 0) mark(list, static_cast<int>(row), !marked(list, static_cast<int>(row)));
        return 1;
    }

    // Nothing remains to be done at the end; the transfers run from the buttons of the summary
    // page.
    int OnOk() override { return 0; }

private:
    // ---- items

    HWND page(int n) { return GetPage(n); }
    LONG getLong(int n, WORD item) { return ItemLong(page(n), item); }
    void setLong(int n, WORD item, LONG value) { SetItemLong(page(n), item, value); }
    void enable(int n, WORD item, bool on) { DlgItemEnable(page(n), item, on); }
    void show(int n, WORD item, bool on) { DlgItemShow(page(n), item, on); }
    std::string text(int n, WORD item)
    {
        char buffer[300] = "";
        GetItemValue(item, QVT_TEXT, buffer, n, sizeof buffer);
        return buffer;
    }

    std::vector<int> route() const
    {
        // Turnovers and balances share the pages from kReversal to kPeriods with movements;
        // kChoice is for movements, and kSelection is added when single postings are to be picked.
        std::vector<int> r = {kIntro, kDirection};
        if (editBasics_) r.insert(r.end(), {kBasics, kRules, kCollective});
        if (export_) {
            r.push_back(kKind);
            if (kind_ == kLabels)
                r.insert(r.end(), {kLabelBits, kLabelDouble});
            else
                r.insert(r.end(), {kReversal, kDouble, kPeriods});
            if (kind_ == kMovements) r.push_back(kChoice);
            if (kind_ == kMovements && selected_) r.push_back(kSelection);
            r.insert(r.end(), {kNumbers, kTarget});
        } else {
            r.insert(r.end(), {kImportFolder, kImportBatches});
        }
        r.insert(r.end(), {kSummary, kResult});
        return r;
    }

    void arrive(int n, bool forward)
    {
        // The page before may have switched Next off, so each arrival starts with it on; the cases
        // below take it back.
        EnableNext(TRUE);
        switch (n) {
        case kBasics: checkBasics(false); break;
        case kRules: showRule(); break;
        case kKind:
            // Prepared once on the way forward, so going back and forth keeps what the user has
            // entered.
            if (forward && !exportPrepared_) prepareExport();
            break;
        case kLabelBits: EnableNext(labelBits() != 0); break;
        // Falls through so that both visibility settings are made on either page, in step with the
        // current kind.
        case kReversal: showReversal(); [[fallthrough]];
        case kDouble:
            // Zero turnovers and cumulating concern balances and turnovers only.
            show(kReversal, f::GrundNullUmsatz, kind_ != kMovements);
            show(kDouble, f::VorKumulieren, kind_ != kMovements);
            break;
        case kNumbers: presetSettlement(); break;
        case kTarget:
        case kImportFolder: EnableNext(!folder_.empty()); break;
        case kImportBatches:
            // Coming back keeps the list and its chosen line.
            if (forward) listImportBatches();
            break;
        case kSummary:
            if (forward) summary();
            // Next stays off, as start() is what leads on to the result page.
            EnableNext(FALSE);
            break;
        case kResult: listBatches(); break;
        case kSelection:
            if (forward) fillSelection();
            break;
        default: break;
        }
    }

    // ---- basics

    bool basicsComplete()
    {
        const tagWUXRECORD* b = basics_.get();
        const long adviser = Number(qvx::TextField(b, f::GrundBeraterNr));
        const long client = Number(qvx::TextField(b, f::GrundDatevMandant));
        if (qvx::TextField(b, f::GrundBeraterName).empty() || qvx::TextField(b, f::GrundDFVKuerzel).empty() ||
            !adviser || !client)
            return false;
        // Without the GrundOBE flag the client number has at most three digits and the adviser
        // number five: 999 and 99999 pass, 1000 or 100000 needs the flag.
        return qvx::LongField(b, f::GrundOBE) || (client < 1000 && adviser < 100000);
    }

    bool checkBasics(bool leaving)
    {
        // Takes over the page's current input, as basicsComplete looks at the record and not at
        // the page.
        GetRecord(basics_.get(), kBasics);
        const std::string adviser = std::string(qvx::trim(qvx::TextField(basics_.get(), f::GrundBeraterNr)));
        const std::string client = std::string(qvx::trim(qvx::TextField(basics_.get(), f::GrundDatevMandant)));
        // The flag is set for the user when a number is too long to do without it. Characters are
        // counted, so leading zeros count too.
        if (adviser.size() > 5 || client.size() > 3) {
            qvx::SetLongField(basics_.get(), f::GrundOBE, 1);
            setLong(kBasics, f::GrundOBE, 1);
        } else if (leaving && qvx::LongField(basics_.get(), f::GrundOBE)) {
            // The flag is set though both numbers are short; the message informs and does not hold
            // the page back.
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), f::sDatevObe);
        }
        const bool complete = basicsComplete();
        EnableNext(complete);
        return complete;
    }

    // Which five digits of an own number make the DATEV number matters under
    // the rule of own numbers only; the references are made under the other.
    void showRule()
    {
        GetRecord(basics_.get(), kRules);
        // 1 is the rule with references; summary() treats 0 as the one with derived numbers.
        const bool references = qvx::LongField(basics_.get(), f::GrundVerweisRegel) == 1;
        enable(kRules, f::GrundKuerzen, !references);
        enable(kRules, f::itDatevVerweise, references);
    }

    // ---- export

    void prepareExport()
    {
        // The presets below build on what PrepareExportBatch left in the batch, and SetRecord
        // shows them afterwards; a record field changed after SetRecord would not appear on the
        // pages.
        PrepareExportBatch(main_, batch_.get());
        exportPrepared_ = true;
        const bool changed = dbGetNumberFromSQL(main_, sql::kSachKtoGeaendert) > 0;
        const bool personsChanged = dbGetNumberFromSQL(main_, sql::kPersKtoGeaendert) > 0;
        // A stored kind outside the known range is moved to its nearest end, so that one of the
        // four buttons fits.
        kind_ = std::clamp(qvx::LongField(batch_.get(), f::VorUebergabeVon), LONG{kLabels}, LONG{kBalances});
        LONG bits = qvx::LongField(basics_.get(), f::GrundBeschriftungen);
        // Changed accounts or edited basics make labels the proposal, with a trial preset. If just
        // person accounts changed, the bits are those of customers and suppliers without the
        // general ledger.
        if (editBasics_ || changed || personsChanged) {
            kind_ = kLabels;
            bits = (editBasics_ || changed ? kLedgerLabels : 0) |
                   (editBasics_ || personsChanged ? kCustomerLabels | kSupplierLabels : 0);
            qvx::SetLongField(batch_.get(), f::VorProbelauf, 1);
        }
        // A batch without areas is taken as not yet decided and gets all of them.
        if (!qvx::LongField(batch_.get(), f::VorBereiche)) qvx::SetLongField(batch_.get(), f::VorBereiche, kAllAreas);
        for (int n : kBatchPages) SetRecord(batch_.get(), n);
        setLong(kKind, f::itDatevArtBeschriftungen, kind_ == kLabels);
        setLong(kKind, f::itDatevArtBewegungen, kind_ == kMovements);
        setLong(kKind, f::itDatevArtUmsaetze, kind_ == kTurnovers);
        setLong(kKind, f::itDatevArtSalden, kind_ == kBalances);
        // Person postings on the collective account: only the general-ledger
        // labels can be chosen.
        const bool collective = qvx::LongField(basics_.get(), f::GrundPersSammelKonto) != 0;
        if (collective) bits &= kLedgerLabels;
        // Bit i goes to box i, the reverse of labelBits(): 6 ticks the second and the third box.
        for (int i = 0; i < 3; ++i) setLong(kLabelBits, kLabelBoxes[i], (bits >> i) & 1);
        enable(kLabelBits, f::itDatevDebitoren, !collective);
        enable(kLabelBits, f::itDatevKreditoren, !collective);
        setLong(kLabelDouble, f::itDatevDoppelKonten, qvx::LongField(batch_.get(), f::VorPruefen));
        const LONG areas = qvx::LongField(batch_.get(), f::VorBereiche);
        setLong(kChoice, areas == kAllAreas ? f::itDatevAlle : f::itDatevBereiche, 1);
        for (int i = 0; i < 5; ++i) setLong(kChoice, kAreaBoxes[i], (areas >> i) & 1);
        showAreas();
    }

    LONG labelBits()
    {
        LONG bits = 0;
        for (int i = 0; i < 3; ++i)
            if (getLong(kLabelBits, kLabelBoxes[i])) bits |= 1 << i;
        return bits;
    }

    LONG areas()
    {
        // All areas wins over the boxes, whose ticks may be left over from before. Otherwise the
        // first and the third box give 1 + 4 = 5, and no tick gives 0.
        if (getLong(kChoice, f::itDatevAlle)) return kAllAreas;
        LONG bits = 0;
        for (int i = 0; i < 5; ++i)
            if (getLong(kChoice, kAreaBoxes[i])) bits |= 1 << i;
        return bits;
    }

    void showAreas()
    {
        const bool areas = getLong(kChoice, f::itDatevBereiche) != 0;
        for (WORD box : kAreaBoxes) enable(kChoice, box, areas);
    }

    void presetSettlement()
    {
        show(kNumbers, f::itDatevHinweis99, kind_ == kLabels);
        show(kNumbers, f::itDatevHinweisNr, kind_ != kLabels);
        enable(kNumbers, f::VorAbrechnungsNr, kind_ != kLabels);
        LONG number = getLong(kNumbers, f::VorAbrechnungsNr);
        // Labels have the fixed number 99. A 99 left from labels gives way to the next number
        // after the one in the basics when the kind changes; another number is kept, as the user
        // may have typed it.
        if (kind_ == kLabels)
            number = 99;
        else if (number == 99)
            number = NextSettlementNumber(qvx::LongField(basics_.get(), f::GrundAbrechnungsNr));
        // Written before the check, because checkNumbers reads the number from the page.
        setLong(kNumbers, f::VorAbrechnungsNr, number);
        checkNumbers();
    }

    bool checkNumbers()
    {
        const LONG number = getLong(kNumbers, f::VorAbrechnungsNr);
        bool ok = true;
        // 1, 69 and 1001 pass; 0, 70, 1000 and 1070 are refused.
        if (kind_ != kLabels && !((number >= 1 && number <= 69) || (number >= 1001 && number <= 1069))) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), f::sDatevAbrNrBewegungen);
            ok = false;
        } else if (kind_ == kLabels && number != 99) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), f::sDatevAbrNr99);
            // Corrected here rather than refused, so ok stays true.
            setLong(kNumbers, f::VorAbrechnungsNr, 99);
        }
        const std::string medium(qvx::trim(text(kNumbers, f::VorDTNr)));
        if (medium.find_first_not_of('0') == std::string::npos) {  // empty or 0
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), f::sDatevKeineDTNr);
            ok = false;
        }
        EnableNext(ok);
        return ok;
    }

    // ---- posting selection

    HWND selectionList() { return DlgGetItem(page(kSelection), f::itDatevBuchungen); }

    bool marked(HWND list, int row)
    {
        char text[4] = "";
        // The mark is the first character, so the start of the text is enough.
        ListViewGetItemText(list, row, text, sizeof text);
        return text[0] == kLineMarked;
    }

    void mark(HWND list, int row, bool on)
    {
        char text[512] = "";
        // The whole text is read and written back with a new first character, so what follows the
        // mark stays; up to 511 characters fit.
        ListViewGetItemText(list, row, text, sizeof text);
        text[0] = on ? kLineMarked : kLineUnmarked;
        ListViewSetItemText(list, row, text);
    }

    void markAll(bool on)
    {
        const HWND list = selectionList();
        for (int row = 0; row < ListViewGetItemCount(list); ++row) mark(list, row, on);
    }

    // The postings of the periods that the batch may take, each a line.
    void fillSelection()
    {
        // SelectionLines gets the batch record, so the periods and choices on the pages must be in
        // it first.
        for (int n : kBatchPages) GetRecord(batch_.get(), n);
        const HWND list = selectionList();
        // On each way forward the list is built anew, and marks set earlier are gone.
        ListViewClear(list);
        std::vector<PostingLine> lines;
        if (!SelectionLines(main_, batch_.get(), lines)) return;
        // The posting number travels as item data, from which chosenPostings() takes it; the mark
        // stands before the text, where marked() looks.
        for (const PostingLine& line : lines)
            ListViewInsertItem(list, -1, (std::string(1, kLineUnmarked) + line.text).c_str(),
                               static_cast<LPARAM>(line.buchungsNr));
    }

    std::vector<DWORD> chosenPostings()
    {
        std::vector<DWORD> chosen;
        const HWND list = selectionList();
        for (int row = 0; row < ListViewGetItemCount(list); ++row)
            if (marked(list, row)) chosen.push_back(static_cast<DWORD>(ListViewGetItemData(list, row)));
        return chosen;
    }

    // ---- folder

    // The folder comes from the folder chooser only, made canonical.
    void chooseFolder()
    {
        // The chooser works on a copy, so a cancel or a refused folder leaves folder_ as it was.
        std::string chosen = folder_;
        if (!DlgOpenDir(GetSafeHwnd(), Text(export_ ? f::sDatevOrdnerExport : f::sDatevOrdnerImport).c_str(), chosen))
            return;
        std::error_code ec;
        // The overloads with an error code report a missing or unreadable path through ec instead
        // of throwing; canonical also resolves links and dots.
        const std::filesystem::path canonical = std::filesystem::canonical(chosen, ec);
        if (ec || !canonical.is_absolute() || !std::filesystem::is_directory(canonical, ec)) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, GetSafeHwnd(), f::sDatevKeinVerzeichnis);
            return;
        }
        folder_ = canonical.string();
        showFolder();
        EnableNext(TRUE);
    }

    void showFolder()
    {
        SetItemValue(f::itDatevOrdner, QVT_TEXT, folder_.c_str(), kImportFolder);
        SetItemValue(f::itDatevOrdner, QVT_TEXT, folder_.c_str(), kTarget);
    }

    // ---- import

    void listImportBatches()
    {
        const HWND list = DlgGetItem(page(kImportBatches), f::itDatevImportListe);
        ListViewClear(list);
        // ImportBatchLines gets the basics, so the folder just chosen has to be in them first.
        collectBasics();
        std::vector<std::string> lines;
        ImportBatchLines(main_, basics_.get(), lines);

        // The lines are kept because their tab-separated fields are read again later; row i of the
        // list is entry i here.
        importLines_ = lines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            ListViewInsertItem(list, -1, lines[i].c_str(), static_cast<LPARAM>(i + 1));
        if (!lines.empty()) ListViewSetCurSel(list, 0);
        PERIODE current = 0;
        FibuGetBuchPeriode(main_, &current);
        // The current period is a proposal for a batch without one; an earlier choice in the
        // record stays.
        if (!qvx::LongField(batch_.get(), f::VorBuchPeriode)) {
            SetItemValue(f::VorBuchPeriode, QVT_PERIODE, &current, kImportBatches);
        }
        showPeriod();
        showImportChoice();
    }

    // A batch can be taken when one is chosen; the period to post into
    // concerns movements only.
    void showImportChoice()
    {
        const int chosen = chosenImport();
        const auto fields = chosen ? qvx::split(importLines_[chosen - 1], '\t') : std::vector<std::string>{};
        // The fourth field holds the kind of content; a shorter line switches the period off.
        enable(kImportBatches, f::VorBuchPeriode, fields.size() > 3 && fields[3] == Text(f::sDatevInhaltBewegungen));
        EnableNext(chosen > 0);
    }

    void showReversal()
    {
        GetRecord(batch_.get(), kReversal);
        show(kReversal, f::itDatevStornoHinweis, qvx::LongField(batch_.get(), f::VorStornobuchungen) != 0);
    }

    void showPeriod()
    {
        // Period 0 means none and shows an empty text.
        PERIODE p = 0;
        GetItemValue(f::VorBuchPeriode, QVT_PERIODE, &p, kImportBatches);
        char text[32] = "";
        if (p) periodetoa(p, text);
        SetItemValue(f::itDatevPeriodeText, QVT_TEXT, text, kImportBatches);
    }

    // Numbered from 1, so that 0 can stand for no choice. A line without a tab is not a batch and
    // also gives 0.
    int chosenImport()
    {
        const int index = static_cast<int>(ListViewGetCurSel(DlgGetItem(page(kImportBatches), f::itDatevImportListe)));
        if (index < 0 || index >= static_cast<int>(importLines_.size())) return 0;
        return importLines_[index].find('\t') == std::string::npos ? 0 : index + 1;
    }

    // ---- collecting and starting

    void collectBasics()
    {
        for (int n : kBasicsPages) GetRecord(basics_.get(), n);
        // The folder is not read from the basics pages, so it comes from folder_.
        SetFieldValue(basics_.get(), f::GrundZPfad, folder_.c_str());
    }

    void collectExport()
    {
        // The pages are read first; the fields set below overwrite what they left in the records.
        collectBasics();
        for (int n : kBatchPages) GetRecord(batch_.get(), n);
        qvx::SetLongField(basics_.get(), f::GrundUebergabeArt, kind_);
        qvx::SetLongField(batch_.get(), f::VorExport, 1);
        qvx::SetLongField(batch_.get(), f::VorUebergabeVon, kind_);
        if (kind_ == kLabels) {
            qvx::SetLongField(batch_.get(), f::VorBeschriftungen, labelBits());
            qvx::SetLongField(basics_.get(), f::GrundBeschriftungen, labelBits());
            qvx::SetLongField(batch_.get(), f::VorPruefen, getLong(kLabelDouble, f::itDatevDoppelKonten));
        } else if (kind_ == kMovements) {
            // Picked postings and areas exclude each other: with a selection the areas are stored
            // as 0.
            qvx::SetLongField(batch_.get(), f::VorBereiche, selected_ ? 0 : areas());
            qvx::SetLongField(batch_.get(), f::VorBuchAuswahl, selected_ ? 1 : 0);
        }
        qvx::SetLongField(batch_.get(), f::VorAnwendungsNr, kind_ == kLabels ? 13 : 11);
    }

    // The chosen line of the folder's list into the batch record.
    void collectImport()
    {
        collectBasics();
        // The period is taken from the page and put back at the end, because ClearRecord empties
        // the batch in between.
        PERIODE into = 0;
        GetItemValue(f::VorBuchPeriode, QVT_PERIODE, &into, kImportBatches);
        ClearRecord(batch_.get());
        const int chosen = chosenImport();
        // Without a chosen line the record stays empty, and summary() leaves the start buttons
        // disabled.
        if (!chosen) return;
        const auto fields = qvx::split(importLines_[chosen - 1], '\t');
        const bool movements = fields.size() > 3 && fields[3] == Text(f::sDatevInhaltBewegungen);
        // The line decides the kind; a choice made earlier for an export has no say here.
        kind_ = movements ? kMovements : kLabels;
        qvx::SetLongField(batch_.get(), f::VorAbrechnungsJahr, fields.size() > 1 ? Number(fields[1]) : 0);
        qvx::SetLongField(batch_.get(), f::VorAbrechnungsNr, fields.size() > 2 ? Number(fields[2]) : 0);
        qvx::SetLongField(batch_.get(), f::VorAnwendungsNr, movements ? 11 : 13);
        qvx::SetLongField(batch_.get(), f::VorUebergabeVon, kind_);
        SetFieldValue(batch_.get(), f::VorBuchPeriode, &into);
    }

    void summary()
    {
        std::string s;
        // Stays valid over the collect calls, which change the record in place.
        const tagWUXRECORD* b = batch_.get();
        if (export_) {
            // The text is built from the records, so the pages are collected first.
            collectExport();
            s = Text(f::sDatevSieUebergeben);
            if (kind_ == kLabels) {
                s += Text(f::sDatevZfBeschriftungen) + Text(f::sDatevZfFuer);
                const LONG bits = labelBits();
                if (bits & kLedgerLabels) s += Text(f::sDatevZfSachkonten);
                if (bits & kCustomerLabels) s += Text(f::sDatevZfDebitoren);
                if (bits & kSupplierLabels) s += Text(f::sDatevZfKreditoren);
                if (qvx::LongField(basics_.get(), f::GrundVerweisRegel) == 0) s += Text(f::sDatevZfAbgeleitet);
            } else if (kind_ == kTurnovers || kind_ == kBalances) {
                const bool cumulate = qvx::LongField(b, f::VorKumulieren) != 0;
                if (kind_ == kTurnovers)
                    s += Text(cumulate ? f::sDatevZfUmsaetzeKum : f::sDatevZfUmsaetze);
                else
                    s += Text(cumulate ? f::sDatevZfSaldenKum : f::sDatevZfSalden);
            } else {
                const LONG a = areas();
                if (selected_) {
                    s += Format(f::sDatevZfAusgewaehlt, static_cast<int>(chosenPostings().size()));
                } else if (a == kAllAreas) {
                    s += Text(f::sDatevZfBewegungen);
                } else {
                    s += Text(f::sDatevZfBewegungenFuer);
                    // In the order of the bits, as in kAreaBoxes: areas 5 adds the first and the
                    // third text.
                    const UINT texts[] = {f::sDatevZfAuftrag, f::sDatevZfZahlung, f::sDatevZfKasse,
                                          f::sDatevZfSaldovortrag, f::sDatevZfSonstige};
                    for (int i = 0; i < 5; ++i)
                        if (a & (1 << i)) s += Text(texts[i]);
                }
                if (qvx::LongField(b, f::VorAusJournal)) s += Text(f::sDatevZfJournal);
            }
            if (kind_ != kLabels) {
                if (qvx::LongField(b, f::VorStornobuchungen)) s += Text(f::sDatevZfStorno);
                if (kind_ != kMovements && qvx::LongField(b, f::VorPruefen)) s += Text(f::sDatevZfDoppel);
                s += Format(f::sDatevZfPerioden, qvx::LongField(b, f::VorVonPeriode),
                            qvx::LongField(b, f::VorBisPeriode), qvx::LongField(b, f::VorAbrechnungsJahr));
                tagKDATE from{}, to{};
                GetFieldValue(b, f::VorVonDatum, &from);
                GetFieldValue(b, f::VorBisDatum, &to);
                s += Format(f::sDatevZfZeitraum, from.day, from.month, from.year, to.day, to.month, to.year);
            }
            s += Format(f::sDatevZfDTNr, qvx::TextField(b, f::VorDTNr).c_str());
            s += Format(f::sDatevZfAbrNr, std::to_string(qvx::LongField(b, f::VorAbrechnungsNr)).c_str());
            s += Format(f::sDatevZfJahr, std::to_string(qvx::LongField(b, f::VorAbrechnungsJahr)).c_str());
        } else {
            collectImport();
            s = Text(f::sDatevSieImportieren);
            if (kind_ == kLabels) {
                s += Text(f::sDatevZfBeschriftungen);
                if (qvx::LongField(basics_.get(), f::GrundKontenAnlegen))
                    s += Format(
                        f::sDatevZfAnlegen,
                        Text(qvx::LongField(basics_.get(), f::GrundKuerzen) == 1 ? f::sDatevZfRechts : f::sDatevZfLinks)
                            .c_str());
            } else {
                PERIODE into = 0;
                GetFieldValue(b, f::VorBuchPeriode, &into);
                s += Text(f::sDatevZfBewegungen);
                const int chosen = chosenImport();
                const auto fields = chosen ? qvx::split(importLines_[chosen - 1], '\t') : std::vector<std::string>{};
                // Fields 5 and 6 are the dates, so at least seven fields are needed; a shorter
                // line is summed up without them.
                if (fields.size() > 6) {
                    const tagKDATE from = LineDate(fields[5]), to = LineDate(fields[6]);
                    s += Format(f::sDatevZfImportZeitraum, from.day, from.month, from.year, to.day, to.month, to.year);
                }
                s += Format(f::sDatevZfPeriode, static_cast<int>(PeriodeGetPeriode(into)),
                            static_cast<int>(PeriodeGetJahr(into)));
            }
            s += Format(f::sDatevZfAbrechnung, static_cast<unsigned>(qvx::LongField(b, f::VorAbrechnungsNr)),
                        static_cast<unsigned>(qvx::LongField(b, f::VorAbrechnungsJahr) % 100));
        }
        SetItemValue(f::itDatevZusammenfassung, QVT_TEXT, s.c_str(), kSummary);
        // An export needs just a folder, an import also a chosen batch; otherwise neither the
        // trial nor the start is enabled.
        const bool ready = !folder_.empty() && (export_ || chosenImport() > 0);
        enable(kSummary, f::itDatevProbelauf, ready);
        enable(kSummary, f::itDatevStart, ready);
    }

    void start(bool trial)
    {
        if (export_) {
            // Collected again, because coming back from the result page does not run summary().
            collectExport();
            // A failure here ends the attempt before DatevExport is called.
            if (!StoreBasics(main_, basics_.get())) return;
            LONG resendFrom = 0;
            if (!trial && DatevGleicheUebergabe(main_, batch_.get())) {
                const LONG batchNr = qvx::LongField(batch_.get(), f::VorLfdNr);
                const int answer = DLLMsgBox(
                    Instance(), 35, GetSafeHwnd(), f::sDatevWiederholung, static_cast<unsigned long>(batchNr),
                    static_cast<unsigned>(qvx::LongField(batch_.get(), f::VorAbrechnungsNr)),
                    static_cast<unsigned>(qvx::LongField(batch_.get(), f::VorAbrechnungsJahr) % 100));
                // Yes passes the batch number on as resendFrom, No goes on with 0, and another
                // answer ends the run without an export; the basics are stored by then.
                if (answer != IDYES && answer != IDNO) return;
                if (answer == IDYES) resendFrom = batchNr;
            }
            qvx::SetLongField(batch_.get(), f::VorProbelauf, trial ? 1 : 0);
            DatevExport(main_, basics_.get(), batch_.get(), trial, selected_ ? chosenPostings() : std::vector<DWORD>{},
                        resendFrom);
            // Stored a second time, so that changes made to the record during the export are kept.
            StoreBasics(main_, basics_.get());
            // The next way forward to kKind then prepares a fresh batch.
            exportPrepared_ = false;
        } else {
            collectImport();
            if (!StoreBasics(main_, basics_.get())) return;
            DatevImport(main_, basics_.get(), batch_.get(), chosenImport(), trial);
        }
        // Shown whatever the transfer returned, as its result is not looked at here.
        SelectPage(kResult);
    }

    // ---- result list

    void listBatches()
    {
        const HWND list = DlgGetItem(page(kResult), f::itDatevVorlaeufe);
        ListViewClear(list);
        // The batch number is the item data, which chosenBatch() returns for deleting and for the
        // protocol.
        for (const BatchLine& line : BatchLines(main_, export_))
            ListViewInsertItem(list, -1, line.text.c_str(), static_cast<LPARAM>(line.batchNr));
        EnableNext(FALSE);
    }

    // The batch of the current line of the result list; 0 when none.
    LONG chosenBatch()
    {
        const HWND list = DlgGetItem(page(kResult), f::itDatevVorlaeufe);
        const LONG row = ListViewGetCurSel(list);
        return row < 0 ? 0 : static_cast<LONG>(ListViewGetItemData(list, static_cast<int>(row)));
    }

    void deleteBatch()
    {
        const LONG batchNr = chosenBatch();
        // The list is read again just after a successful deletion, which also drops the line.
        if (batchNr && DeleteBatch(main_, batchNr)) listBatches();
    }

    // The protocol of the chosen batch; its line shows a print confirmed there.
    void showProtocol()
    {
        const LONG batchNr = chosenBatch();
        if (batchNr && ShowProtocol(main_, batchNr)) listBatches();
    }

    HWND main_;
    // Owned here and lent as raw pointers to the calls that read or fill them.
    qvx::RecordPtr basics_, batch_;
    std::string folder_;
    std::vector<std::string> importLines_;
    // editBasics_, export_ and selected_ steer route() together with kind_; exportPrepared_ guards
    // the user's input against a second preparation.
    bool editBasics_ = false, export_ = true, exportPrepared_ = false, selected_ = false;
    LONG kind_ = kMovements;
};

}  // namespace

LONG DatevWizard(HWND main)
{
    // DATEV is the German tax advisers' data centre; the menus offer its
    // interface to German companies only, and so does every other way in.
    if (KtGetLand(main) != ktutils::kDeutschland) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, main, f::sDatevNurDeutschland);
        return 0;
    }
    DatevWizardDlg wizard(main);
    // A failed build gives 0, the same as a refused country.
    if (!wizard.build()) return 0;
    return wizard.Run();
}

}  // namespace ktfibu2
