// The stock-movement protocol: selecting the movements, printing them by
// date (forms "Lagerbewegungen") or by article ("Artikelbewegungen")
// through the list print of the reports, the confirmed marks and the reset.
#include "BestellReport/stock_movements.h"

#include <vector>

#include "AuftragReport/journal_support.h"
#include "AuftragReport/list_print.h"
#include "AuftragReport/report_frame.h"
#include "BestellReport/goods_receipt_journal.h"
#include "BestellReport/queries.h"
#include "BestellReport/report_support.h"
#include "KtAbf/article_deletion.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "forms/qvxform.h"
#include "ids/BestellReport.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace bestellreport {

namespace k = ids::KtrWin;
namespace r = ids::BestellReport;
using auftragreport::ListPrint;
using auftragreport::Result;

tagTREEVAL UpperSearchKey()
{
    tagTREEVAL key{};
    key.level[9] = 999;
    return key;
}

namespace {

constexpr LONG kDelivery = 2, kReturn = 4, kInventory = 3, kReceipt = 0;
constexpr int kProtocolTitleField = 8, kFromField = 9, kToField = 10;
constexpr int kInfoField = 100;

// A movement as the protocol marks it: every column that tells it apart.
struct MovementKey {
    std::string artNr, person, docNr;
    tagKDATE datum{};
    LONG kind = 0, docId = 0, posId = 0;
};

MovementKey KeyOf(const tagWUXRECORD* m)
{
    MovementKey key;
    key.artNr = qvx::TextField(m, k::ArtBewegArtNr);
    key.person = qvx::TextField(m, k::ArtBewegPerson);
    key.docNr = qvx::TextField(m, k::ArtBewegDocNr);
    GetFieldValue(m, k::ArtBewegDatum, &key.datum);
    key.kind = qvx::LongField(m, k::ArtBewegTyp);
    key.docId = qvx::LongField(m, k::ArtBewegDocId);
    key.posId = qvx::LongField(m, k::ArtBewegPosId);
    return key;
}

std::string DateText(const std::optional<tagKDATE>& date)
{
    char text[16] = "";
    if (date) DateToStr(&*date, text);
    return text;
}

// Whether the movement is in the selection; article: its master row, when
// it still exists.
bool Selected(const MovementSelection& s, const tagWUXRECORD* m, const tagWUXRECORD* article, bool articleFound)
{
    tagKDATE date{};
    GetFieldValue(m, k::ArtBewegDatum, &date);
    if (s.from && DateCmp(&date, &*s.from) < 0) return false;
    if (s.to && DateCmp(&date, &*s.to) > 0) return false;
    const std::string group = articleFound ? qvx::TextField(article, k::ArtGruppe) : std::string();
    if (!auftragreport::InTextRange(group, s.groupFrom, s.groupTo)) return false;
    tagTREEVAL code{};
    if (articleFound) GetFieldValue(article, k::ArtSuchCode, &code);
    if (ktabf::CompareSearchCodes(code, s.searchFrom) < 0 || ktabf::CompareSearchCodes(code, s.searchTo) > 0)
        return false;
    if (!auftragreport::InTextRange(qvx::TextField(m, k::ArtBewegArtNr), s.artNrFrom, s.artNrTo)) return false;
    const LONG kind = qvx::LongField(m, k::ArtBewegTyp);
    if (!s.withOrders && (kind == kDelivery || kind == kReturn)) return false;
    return !FieldValueIsNull(m, k::ArtBewegMenge);
}

// The key is written into the record that also receives the row found, so each call replaces the
// previous article. Callers read the article's fields only after a true result.
bool FindArticle(tagWUXRECORD* articles, const std::string& artNr)
{
    SetFieldValue(articles, k::ArtNr, artNr.c_str());
    return dbFind(articles, k::ArtNr) != 0;
}

// The line of a movement: the article's names and the movement, with the
// opposite sign for deliveries and returns of order processing.
void FillLine(tagWUXRECORD* line, const tagWUXRECORD* m, const tagWUXRECORD* article, bool articleFound)
{
    // The same line record serves every movement. Clearing it first keeps values of the previous
    // movement from showing up where the current one has none.
    ClearRecord(line);
    CopyRecordFields(line, m);
    SetFieldValue(line, k::ArtNr, qvx::TextField(m, k::ArtBewegArtNr).c_str());
    SetFieldValue(line, k::ArtName1,
                  articleFound ? qvx::TextField(article, k::ArtName1).c_str() : Text(r::sArtikelGeloescht).c_str());
    SetFieldValue(line, k::ArtName2, articleFound ? qvx::TextField(article, k::ArtName2).c_str() : "");
    const LONG kind = qvx::LongField(m, k::ArtBewegTyp);
    if (kind != kDelivery && kind != kReturn) return;
    // Kinds 2 and 4 change sign in both quantity and amount: a stored 5 becomes -5 on the line, a
    // stored -5 becomes 5. The callers add up the values of the line, not of the table, so their
    // totals follow the printed signs.
    const Currency quantity = -qvx::MoneyField(m, k::ArtBewegMenge);
    qvx::SetMoneyField(line, k::ArtBewegMenge, quantity);
    qvx::SetMoneyField(line, k::ArtBewegBetrag, -qvx::MoneyField(m, k::ArtBewegBetrag));
    LONG decimals = qvx::LongField(m, k::ArtBewegNKS);
    // Decimals outside 0 to 4 count as 0, so a stored 7 prints whole units. The text of the
    // quantity is rebuilt here because it must show the same sign as the number.
    if (decimals < 0 || decimals > 4) decimals = 0;
    SetFieldValue(line, k::ArtBewegMengeStr, quantity.ToStr(int(decimals), 0).c_str());
}

// Supplies the text of field 100 whenever the form asks for its value; other events and fields
// return 0. The user pointer refers to a string local to the print function, which has to live
// until finish() has run.
int InfoFieldEvent(unsigned long event, tagFORMEVENTPARAMS* p, void* user)
{
    if (event != FORMEVENT_VALUE || !p || p->iField != kInfoField) return 0;
    p->hValue = StringSet(p->hValue, static_cast<const std::string*>(user)->c_str());
    return 1;
}

struct Tables {
    qvx::RecordPtr movements, articles, quantities, line;
};

// The progress of a protocol over the movements, a step a row; its cancel
// stops the job, which then prints nothing.
class Progress {
public:
    Progress(HWND mainWindow, ListPrint& print)
        : print_(print),
          comp_(DlgCompOpen(mainWindow, 0, Text(r::sLagerbewegungTitel).c_str(), 0,
                            long(dbGetNumberFromSQL(mainWindow, sql::kBewegungenAnzahl))))
    {
    }
    ~Progress()
    {
        if (comp_) DlgCompClose(comp_);
    }
    // The destructor closes the dialog, so a copy would close it a second time.
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    bool step(const std::string& article)
    {
        // Without a progress dialog the job runs on and cannot be cancelled from here. With one, a
        // zero from either update is taken as the user's cancel.
        if (!comp_ || (DlgCompUpdateText(comp_, article.c_str()) && DlgCompUpdate(comp_, ++done_))) return true;
        print_.cancel();
        return false;
    }

private:
    ListPrint& print_;
    HDLGCOMP comp_;
    long done_ = 0;
};

// Only the movements are read through the query; articles and quantities are opened for lookups by
// key. After a false result the caller gives up, and its Tables object releases whatever was
// opened.
bool OpenTables(HWND mainWindow, Tables& t, const char* query)
{
    t.movements.reset(dbCreateOpenRecord(mainWindow, nullptr, "*artbeweg", ktutils::kOpenRead));
    t.articles.reset(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenRead));
    t.quantities.reset(dbCreateOpenRecord(mainWindow, nullptr, "*ArtMenge", ktutils::kOpenRead));
    t.line.reset(CreateRecord(mainWindow, Instance(), 6012));
    return t.movements && t.articles && t.quantities && t.line &&
           dbOpenQuerySQL(t.movements.get(), ktutils::kOpenRead, query);
}

