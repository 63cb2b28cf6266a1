/*
 * Deletes articles by hand-picked numbers, by a range of criteria or by supplier, and provides the
 * dialogs that gather these choices. ArtikelLoeschProc runs the main dialog around one Selection,
 * whose event handlers fill it, and then calls the matching ArtLoesch function. Each of these
 * collects its rows first and then drives a DeletionRun: begin, find and deleteFound for each
 * article, progress after each step, and finally end, which commits or rolls back the whole run.
 * Pictures are removed only after a commit. ArtBereichMatch and RangeOutOfOrder share the rule
 * that an empty or negative bound is open.
 */
#include "KtAbf/article_deletion.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "KtAbf/article_browse.h"
#include "KtAbf/article_dialog.h"
#include "KtAbf/article_record.h"
#include "KtAbf/bill_of_materials.h"
#include "KtAbf/module_instance.h"
#include "KtAbf/queries.h"
#include "KtMain1/order_combos.h"
#include "KtMain1/search_trees.h"
#include "KtMain2/key_descriptions.h"
#include "KtMain2/list_support.h"
#include "KtMain2/person_browse.h"
#include "KtUtils/company_dialog.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "dlg/dlg.h"
#include "ids/KtAbf.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "utils/values.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace a = ids::KtAbf;

