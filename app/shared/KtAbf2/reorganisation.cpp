/*
 * Checks article and order data for rows whose references are gone, then rebuilds the figures
 * derived from document positions: delivery movements, order statistics and article reservations.
 * ReorgAbf asks the user, opens a protocol and runs the parts chosen by its flags through one
 * ReorgRun, which ends in finished() or failed(). The article part works on a single borrowed
 * article record, while the document part keeps its table records open as members for its steps to
 * share. These steps must run in their fixed order, because each rebuild adds to rows emptied
 * before it, and the reservations are read from the freshly rebuilt statistics.
 */
#include "KtAbf2/reorganisation.h"

#include <map>
#include <string>

#include "KtAbf/quantities.h"
#include "KtAbf2/check_steps.h"
#include "KtAbf2/document_kinds.h"
#include "KtAbf2/queries.h"
#include "KtAbf2/statistics.h"
#include "KtAbf2/statistics_rules.h"
#include "KtAbf2/stock_movements.h"
#include "KtAbf2/module_instance.h"
#include "ids/KtAbf2.h"
#include "KtUtils/module_instance.h"
#include "db/db.h"
#include "host/protokoll.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;
namespace s = ids::KtAbf2;

namespace ktabf2::reorg {

constexpr int kOpenRead = 3;
constexpr int kOpenReadWrite = 1;
constexpr LONG kTypeComponent = pos_type::kStueckliste;
constexpr LONG kTypeManual = pos_type::kManuell;
constexpr LONG kKindOrder = doc_kind::kAuftrag;
constexpr int kViewerDone = 15;
constexpr int kViewerFailed = 7;
constexpr UINT kYesNoCancelBox = 0x23;

std::string text(const tagWUXRECORD* r, WORD id) { return qvx::TextField(r, id); }
Currency money(const tagWUXRECORD* r, WORD id) { return qvx::MoneyField(r, id); }
LONG number(const tagWUXRECORD* r, WORD id) { return qvx::LongField(r, id); }
void addTo(tagWUXRECORD* r, WORD field, const Currency& amount) { qvx::SetMoneyField(r, field, money(r, field) + amount); }

// Each step returns false to end the run, whether a table failed, tick() said stop or the user
// cancelled. The caller must then call failed(), which rolls back an open transaction and closes
// the progress display.
class ReorgRun : public CheckSteps {
public:
    explicit ReorgRun(HWND mainWindow)
        : CheckSteps(mainWindow, {Instance(), s::sReorgDatensaetze, s::sReorgSatzGeloescht})
    {
    }

    // The steps are joined by &&, so the first failure skips the rest. No transaction is begun
    // here, so failed() has none to abort and rows already changed stay changed.
    bool articlePart()
    {
        write(s::sReorgArtikeldaten);
        qvx::RecordPtr articles(open("*sArtikel", kOpenRead));
        if (!articles) return false;
        // Borrowed from the local record, which closes on return; it is therefore set back to
        // nullptr below, before the owner goes.
        articles_ = articles.get();
        const bool ok = supplierRows(s::sReorgLieferanten, s::sReorgLieferantenTitel) &&
                        articleRows("*ArtMenge", k::ArtMengeNr, k::ArtMengeNr, s::sReorgArtikelmengen,
                                    s::sReorgArtikelmengenTitel) &&
                        articleRows("*artbeweg", k::ArtBewegArtKey, k::ArtBewegArtNr, s::sReorgArtikelbewegungen,
                                    s::sReorgArtikelbewegungenTitel) &&
                        billRows();
        articles_ = nullptr;
        closeProgress();
        protocol_.Write("\n");
        return ok;
    }

    // Cleans the positions first, then deletes and rebuilds movements, statistics and reservations
    // in one transaction. Clearing and rebuilding belong together: a failure in between is undone
    // by failed(), so the tables are not left empty or half filled.
    bool documentPart()
    {
        // Must be known before the rebuilds, which pass it on for the movements and convert the
        // statistics values into it.
        statCurrency_ = StatisticsCurrency(main_);
        write(s::sReorgDokumente);
        positions_.reset(open("*ABFPos", kOpenReadWrite));
        documents_.reset(open("*ABFDok", kOpenReadWrite));
        // Runs before the transaction begins, so positions deleted or relinked here stay so even
        // when a later step fails.
        if (!positions_ || !documents_ || !orphanPositions()) return false;
        movements_.reset(open("*artbeweg", kOpenReadWrite));
        if (!movements_ || !dbBeginTrans(main_)) return false;
        inTransaction_ = true;
        if (!resetMovements() || !rebuildMovements()) return false;
        stats_.reset(open("*ABFPStat", kOpenReadWrite));
        quantities_.reset(open("*ArtMenge", kOpenReadWrite));
        articleRecord_.reset(open("*sArtikel", kOpenRead));
        if (!stats_ || !quantities_ || !articleRecord_) return false;
        // The order matters: rebuildStatistics() adds to existing rows and needs an empty table,
        // and rebuildReservations() reads ordered and delivered quantities from the rows it wrote.
        if (!resetReservations() || !resetStatistics() || !rebuildStatistics() || !rebuildReservations())
            return false;
        // Cleared before the commit, so failed() does not try to abort a transaction that
        // dbEndTrans has already been asked to end.
        inTransaction_ = false;
        return dbEndTrans(main_) != 0;
    }