// The protocol in date order; the movements printed into *printed.
Result PrintByDate(HWND mainWindow, const MovementSelection& s, std::vector<MovementKey>* printed)
{
    Tables t;
    qvx::RecordPtr sum(CreateRecord(mainWindow, Instance(), 5009));
    if (!sum || !OpenTables(mainWindow, t, sql::kBewegungenNachDatum)) return Result::kFailed;
    ListPrint print(mainWindow, Text(r::sLagerbewegungTitel), "Lagerbewegungen", s.currency,
                    auftragreport::kListOptions, kFormLibrary);
    const std::string info = s.info ? Text(r::sInfodruck) : std::string();
    Currency total;
    Progress progress(mainWindow, print);
    for (BOOL on = dbStepFirst(t.movements.get()); on; on = dbStepNext(t.movements.get())) {
        tagWUXRECORD* m = t.movements.get();
        if (!progress.step(qvx::TextField(m, k::ArtBewegArtNr))) break;
        if (!FieldValueIsNull(m, k::ArtBewegGedruckt)) continue;
        const bool found = FindArticle(t.articles.get(), qvx::TextField(m, k::ArtBewegArtNr));
        if (!Selected(s, m, t.articles.get(), found)) continue;
        // The form is opened at the first selected movement, not before the loop, so a run that
        // selects nothing opens no form. The records are bound once and then refilled for each
        // row.
        if (!print.opened()) {
            if (!print.open(Text(r::sZeitraum).c_str())) break;
            print.bind(SETFIRSTHEADER, 1, nullptr);
            print.bind(SETHEADER, 2, sum.get());
            print.bind(SETBLOCK, 3, t.line.get());
            print.bind(SETBLOCK, 4, sum.get());
            print.bind(SETFOOTER, 5, sum.get());
            print.bind(SETLASTFOOTER, 6, sum.get());
            FormSetSysFieldStr(print.form(), kFromField, DateText(s.from).c_str());
            FormSetSysFieldStr(print.form(), kToField, DateText(s.to).c_str());
            // The cast is needed because the event takes a plain void pointer; InfoFieldEvent only
            // reads the string. It is empty when no information print was asked for.
            FormSetEvent(print.form(), InfoFieldEvent, const_cast<std::string*>(&info));
            if (!print.header()) break;
        }
        FillLine(t.line.get(), m, t.articles.get(), found);
        // The total runs on the signed amounts of the line: 100 followed by a delivery stored as
        // 30 gives 100, then 70. It goes into the sum record before the block is printed.
        total += qvx::MoneyField(t.line.get(), k::ArtBewegBetrag);
        qvx::SetMoneyField(sum.get(), r::ZwSum, total);
        if (!print.block(3)) break;
        // Noted only after its block was output, so a movement that did not reach the list cannot
        // be marked as printed later.
        printed->push_back(KeyOf(m));
    }
    if (print.opened() && print.block(4)) print.footer();
    return print.finish();
}