namespace ktabf {
namespace {

constexpr int kMasterDataModule = 0;
constexpr DWORD kMasterDataRight = 8;
constexpr UINT kOkCancelWarning = 0x231;

// The number and name bounds are patterns: a value matching the bound
// counts as equal to it, else the texts compare.
int comparePattern(const std::string& value, const std::string& bound)
{
    // With the bound "12*" the value "1250" matches and gives 0, so it lies inside the range
    // whether the pattern is the lower or the upper bound. Without this test an upper bound "M*"
    // could exclude names starting with M.
    if (MatchPattern(bound.c_str(), value.c_str())) return 0;
    return std::strcoll(value.c_str(), bound.c_str());
}


// Both ends are inclusive, and a missing bound does not restrict its side. The comparison is
// passed in because numbers and names use patterns while the other fields do not.
template <class T, class Compare>
bool within(const T& value, const std::optional<T>& from, const std::optional<T>& to, Compare compare)
{
    return (!from || compare(value, *from) >= 0) && (!to || compare(value, *to) <= 0);
}

// Empty text means that no bound was entered.
std::optional<std::string> bound(const std::string& text)
{
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

// Negative means open, so 0 remains usable as a real bound. ChosenBound delivers -1 for this
// purpose.
std::optional<LONG> bound(LONG value) { return value < 0 ? std::nullopt : std::optional<LONG>(value); }

int compareText(const std::string& x, const std::string& y) { return x.compare(y); }
int compareLong(LONG x, LONG y) { return x < y ? -1 : x > y ? 1 : 0; }

}  // namespace

// Compares from level[9] down to level[0], so the highest index weighs most: a code with 2 at
// index 9 sorts after one with 1 there, whatever the lower levels hold.
int CompareSearchCodes(const tagTREEVAL& x, const tagTREEVAL& y)
{
    for (int i = 9; i >= 0; --i)
        if (x.level[i] != y.level[i]) return x.level[i] < y.level[i] ? -1 : 1;
    return 0;
}

// Opens the search tree at the present code and replaces it only after a choice; cancelling leaves
// both code and dialog text alone. The dialog receives just the readable path, so the caller's
// optional is the only place that holds the code itself.
bool ChooseSearchCode(HWND mainWindow, HWND dialog, WORD pathItem, std::optional<tagTREEVAL>& code)
{
    qvx::RecordPtr node(dbCreateOpenRecord(mainWindow, nullptr, "*ABFBaum", ktmain2::kOpenRead));
    const tagTREEVAL start = code.value_or(tagTREEVAL{});
    if (!node || BrowseArtSuchBaum(mainWindow, node.get(), nullptr, &start) != 1) return false;
    tagTREEVAL chosen{};
    GetFieldValue(node.get(), k::ABFBaumCode, &chosen);
    code = chosen;
    DlgSetItemValue(dialog, pathItem, QVT_TEXT, SearchTreePath(mainWindow, chosen).c_str());
    return true;
}

// A field holding nothing but blanks becomes empty and so counts as an open bound.
std::string TrimmedItemText(HWND dialog, WORD item) { return std::string(qvx::trim(ktutils::ItemText(dialog, item))); }

// Both no selection and the empty first entry come back as -1, the value that bound() treats as
// open.
LONG ChosenBound(HWND dialog, WORD item)
{
    constexpr LONG kNoEntry = 32767;  // the empty first entry
    const LONG value = ktutils::SelectedData(dialog, item, -1);
    return value == kNoEntry ? -1 : value;
}

// All seven criteria must hold together. One with both bounds open lets every article pass, so a
// range in which nothing is set matches the whole article table.
bool ArtBereichMatch(const tagWUXRECORD* article, const ArticleRange& r)
{
    tagTREEVAL code{};
    GetFieldValue(article, k::ArtSuchCode, &code);
    return within(qvx::TextField(article, k::ArtNr), bound(r.numberFrom), bound(r.numberTo), comparePattern) &&
           within(qvx::TextField(article, k::ArtName1), bound(r.nameFrom), bound(r.nameTo), comparePattern) &&
           within(code, r.searchFrom, r.searchTo, CompareSearchCodes) &&
           within(qvx::TextField(article, k::ArtGruppe), bound(r.groupFrom), bound(r.groupTo), compareText) &&
           within(qvx::LongField(article, k::ArtErlGrp), bound(r.revenueFrom), bound(r.revenueTo), compareLong) &&
           within(qvx::TextField(article, k::ArtMatchcode), bound(r.matchFrom), bound(r.matchTo), compareText) &&
           within(qvx::LongField(article, k::ArtLagerort), bound(r.storageFrom), bound(r.storageTo), compareLong);
}

// Returns the caption of the first criterion whose lower bound lies above its upper one, or an
// empty string. An open side is never out of order. Numbers are compared as text here, so from "9"
// to "10" is reported, because "9" sorts after "1".
std::string RangeOutOfOrder(const ArticleRange& r)
{
    auto above = [](const auto& from, const auto& to, auto compare) { return from && to && compare(*from, *to) > 0; };
    if (above(bound(r.numberFrom), bound(r.numberTo), compareText)) return "Artikel-Nr";
    if (above(bound(r.nameFrom), bound(r.nameTo), compareText)) return "Bezeichnung 1";
    if (above(r.searchFrom, r.searchTo, CompareSearchCodes)) return "Suchbaum";
    if (above(bound(r.groupFrom), bound(r.groupTo), compareText)) return "Artikelgruppe";
    if (above(bound(r.revenueFrom), bound(r.revenueTo), compareLong)) return "Erlösgruppe";
    if (above(bound(r.matchFrom), bound(r.matchTo), compareText)) return "Matchcode";
    return "";
}

namespace {

// One deletion run: the article and its companion tables, the progress
// window and the transaction.
class DeletionRun {
public:
    explicit DeletionRun(HWND mainWindow) : mainWindow_(mainWindow) {}
    // Closes a progress window that is still open but does not touch the transaction. That is the
    // task of end(), so every way out of a run has to pass through it.
    ~DeletionRun()
    {
        if (progress_) DlgCompClose(progress_);
    }
    // Opens all tables before the transaction starts. The progress window may be missing, which
    // the other methods allow for; a missing table makes the run fail. Callers pass a failure on
    // through end(false, count).
    bool begin()
    {
        const char* tables[] = {"*sArtikel", "*ArtMenge", "*ArtLief", "*ArtVerw", "*ArtStat", "*StckList"};
        qvx::RecordPtr* records[] = {&articles_, &quantities_, &suppliers_, &references_, &statistics_, &bills_};
        for (int i = 0; i < 6; ++i) {
            records[i]->reset(dbCreateOpenRecord(mainWindow_, nullptr, tables[i], ktmain2::kOpenReadWrite));
            if (!*records[i]) return false;
        }
        progress_ = DlgCompOpen(mainWindow_, 3, Text(a::sArtikelLoeschen).c_str(), 0, 0);
        return dbBeginTrans(mainWindow_) != 0;
    }
    tagWUXRECORD* articles() { return articles_.get(); }
    tagWUXRECORD* suppliers() { return suppliers_.get(); }
    // Positions articles_ on the number; deleteFound and the progress text then work on that row.
    // An empty number is never found.
    bool find(const std::string& number)
    {
        SetFieldValue(articles_.get(), k::ArtNr, number.c_str());
        return !number.empty() && dbFind(articles_.get(), k::ArtNr);
    }
    // Deletes the article found last with everything hanging on it.
    bool deleteFound()
    {
        // Read before the deletion, while the record surely still holds the article's data.
        const std::string picture = qvx::TextField(articles_.get(), k::ArtAbbildung);
        // Nothing else in the run removes the *sArtikel row, so this call has to take the article
        // itself along with its dependent rows.
        if (!DeleteArtikel(articles_.get(), quantities_.get(), suppliers_.get(), references_.get(), statistics_.get(),
                           bills_.get(), TRUE))
            return false;
        // Only noted here, because the run may still be rolled back and the article would then
        // need its picture.
        if (!picture.empty()) pictures_.push_back(picture);
        return true;
    }
    // After each article: false when the user cancelled and wants the
    // deleted articles back; *stop when the walk ends.
    bool progress(const std::string& text, bool* stop)
    {
        *stop = false;
        // A nonzero answer from the window means carry on, and so does having no window at all.
        if (!progress_ || DlgCompUpdateText(progress_, text.c_str())) return true;
        *stop = true;
        // Yes gives false and so leads to a rollback. Any other answer gives true, and the
        // articles deleted so far are committed although the walk stops.
        return DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow_, a::sLoeschenAbgebrochen) != IDYES;
    }
    // Finishes the run exactly once: the window is closed first, then the transaction is committed
    // or undone.
    bool end(bool ok, LONG* count)
    {
        if (progress_) DlgCompClose(progress_);
        progress_ = nullptr;
        // Commits only a run that went well so far. A failing commit is handled like any other
        // failure, with rollback and a count of 0.
        ok = ok && dbEndTrans(mainWindow_);
        if (!ok) {
            dbAbortTrans(mainWindow_);
            *count = 0;
            return false;
        }
        // The database no longer refers to these pictures once the commit has succeeded. After a
        // rollback this line is not reached.
        for (const std::string& name : pictures_) DeleteArticlePicture(mainWindow_, name);
        return true;
    }

private:
    HWND mainWindow_;
    qvx::RecordPtr articles_, quantities_, suppliers_, references_, statistics_, bills_;
    HDLGCOMP progress_ = nullptr;
    std::vector<std::string> pictures_;
};

// Deletes the articles of the list in order; a missing one fails the run.
bool deleteNumbers(HWND mainWindow, const std::vector<std::string>& numbers, LONG* count)
{
    *count = 0;
    DeletionRun run(mainWindow);
    if (!run.begin()) return run.end(false, count);
    bool ok = true;
    // A number that no longer exists ends the run with ok false, which also undoes the articles
    // deleted before it.
    for (const std::string& number : numbers) {
        if (!run.find(number)) {
            ok = false;
            break;
        }
        // Put together before the deletion, because the name comes from the row that is about to
        // go.
        const std::string text = number + " - " + qvx::TextField(run.articles(), k::ArtName1);
        if (!(ok = run.deleteFound())) break;
        ++*count;
        bool stop = false;
        // Cancelling after the third of five articles sets stop. If the user keeps the deletions,
        // ok stays true and end commits with a count of 3; if he wants them back, ok is false and
        // the count becomes 0.
        ok = run.progress(text, &stop);
        if (stop) break;
    }
    return run.end(ok, count);
}

}  // namespace

bool ArtLoeschManuell(HWND mainWindow, const std::vector<std::string>& numbers, LONG* count)
{
    *count = 0;
    // An empty list is a failure here, whereas a range that matches nothing succeeds with a count
    // of 0.
    if (numbers.empty()) return false;
    return deleteNumbers(mainWindow, numbers, count);
}

bool ArtLoeschBereich(HWND mainWindow, const ArticleRange& range, LONG* count)
{
    *count = 0;
    // The articles in the range, gathered first: deleting while walking an
    // index would lose the position.
    std::vector<std::string> numbers;
    {
        // This read-only record lives in a block of its own and is closed before the run opens the
        // same table for writing.
        qvx::RecordPtr articles(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktmain2::kOpenRead));
        if (!articles) return false;
        for (bool on = dbGetFirst(articles.get(), k::ArtNr); on; on = dbGetNext(articles.get(), k::ArtNr))
            if (ArtBereichMatch(articles.get(), range)) numbers.push_back(qvx::TextField(articles.get(), k::ArtNr));
    }
    if (numbers.empty()) {
        DeletionRun run(mainWindow);  // an empty run still commits: nothing matched
        return run.begin() ? run.end(true, count) : run.end(false, count);
    }
    return deleteNumbers(mainWindow, numbers, count);
}