    // Also reached when the user cancels a question in orphanPositions(), not only after a table
    // error.
    void failed()
    {
        write(s::sReorgFehlerProtokoll);
        DLLMsgBox(Instance(), ktutils::kWarningBox, main_, s::sReorgFehler);
        if (inTransaction_) dbAbortTrans(main_);
        inTransaction_ = false;
        closeProgress();
        protocol_.Display(Text(s::sReorgTitel).c_str(), kViewerFailed);
    }
    void finished()
    {
        closeProgress();
        protocol_.Display(Text(s::sReorgTitel).c_str(), kViewerDone);
    }

private:
    // A row whose main article is gone is deleted. A row whose component article is gone is kept,
    // but its text is replaced by a note that the article was deleted.
    bool billRows()
    {
        qvx::RecordPtr rows(open("*StckList", kOpenReadWrite));
        if (!rows || !step(s::sReorgStuecklisten, s::sReorgStuecklistenTitel, dbGetRecordCount(rows.get())))
            return false;
        long visited = 0;
        const std::string gone = Text(s::sReorgArtikelGeloescht);
        for (bool on = dbGetFirst(rows.get(), k::StckListKey); on; on = dbGetNext(rows.get(), k::StckListKey)) {
            if (!tick(++visited)) return false;
            const std::string main = text(rows.get(), k::StckListNr);
            if (!isArticle(main)) {
                logDeleted(main);
                // A further run finds the note already in place and leaves the row unwritten,
                // thanks to the comparison in the next branch.
                dbDeleteCurr(rows.get(), k::StckListKey);
            } else if (!isArticle(text(rows.get(), k::StckListArtNr)) && text(rows.get(), k::StckListText) != gone) {
                SetFieldValue(rows.get(), k::StckListText, gone.c_str());
                dbUpdate(rows.get(), k::StckListKey);
            }
        }
        count(visited);
        return true;
    }

    // Positions documents_ on the document. Consecutive positions of one document cost a single
    // search, as the record already loaded is used again.
    bool findDocument(LONG id)
    {
        if (id == 0) return false;
        // The id alone proves nothing: it is written into the record before the search, so after a
        // miss it would match although no document was loaded. loaded_ tells the two apart.
        if (number(documents_.get(), k::ABFDocId) == id && loaded_) return true;
        qvx::SetLongField(documents_.get(), k::ABFDocId, id);
        loaded_ = dbFind(documents_.get(), k::ABFDocId) != 0;
        return loaded_;
    }
    bool documentExists(LONG id)
    {
        // A record of its own, so that documents_ stays on the document of the current position
        // and findDocument() can go on reusing it.
        qvx::RecordPtr probe(open("*ABFDok", kOpenRead));
        if (!probe || id == 0) return false;
        qvx::SetLongField(probe.get(), k::ABFDocId, id);
        return dbFind(probe.get(), k::ABFDocId) != 0;
    }