// The texts and sums of an article in the article view.
struct ArticleSums {
    Currency in, out, inValue, outValue;
    LONG decimals = 0;
};

// The sums go into two records because the page header is bound to one and the article's opening
// and closing blocks to the other; both have to show the same state.
void WriteSums(tagWUXRECORD* r1, tagWUXRECORD* r2, const ArticleSums& sums)
{
    for (tagWUXRECORD* rec : {r1, r2}) {
        SetFieldValue(rec, r::tMengeZugang, sums.in.ToStr(int(sums.decimals), 0).c_str());
        SetFieldValue(rec, r::tMengeAbgang, sums.out.ToStr(int(sums.decimals), 0).c_str());
        qvx::SetMoneyField(rec, r::tSummeZugang, sums.inValue);
        qvx::SetMoneyField(rec, r::tSummeAbgang, sums.outValue);
    }
}

// Every selected movement, printed or not, grouped by article.
Result PrintByArticle(HWND mainWindow, const MovementSelection& s)
{
    Tables t;
    qvx::RecordPtr article(CreateRecord(mainWindow, Instance(), 6013));
    qvx::RecordPtr articleSum(CreateRecord(mainWindow, Instance(), 6011));
    if (!article || !articleSum || !OpenTables(mainWindow, t, sql::kBewegungenNachArtikel)) return Result::kFailed;
    ListPrint print(mainWindow, Text(r::sLagerbewegungTitel), "Artikelbewegungen", s.currency,
                    auftragreport::kListOptions, kFormLibrary);
    const std::string info = s.info ? Text(r::sInfodruck) : std::string();
    std::optional<std::string> current;
    ArticleSums sums;
    // Works on the current article, its sums and its record by reference, so it has to run before
    // these are overwritten for the next article. Before the first article it prints nothing and
    // returns true.
    const auto closeArticle = [&] {
        if (!current) return true;
        WriteSums(article.get(), articleSum.get(), sums);
        return print.block(6);
    };
    Progress progress(mainWindow, print);
    for (BOOL on = dbStepFirst(t.movements.get()); on; on = dbStepNext(t.movements.get())) {
        tagWUXRECORD* m = t.movements.get();
        const std::string artNr = qvx::TextField(m, k::ArtBewegArtNr);
        if (!progress.step(artNr)) break;
        const bool found = FindArticle(t.articles.get(), artNr);
        if (!Selected(s, m, t.articles.get(), found)) continue;
        if (!print.opened()) {
            if (!print.open(Text(r::sSortArtikelnummer).c_str())) break;
            print.bind(SETFIRSTHEADER, 1, nullptr);
            print.bind(SETHEADER, 2, articleSum.get());
            print.bind(SETBLOCK, 3, article.get());
            print.bind(SETBLOCK, 6, article.get());
            print.bind(SETBLOCK, 4, t.line.get());
            print.bind(SETBLOCK, 5, t.line.get());
            print.bind(SETFOOTER, 7, nullptr);
            print.bind(SETLASTFOOTER, 7, nullptr);
            FormSetEvent(print.form(), InfoFieldEvent, const_cast<std::string*>(&info));
            if (!print.header()) break;
        }
        // Jet sorts text without regard to case, so "A1" and "a1" can alternate in the result. A
        // case-sensitive comparison would start a new group at each change between them.
        if (!current || qvx::compareNoCase(*current, artNr) != 0) {
            if (!closeArticle()) break;
            current = artNr;
            sums = ArticleSums{};
            sums.decimals = found ? qvx::LongField(t.articles.get(), k::ArtNKS) : 0;
            if (sums.decimals < 0 || sums.decimals > 4) sums.decimals = 0;
            ClearRecord(article.get());
            ClearRecord(articleSum.get());
            if (found) {
                CopyRecordFields(article.get(), t.articles.get());
                CopyRecordFields(articleSum.get(), t.articles.get());
                SetFieldValue(t.quantities.get(), k::ArtMengeNr, artNr.c_str());
                // An article without a row in ArtMenge keeps the cleared quantity fields. The
                // quantities go only into the record of the article blocks, not into that of the
                // page header.
                if (dbFind(t.quantities.get(), k::ArtMengeNr)) CopyRecordFields(article.get(), t.quantities.get());
            } else {
                for (tagWUXRECORD* rec : {article.get(), articleSum.get()}) {
                    SetFieldValue(rec, k::ArtNr, artNr.c_str());
                    SetFieldValue(rec, k::ArtName1, Text(r::sArtikelGeloescht).c_str());
                }
            }
            // The sums are still zero here. Writing them keeps the previous article's figures out
            // of the opening block.
            WriteSums(article.get(), articleSum.get(), sums);
            if (!print.block(3)) break;
        }
        FillLine(t.line.get(), m, t.articles.get(), found);
        const Currency quantity = qvx::MoneyField(t.line.get(), k::ArtBewegMenge);
        const Currency value = qvx::MoneyField(t.line.get(), k::ArtBewegBetrag);
        const LONG kind = qvx::LongField(m, k::ArtBewegTyp);
        // Tested on the quantity of the line, after the change of sign. An inventory difference of
        // 3 or 0 goes to the receipts, one of -3 to the issues, where it is added as -3. Kinds
        // other than 0, 3 and 4 count as issues.
        const bool receipt = kind == kReceipt || kind == kReturn || (kind == kInventory && quantity.Value() >= 0);
        if (receipt) {
            sums.in += quantity;
            sums.inValue += value;
        } else {
            sums.out += quantity;
            sums.outValue += value;
        }
        WriteSums(article.get(), articleSum.get(), sums);
        // Receipts and issues print the same line record through different blocks of the form.
        if (!print.block(receipt ? 4 : 5)) break;
    }
    // The last article has no successor to trigger its closing block, so it is closed here, ahead
    // of the footer.
    if (print.opened() && closeArticle()) print.footer();
    return print.finish();
}