bool ArtLoeschLieferant(HWND mainWindow, const std::string& supplier, LONG* count)
{
    *count = 0;
    // The guard keeps the index walk below from running with no supplier given.
    if (supplier.empty()) return false;
    // The supplier's rows and, for each, whether another supplier delivers
    // the article too.
    struct Row {
        std::string article;
        // Set when at least one row for the same article names a different supplier; such an
        // article survives.
        bool others = false;
    };
    std::vector<Row> rows;
    {
        qvx::RecordPtr lief(dbCreateOpenRecord(mainWindow, nullptr, "*ArtLief", ktmain2::kOpenRead));
        if (!lief) return false;
        SetFieldValue(lief.get(), k::ArtLiefLiefNr, supplier.c_str());
        // An empty article number lets the greater-or-equal search land on the supplier's first
        // row. The walk then ends at the first row of another supplier.
        SetFieldValue(lief.get(), k::ArtLiefArtNr, "");
        for (bool on = dbFindGreaterEq(lief.get(), k::ArtLiefLiefArt);
             on && qvx::TextField(lief.get(), k::ArtLiefLiefNr) == supplier;
             on = dbGetNext(lief.get(), k::ArtLiefLiefArt))
            rows.push_back({qvx::TextField(lief.get(), k::ArtLiefArtNr)});
        // Decided for all rows before anything is deleted, by walking each article's rows in the
        // index that starts with the article number.
        for (Row& row : rows) {
            SetFieldValue(lief.get(), k::ArtLiefArtNr, row.article.c_str());
            SetFieldValue(lief.get(), k::ArtLiefLiefNr, "");
            for (bool on = dbFindGreaterEq(lief.get(), k::ArtLiefArtLief);
                 on && qvx::TextField(lief.get(), k::ArtLiefArtNr) == row.article;
                 on = dbGetNext(lief.get(), k::ArtLiefArtLief))
                row.others = row.others || qvx::TextField(lief.get(), k::ArtLiefLiefNr) != supplier;
        }
    }
    DeletionRun run(mainWindow);
    if (!run.begin()) return run.end(false, count);
    bool ok = true;
    // If a supplier delivers A and B, and B is also delivered by another, A is deleted entirely
    // while B loses only this supplier's row. The count is 2 in that case.
    for (const Row& row : rows) {
        // The supplier's own row first; the article goes with its other rows
        // when no other supplier delivers it.
        ok = dbCommandSQL(mainWindow, sql::kLieferantenzeileLoeschen,
                          {qvx::SqlValue(supplier), qvx::SqlValue(row.article)}) != 0;
        // An article that is missing from *sArtikel is no error here: its supplier row is gone and
        // the run continues.
        if (ok && !row.others && run.find(row.article)) ok = run.deleteFound();
        if (!ok) break;
        // Counts the supplier's rows that were handled, not the articles deleted.
        ++*count;
        bool stop = false;
        ok = run.progress(supplier + " - " + row.article, &stop);
        if (stop) break;
    }
    return run.end(ok, count);
}