    // B1: positions without a document go (asked); empty ones are offered
    // for deletion; those whose order is gone become their own order line.
    bool orphanPositions()
    {
        tagWUXRECORD* pos = positions_.get();
        if (!step(s::sReorgPositionen, s::sReorgPositionenTitel, dbGetRecordCount(pos))) return false;
        long visited = 0;
        for (bool on = dbGetFirst(pos, k::ABFPosIdKey); on;) {
            if (!tick(++visited)) return false;
            // Both ids are taken before any change, because the protocol line is written after the
            // row has been deleted.
            const LONG docId = number(pos, k::ABFPosDocId);
            const LONG posId = number(pos, k::ABFPosId);
            bool remove = false;
            if (!findDocument(docId)) {
                // OK deletes the position, anything else ends the whole run. Once this step
                // succeeds, each remaining position has a document, which the rebuilds rely on.
                if (DLLMsgBox(Instance(), ktutils::kOkCancelBox, main_, s::sReorgDokumentFehlt, int(docId),
                              int(posId)) != IDOK)
                    return false;
                remove = true;
            } else if (FieldValueIsNull(pos, k::ABFPosType) && FieldValueIsNull(pos, k::ABFPosArtNr)) {
                // Yes deletes, No keeps the position as it is, without the order check of the next
                // branch, and Cancel ends the run.
                const int answer = DLLMsgBox(Instance(), kYesNoCancelBox, main_, s::sReorgLeerePosition,
                                             text(documents_.get(), k::ABFDocErfNr).c_str());
                if (answer == IDCANCEL) return false;
                remove = answer == IDYES;
            } else if (!documentExists(number(pos, k::ABFPosAuftragId))) {
                // Example: position 7 of document 120 refers to order 90, which no longer exists.
                // It then gets order id 120 and order position 7, so it points to itself. An order
                // id of 0 counts as missing too.
                qvx::SetLongField(pos, k::ABFPosAuftragId, docId);
                qvx::SetLongField(pos, k::ABFPosAuftrPosId, posId);
                if (!dbUpdate(pos, k::ABFPosIdKey)) return false;
            }
            if (remove) {
                if (!dbDeleteCurr(pos, k::ABFPosIdKey)) return false;
                protocol_.Write(Instance(), s::sReorgPositionGeloescht, long(docId), long(posId));
            }
            // The advance stands at the end of the body, after the row was rewritten or deleted,
            // so it goes on from the key just handled.
            on = dbGetNext(pos, k::ABFPosIdKey);
        }
        count(visited);
        return true;
    }

    // B2: the delivery movements go; the manual ones (receipts, issues,
    // inventory) stay.
    bool resetMovements()
    {
        // Counted before the deletion, since one statement removes the rows and the progress and
        // the protocol still need their number.
        const long rows = dbGetNumberFromSQL(main_, sql::kLieferbewegungenZaehlen);
        if (!step(s::sReorgBewegungenZurueck, s::sReorgBewegungenZurueckTitel, rows) ||
            !dbCommandSQL(main_, sql::kLieferbewegungenLoeschen) || !tick(rows))
            return false;
        count(rows);
        return true;
    }

    // B3: one movement per stock-kept article or component line of a
    // delivering document.
    bool rebuildMovements()
    {
        tagWUXRECORD* pos = positions_.get();
        qvx::RecordPtr articles(open("*sArtikel", kOpenRead));
        if (!articles || !step(s::sReorgBewegungen, s::sReorgBewegungenTitel, dbGetRecordCount(pos))) return false;
        ComponentParents parents;
        long visited = 0;
        for (bool on = dbGetFirst(pos, k::ABFPosIdKey); on; on = dbGetNext(pos, k::ABFPosIdKey)) {
            if (!tick(++visited)) return false;
            // Done before the filters below, so parents sees the positions in key order, including
            // those that get no movement.
            const Currency quantity = parents.quantityOf(pos);
            // A miss means a failure here, as orphanPositions() has removed the positions without
            // a document.
            if (!findDocument(number(pos, k::ABFPosDocId))) return false;
            const LONG flags = number(documents_.get(), k::ABFDocType);
            const LONG type = number(pos, k::ABFPosType);
            // Manual positions are excluded by type, before their article is looked up for
            // stock-keeping.
            if (type == kTypeManual || !MovesQuantities(flags, type) || !IsDelivery(flags) ||
                !PositionKeepsStock(pos, articles.get()))
                continue;
            if (!StoreDeliveryMovement(movements_.get(), documents_.get(), pos, quantity, statCurrency_))
                return false;
        }
        count(visited);
        return true;
    }

    // B4: every reservation starts from nothing.
    bool resetReservations()
    {
        tagWUXRECORD* q = quantities_.get();
        if (!step(s::sReorgMengenZurueck, s::sReorgMengenZurueckTitel, dbGetRecordCount(q))) return false;
        long visited = 0;
        for (bool on = dbGetFirst(q, k::ArtMengeNr); on; on = dbGetNext(q, k::ArtMengeNr)) {
            if (!tick(++visited)) return false;
            // ArtCalcVerfuegbar follows each change of the reserved quantity, here and in
            // reserve(), before the row is written, so the figures derived from it match.
            qvx::SetMoneyField(q, k::ArtReserviert, Currency());
            ArtCalcVerfuegbar(q);
            if (!dbUpdate(q, k::ArtMengeNr)) return false;
        }
        count(visited);
        return true;
    }