// All marks are set in one transaction: if one update fails, the earlier ones are rolled back and
// no movement of the list stays marked.
bool MarkPrinted(HWND mainWindow, const std::vector<MovementKey>& printed)
{
    if (!dbBeginTrans(mainWindow)) return false;
    qvx::DbCommand mark(mainWindow, sql::kBewegungGedrucktSetzen);
    bool ok = true;
    for (const MovementKey& m : printed) {
        // The values follow the order of the question marks in the query. The query turns missing
        // texts into '' and missing ids into 0, so an empty person or a document id of 0 in the
        // key also finds rows where the column is null.
        ok = mark.run(
            {m.artNr, m.datum, std::int64_t(m.kind), m.person, m.docNr, std::int64_t(m.docId), std::int64_t(m.posId)});
        if (!ok) break;
    }
    if (ok && dbEndTrans(mainWindow)) return true;
    dbAbortTrans(mainWindow);
    return false;
}

}  // namespace

// Returns 1 printed, 2 no form or cancelled, 3 nothing selected and 0 for an empty table or a
// failure. Marking is a separate step after the print, and only the list by date can lead to it.
LONG PrintStockMovements(HWND mainWindow, const MovementSelection& s)
{
    if (dbGetNumberFromSQL(mainWindow, sql::kBewegungenAnzahl) == 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, r::sKeineBewegungen);
        return 0;
    }
    std::vector<MovementKey> printed;
    const Result result = s.sort == 1 ? PrintByArticle(mainWindow, s) : PrintByDate(mainWindow, s, &printed);
    switch (result) {
    case Result::kNoData: DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, r::sKeineDaten); return 3;
    case Result::kFailed: DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, r::sDruckFehler); return 0;
    case Result::kNoForm:
    case Result::kCancelled: return 2;
    case Result::kDone: break;
    }
    // An information print leaves the marks alone, and so does the article view, which also lists
    // movements already printed and fills no keys.
    if (s.info || s.sort == 1) return 1;
    // The user confirms that the paper is good before anything is marked. Declining still returns
    // 1, since the list was printed, and leaves the marks unchanged.
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, r::sLagerbewegungOk) != IDYES) return 1;
    if (!MarkPrinted(mainWindow, printed)) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, r::sDruckFehler);
        return 0;
    }
    return 1;
}

// Clears the mark of every movement in the table, whatever its date or article, in one
// transaction.
bool ResetStockMovements(HWND mainWindow)
{
    if (dbGetNumberFromSQL(mainWindow, sql::kBewegungenAnzahl) == 0) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow, r::sKeineBewegungen);
        return false;
    }
    bool ok = dbBeginTrans(mainWindow) != 0;
    if (ok) {
        // The commit is tried only after a successful update, and a failure of either step rolls
        // back. If the transaction could not be started, there is nothing to roll back.
        ok = dbCommandSQL(mainWindow, sql::kBewegungenZuruecksetzen) && dbEndTrans(mainWindow);
        if (!ok) dbAbortTrans(mainWindow);
    }
    DLLMsgBox(Instance(), ktutils::kInfoBox, mainWindow,
              ok ? r::sLagerbewegungZurueckgesetzt : r::sLagerbewegungResetFehler);
    // The log entry is written only once the reset is committed, so the log never reports one that
    // was rolled back.
    if (ok) ProtoWriteString(mainWindow, Text(r::sLagerbewegungZurueckgesetzt).c_str());
    return ok;
}

}  // namespace bestellreport