// ------------------------------------------------------------- dialogs

namespace {

// The values double as the list data of the choice box, so their order must match the captions in
// ArtikelLoeschProc.
enum Choice : LONG { kManual = 0, kRange = 1, kSupplier = 2 };
constexpr WORD kChoiceItem = 20482, kSelect = 3003, kSelection = 3004;

// The range dialog's items: the bounds "von" (first) and "bis" (second).
struct RangeItems {
    WORD number, name, search, searchPath, group, revenue, match;
};
// search is the button that opens the tree, searchPath the field showing its result; the remaining
// items hold values that rangeEvent reads back on OK.
constexpr RangeItems kFrom{3101, 3102, 3103, 3104, 3105, 3106, 3107};
constexpr RangeItems kTo{3111, 3112, 3113, 3114, 3115, 3116, 3117};

// The state of one deletion dialog, reached by the event handlers through a raw pointer, so it
// must outlive the dialog. Only the member belonging to choice is meant to be filled; clear()
// empties all of them when the choice changes.
struct Selection {
    HWND mainWindow = nullptr;
    LONG choice = kManual;
    qvx::RecordPtr chosen;  // the selection table of a manual choice
    // Stays empty until the range dialog was confirmed, which is how complete() tells a confirmed
    // range without bounds from none at all.
    std::optional<ArticleRange> range;
    std::string supplier;
    // A working copy, so cancelling the range dialog leaves the confirmed range as it was.
    ArticleRange editing;  // the range dialog's values while it runs
    CArtGrpCombo groups[2];