    // B5
    bool resetStatistics()
    {
        const long rows = dbGetNumberFromSQL(main_, sql::kPositionsStatistikZaehlen);
        if (!step(s::sReorgStatistikZurueck, s::sReorgStatistikZurueckTitel, rows) ||
            !dbCommandSQL(main_, sql::kPositionsStatistikLoeschen) || !tick(rows))
            return false;
        count(rows);
        return true;
    }

    // B6: the order statistics of every position, as storing the documents
    // in their order wrote them.
    bool rebuildStatistics()
    {
        tagWUXRECORD* pos = positions_.get();
        tagWUXRECORD* st = stats_.get();
        if (!step(s::sReorgStatistik, s::sReorgStatistikTitel, dbGetRecordCount(pos))) return false;
        long visited = 0;
        for (bool on = dbGetFirst(pos, k::ABFPosIdKey); on; on = dbGetNext(pos, k::ABFPosIdKey)) {
            if (!tick(++visited)) return false;
            if (!findDocument(number(pos, k::ABFPosDocId))) return false;
            tagWUXRECORD* doc = documents_.get();
            const LONG flags = number(doc, k::ABFDocType);
            // Positions that do not count for the order statistics are passed over and get no row.
            if (!MovesOrderStatistics(flags, number(pos, k::ABFPosType))) continue;
            const PositionDelta d =
                PositionDeltaFor(flags, true, money(pos, k::ABFPosMenge), money(pos, k::ABFPosBerechnet),
                                 number(pos, k::ABFPosNKS), money(pos, k::ABFPosBuchNetto), Currency(), Currency());
            // A converted copy: the row receives the value in the statistics currency and,
            // separately, in the currency of the document.
            Currency valueStat = d.value;
            ConvertAmount(valueStat, int(number(doc, k::ABFDocWaehrungIdx)), statCurrency_);
            // Tells whether the order position already has a row. Later positions of the same
            // order position are added to it, the first one stores it.
            const bool found = LoadOrderStatRow(doc, pos, st);
            AddToOrderStatRow(st, flags, d.quantity, valueStat, d.value);
            if (found) {
                if (!dbUpdate(st, k::ABFPSlfdNrKey)) return false;
            } else {
                if (!dbStore(st, k::ABFPSlfdNrKey)) return false;
                // The stored row may carry another position number than the position does. Writing
                // it back keeps the two linked, since kProjektAuftragszeilen joins them by this
                // number.
                if (number(pos, k::ABFPosAuftrPosId) != number(st, k::ABFPSPosId)) {
                    qvx::SetLongField(pos, k::ABFPosAuftrPosId, number(st, k::ABFPSPosId));
                    if (!dbUpdate(pos, k::ABFPosIdKey)) return false;
                }
            }
        }
        count(visited);
        return true;
    }

    // Adds to the article's reserved quantity, so several orders add up: open quantities of 5 and
    // 3 leave 8, starting from the zero set by resetReservations(). Nothing open, an empty article
    // number or an unknown article is no error and changes nothing.
    bool reserve(const std::string& article, const Currency& open)
    {
        if (open == Currency()) return true;
        SetFieldValue(articleRecord_.get(), k::ArtNr, article.c_str());
        if (article.empty() || !dbFind(articleRecord_.get(), k::ArtNr)) return true;
        tagWUXRECORD* q = quantities_.get();
        SetFieldValue(q, k::ArtMengeNr, article.c_str());
        const bool found = dbFind(q, k::ArtMengeNr) != 0;
        if (!found) {
            // The search left its key in the record. Clearing gives the new row no leftover
            // values, but removes the article number too, which is therefore set again.
            ClearRecord(q);
            SetFieldValue(q, k::ArtMengeNr, article.c_str());
        }
        addTo(q, k::ArtReserviert, open);
        ArtCalcVerfuegbar(q);
        return (found ? dbUpdate(q, k::ArtMengeNr) : dbStore(q, k::ArtMengeNr)) != 0;
    }

    // The component quantities per article of the documents' lines.
    bool componentQuantities(LONG docId, std::map<std::string, Currency>& sums)
    {
        qvx::RecordPtr pos(open("*ABFPos", kOpenRead));
        if (!pos) return false;
        ComponentParents parents;
        qvx::SetLongField(pos.get(), k::ABFPosDocId, docId);
        // With position id 0 the search lands on the first position of the document; the loop ends
        // at the first row of another document or at the end of the table.
        qvx::SetLongField(pos.get(), k::ABFPosId, 0);
        for (bool on = dbFindGreaterEq(pos.get(), k::ABFPosIdKey);
             on && number(pos.get(), k::ABFPosDocId) == docId; on = dbGetNext(pos.get(), k::ABFPosIdKey)) {
            const Currency quantity = parents.quantityOf(pos.get());
            if (number(pos.get(), k::ABFPosType) == kTypeComponent) sums[text(pos.get(), k::ABFPosArtNr)] += quantity;
        }
        return true;
    }