    // Decides whether OK is enabled and whether changing the choice would lose something.
    bool complete() const
    {
        return choice == kManual ? chosen != nullptr : choice == kRange ? range.has_value() : !supplier.empty();
    }
    void clear()
    {
        chosen.reset();
        range.reset();
        supplier.clear();
    }
    std::string describe() const
    {
        if (choice == kManual && chosen) return std::to_string(dbGetRecordCount(chosen.get())) + " Artikel ausgewählt";
        if (choice == kRange && range) return "Bereich festgelegt";
        if (choice == kSupplier && !supplier.empty()) return "Artikel des Lieferanten " + supplier;
        return "";
    }
};

void showRange(HWND dialog, const RangeItems& items, const std::string& number, const std::string& name,
               const std::optional<tagTREEVAL>& code, const std::string& group, LONG revenue, const std::string& match,
               HWND mainWindow)
{
    DlgSetItemValue(dialog, items.number, QVT_TEXT, number.c_str());
    DlgSetItemValue(dialog, items.name, QVT_TEXT, name.c_str());
    DlgSetItemValue(dialog, items.searchPath, QVT_TEXT, code ? SearchTreePath(mainWindow, *code).c_str() : "");
    DlgSetItemValue(dialog, items.group, QVT_TEXT, group.c_str());
    DlgSetItemValue(dialog, items.revenue, QVT_LONG, &revenue);
    DlgSetItemValue(dialog, items.match, QVT_TEXT, match.c_str());
}

// Returns 1 for events it has dealt with, including an OK it rejects, and 0 to let the dialog
// continue.
int rangeEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& s = *reinterpret_cast<Selection*>(user);
    if (event == DLGEVENT_CLICK && (p->nItemID == kFrom.search || p->nItemID == kTo.search)) {
        const bool from = p->nItemID == kFrom.search;
        // Writes the chosen code straight into editing. The OK branch therefore does not read the
        // search bounds from the dialog, which shows only their paths.
        ChooseSearchCode(s.mainWindow, p->hDlg, from ? kFrom.searchPath : kTo.searchPath,
                         from ? s.editing.searchFrom : s.editing.searchTo);
        return 1;
    }
    if (event == DLGEVENT_OK) {
        ArticleRange& r = s.editing;
        r.numberFrom = TrimmedItemText(p->hDlg, kFrom.number);
        r.numberTo = TrimmedItemText(p->hDlg, kTo.number);
        r.nameFrom = TrimmedItemText(p->hDlg, kFrom.name);
        r.nameTo = TrimmedItemText(p->hDlg, kTo.name);
        r.groupFrom = TrimmedItemText(p->hDlg, kFrom.group);
        r.groupTo = TrimmedItemText(p->hDlg, kTo.group);
        r.revenueFrom = ChosenBound(p->hDlg, kFrom.revenue);
        r.revenueTo = ChosenBound(p->hDlg, kTo.revenue);
        r.matchFrom = TrimmedItemText(p->hDlg, kFrom.match);
        r.matchTo = TrimmedItemText(p->hDlg, kTo.match);
        // The values are already in editing when the check runs. A rejected range still does no
        // harm, because runRange copies editing to range only after the dialog ended with OK.
        const std::string field = RangeOutOfOrder(r);
        if (field.empty()) return 0;
        DLLMsgBox(Instance(), ktutils::kInfoBox, p->hDlg, a::sVonGroesserBis, field.c_str(), field.c_str());
        return 1;
    }
    return 0;
}

bool runRange(Selection& s)
{
    HWND dialog = DlgOpen(s.mainWindow, Instance(), "ArtSchAenderBereich", reinterpret_cast<LPARAM>(&s));
    if (!dialog) return false;
    // A range confirmed earlier is offered again for editing, otherwise an empty one.
    s.editing = s.range.value_or(ArticleRange{});
    // The combo boxes for revenue and article group are filled before showRange, so that the
    // entries exist when their values are set.
    for (const RangeItems* items : {&kFrom, &kTo}) {
        FillComboSchlbez(s.mainWindow, dialog, items->revenue, ktmain2::kErloesGruppen, FALSE, "");
    }
    for (int i = 0; i < 2; ++i) {
        s.groups[i].Init(s.mainWindow);
        s.groups[i].Attach(DlgGetItem(dialog, i == 0 ? kFrom.group : kTo.group));
        s.groups[i].Fill();
    }
    const ArticleRange& r = s.editing;
    showRange(dialog, kFrom, r.numberFrom, r.nameFrom, r.searchFrom, r.groupFrom, r.revenueFrom, r.matchFrom,
              s.mainWindow);
    showRange(dialog, kTo, r.numberTo, r.nameTo, r.searchTo, r.groupTo, r.revenueTo, r.matchTo, s.mainWindow);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK | DLGEVENT_OK, rangeEvent);
    const bool ok = DlgDo(dialog) == IDOK;
    DlgClose(dialog);
    if (ok) s.range = s.editing;
    return ok;
}

// The articles chosen before show marked; a cancelled list keeps them.
void chooseManually(Selection& s)
{
    // Zero means cancelled or nothing chosen, and the earlier table stays. The old numbers are
    // read while the list opens, so the table can be released after this call.
    if (!BrowseLeistungOpenEx(s.mainWindow, Text(a::sAuswahlTitel).c_str(), s.chosen.get(), FALSE)) return;
    tagWUXRECORD* table = s.chosen.release();
    ArtAuswahlCloseTmp(s.mainWindow, &table);
    // Has to run while the list is still open, since it takes the rows from there. If it fails,
    // table is null, so chosen becomes empty and OK is disabled.
    ArtAuswahlFillTmp(s.mainWindow, &table);
    s.chosen.reset(table);
    BrowseLeistungClose();
}

void chooseSupplier(Selection& s)
{
    qvx::RecordPtr person(dbCreateOpenRecord(s.mainWindow, nullptr, "*sPersKto", ktmain2::kOpenRead));
    // The supplier changes only when a person was chosen; otherwise the earlier one stays.
    if (person && BrowsePersKto(s.mainWindow, person.get(), s.supplier.c_str(), 'K') == 1)
        s.supplier = qvx::TextField(person.get(), k::PersKtoNummer);
}

void refresh(HWND dialog, const Selection& s)
{
    DlgItemEnable(dialog, IDOK, s.complete());
    DlgSetItemValue(dialog, kSelection, QVT_TEXT, s.describe().c_str());
    // Also puts the old choice back into the box when the user declined to change it.
    DlgSetItemValue(dialog, kChoiceItem, QVT_LONG, &s.choice);
}