    // B7: each open order reserves what its lines ordered and were not yet
    // delivered, never less than nothing per line; its component lines
    // reserve their quantity less what its deliveries delivered.
    bool rebuildReservations()
    {
        struct Order {
            // The document id finds the order's statistics and its own component lines, the order
            // id finds the documents belonging to the order.
            LONG id;
            LONG orderId;
        };
        std::vector<Order> orders;
        if (!dbEachRowSQL(main_, sql::kOffeneAuftraege, {qvx::SqlValue(std::int64_t(kKindOrder))},
                          [&](const qvx::DbRow& r) {
                              orders.push_back({LONG(r.integer(0)), LONG(r.integer(1))});
                              return true;
                          }))
            orders.clear();
        if (!step(s::sReorgDisponiert, s::sReorgDisponiertTitel, long(orders.size()))) return false;
        long visited = 0;
        for (const Order& order : orders) {
            if (!tick(++visited)) return false;
            std::map<std::string, Currency> open;
            const bool read = dbEachRowSQL(main_, sql::kOffeneAuftragszeilen, {qvx::SqlValue(std::int64_t(order.id))},
                                           [&](const qvx::DbRow& r) {
                                               // Amounts arrive as the scaled integer of CY, with
                                               // four decimals: 25000 is 2.5. Each line is limited
                                               // on its own before it is added: 10 ordered and 12
                                               // delivered give 0, 5 ordered and 2 delivered give
                                               // 3, so the article has 3 open, not 1.
                                               open[std::string(r.text(0))] +=
                                                   OpenReservation(Currency(tagCY{r.integer(1)}),
                                                                   Currency(tagCY{r.integer(2)}));
                                               return true;
                                           });
            // The order's component lines go into the same map, so an article that is both ordered
            // directly and used as a component is reserved in one sum.
            if (!read || !componentQuantities(order.id, open)) return false;
            std::vector<LONG> deliveries;
            if (!dbEachRowSQL(main_, sql::kVorgaengeDesAuftrags, {qvx::SqlValue(std::int64_t(order.orderId))},
                              [&](const qvx::DbRow& r) {
                                  if (ReleasesReservation(LONG(r.integer(1)))) deliveries.push_back(LONG(r.integer(0)));
                                  return true;
                              }))
                return false;
            std::map<std::string, Currency> delivered;
            for (LONG id : deliveries)
                if (!componentQuantities(id, delivered)) return false;
            // delivered holds component lines only; deliveries of article lines are already taken
            // off through the statistics. Example: an article with 10 ordered and 4 delivered
            // directly, plus 3 needed and 1 delivered as component, reserves 6 + 3 - 1 = 8.
            for (const auto& [article, quantity] : delivered) open[article] -= quantity;
            for (const auto& [article, quantity] : open)
                if (!reserve(article, quantity)) return false;
        }
        count(visited);
        return true;
    }

    int statCurrency_ = -1;
    // True only between dbBeginTrans and the commit in documentPart(); failed() aborts on it.
    bool inTransaction_ = false;
    bool loaded_ = false;
    qvx::RecordPtr positions_, documents_, movements_, stats_, quantities_, articleRecord_;
};

}  // namespace ktabf2::reorg

// Returns 1 when the run succeeded and also when the user declines the question, 0 when the
// protocol cannot be opened or a part failed.
LONG ReorgAbf(HWND mainWindow, LONG flags)
{
    using namespace ktabf2;
    using namespace ktabf2::reorg;
    if (DLLMsgBox(Instance(), ktutils::kYesNoBox, mainWindow, s::sReorgFrage) != IDYES) return 1;
    ReorgRun run(mainWindow);
    if (!run.openProtocol("AbfReorg")) {
        DLLMsgBox(Instance(), ktutils::kWarningBox, mainWindow, s::sReorgKeinProtokoll);
        return 0;
    }
    run.write(s::sReorgKopf);
    bool ok = true;
    try {
        // A part whose flag is not set counts as done. The document part runs only after the
        // article part has succeeded or was not chosen.
        ok = (!(flags & kReorgArticles) || run.articlePart()) && (!(flags & kReorgDocuments) || run.documentPart());
    } catch (const qvx::CurrencyError&) {
        // A currency error can leave documentPart() in the middle of its transaction. Treated as a
        // failed step, it leads to failed(), where inTransaction_ is still set and the changes are
        // rolled back.
        ok = false;
    }
    if (!ok) {
        run.failed();
        return 0;
    }
    run.finished();
    return 1;
}