// Handles clicks only. The select button opens the chooser for the present choice, the choice box
// may switch it, and both end in refresh so that button state and description follow.
int deletionEvent(int event, tagDLGEVENTPARAMS* p, LPARAM user)
{
    auto& s = *reinterpret_cast<Selection*>(user);
    if (event != DLGEVENT_CLICK) return 0;
    if (p->nItemID == kSelect) {
        if (s.choice == kManual)
            chooseManually(s);
        else if (s.choice == kRange)
            runRange(s);
        else
            chooseSupplier(s);
    } else if (p->nItemID == kChoiceItem) {
        const LONG chosen = ktutils::SelectedData(p->hDlg, kChoiceItem, s.choice);
        if (chosen != s.choice) {
            // Asks only when a complete selection would be lost; an unfinished one is dropped
            // without a question.
            if (!s.complete() || DLLMsgBox(Instance(), kOkCancelWarning, p->hDlg, a::sAuswahlZuruecksetzen) == IDOK) {
                s.clear();
                s.choice = chosen;
            }
        }
    } else {
        return 0;
    }
    refresh(p->hDlg, s);
    return 1;
}

}  // namespace

// Lends the range dialog to callers outside the deletion through a temporary Selection. The
// caller's range changes only after OK.
bool EditArticleRange(HWND mainWindow, ArticleRange& range)
{
    Selection s;
    s.mainWindow = mainWindow;
    s.range = range;
    if (!runRange(s)) return false;
    range = *s.range;
    return true;
}

}  // namespace ktabf

LONG ArtikelLoeschProc(HWND mainWindow)
{
    using namespace ktabf;
    if (!HasModuleRight(mainWindow, kMasterDataModule, kMasterDataRight)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, a::sKeinRecht);
        return 0;
    }
    // On the heap and alive until the function returns, because the dialog keeps its address as
    // event data.
    auto s = std::make_unique<Selection>();
    s->mainWindow = mainWindow;
    HWND dialog = DlgOpen(mainWindow, Instance(), "ArtLoesch", reinterpret_cast<LPARAM>(s.get()));
    if (!dialog) return 0;
    const char* choices[] = {"Manuell", "Bereich", "Lieferant"};
    for (LONG i = 0; i < 3; ++i) DlgListAddString(dialog, kChoiceItem, choices[i], i);
    DlgOnEvent(dialog, 0, DLGEVENT_CLICK, deletionEvent);
    refresh(dialog, *s);
    LONG result = 0;
    // The dialog stays in use for further runs until it is left by something other than OK.
    while (DlgDo(dialog) == IDOK) {
        // Declining goes back to the dialog with the selection intact.
        if (DLLMsgBox(Instance(), ktutils::kYesNoBox, dialog, a::sLoeschenStarten) != IDYES) continue;
        LONG count = 0;
        bool ran = false;
        if (s->choice == kManual && s->chosen)
            ran = ArtLoeschManuell(mainWindow, SelectionNumbers(s->chosen.get()), &count);
        else if (s->choice == kRange && s->range)
            ran = ArtLoeschBereich(mainWindow, *s->range, &count);
        else if (s->choice == kSupplier && !s->supplier.empty())
            ran = ArtLoeschLieferant(mainWindow, s->supplier, &count);
        // Describes the latest run only: a failed second run returns 0 even after a successful
        // first one.
        result = ran ? 1 : 0;
        if (!ran)
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, a::sNichtGeloescht);
        else if (count == 1)
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, a::sEinGeloescht);
        else if (count == 0)
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, a::sKeineGeloescht);
        else
            DLLMsgBox(Instance(), ktutils::kInfoBox, dialog, a::sAnzahlGeloescht, long(count));
        // Whatever the outcome, the selection is dropped, so the next run needs a new choice and
        // cannot repeat numbers that are already deleted.
        s->clear();
        s->choice = kManual;
        refresh(dialog, *s);
    }
    DlgClose(dialog);
    return result;
}
