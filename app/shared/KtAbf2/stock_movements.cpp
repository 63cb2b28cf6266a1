/*
 * Decides whether a position's article keeps stock, works out how much a line counts, and writes
 * or deletes its movement row. StoreDeliveryMovement applies only the sign, so a component line's
 * quantity has to be multiplied beforehand, as ComponentParents does. Kind and sign both follow
 * the document's flags through the shared rules.
 */
#include "KtAbf2/stock_movements.h"

#include "KtAbf2/document_kinds.h"
#include "KtAbf2/queries.h"
#include "KtAbf2/statistics_rules.h"
#include "KtUtils/currencies.h"
#include "db/db.h"
#include "ids/KtrWin.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace k = ids::KtrWin;

namespace ktabf2 {

int StatisticsCurrency(HWND mainWindow)
{
    // The -1 stays when the lookup sets nothing; ConvertAmount takes a negative index as unknown,
    // so amounts then pass through unconverted.
    int index = -1;
    KtGetAbfStatWaehrung(mainWindow, &index);
    return index;
}

void ConvertAmount(Currency& amount, int from, int to)
{
    if (from == to || from < 0 || to < 0) return;
    amount.DoConvert(from, to);
}

bool PositionKeepsStock(tagWUXRECORD* pos, tagWUXRECORD* articles, bool* found)
{
    // These options decide when the article number is empty, no article record is given or the
    // lookup fails.
    LONG options = qvx::LongField(pos, k::ABFPosArtOption);
    const std::string number = qvx::TextField(pos, k::ABFPosArtNr);
    bool loaded = false;
    if (articles && !number.empty()) {
        SetFieldValue(articles, k::ArtNr, number.c_str());
        loaded = dbFind(articles, k::ArtNr) != 0;
        if (loaded) options = qvx::LongField(articles, k::ArtOptionen);
    }
    if (found) *found = loaded;
    return (options & 1) != 0;
}

Currency ComponentParents::quantityOf(tagWUXRECORD* pos)
{
    const LONG document = qvx::LongField(pos, k::ABFPosDocId);
    // A new document id resets the factor to 1, so the lines of one document must arrive together.
    // An article line of 3 followed by component lines of 2 and 4 gives 3, 6 and 12; a manual or
    // text line in between leaves the factor at 3.
    if (document != document_) document_ = document, parent_ = Currency(1);
    const LONG type = qvx::LongField(pos, k::ABFPosType);
    const Currency quantity = qvx::MoneyField(pos, k::ABFPosMenge);
    if (type == pos_type::kNormal || type == pos_type::kAlternativ) parent_ = quantity;
    return type == pos_type::kStueckliste ? quantity * parent_ : quantity;
}

bool StoreDeliveryMovement(tagWUXRECORD* m, tagWUXRECORD* doc, tagWUXRECORD* pos, const Currency& quantity,
                           int statCurrency)
{
    const LONG flags = qvx::LongField(doc, k::ABFDocType);
    const bool reversal = IsReversal(flags);
    LONG decimals = qvx::LongField(pos, k::ABFPosNKS);
    if (decimals < 0 || decimals > 4) decimals = 0;
    ClearRecord(m);
    SetFieldValue(m, k::ArtBewegArtNr, qvx::TextField(pos, k::ABFPosArtNr).c_str());
    qvx::SetLongField(m, k::ArtBewegTyp, MovementKind(flags));
    const tagKDATE date = qvx::FieldValue<tagKDATE>(doc, k::ABFDocDatum);
    SetFieldValue(m, k::ArtBewegDatum, &date);
    SetFieldValue(m, k::ArtBewegPerson, qvx::TextField(doc, k::ABFDocKundenNr).c_str());
    SetFieldValue(m, k::ArtBewegKurzbez, qvx::TextField(doc, k::ABFDocKundeKurzbez).c_str());
    SetFieldValue(m, k::ArtBewegDocNr, qvx::TextField(doc, k::ABFDocErfNr).c_str());
    qvx::SetLongField(m, k::ArtBewegDocId, qvx::LongField(doc, k::ABFDocId));
    qvx::SetLongField(m, k::ArtBewegPosId, qvx::LongField(pos, k::ABFPosId));
    SetFieldValue(m, k::ArtBewegME, qvx::TextField(pos, k::ABFPosEinheit).c_str());
    qvx::SetLongField(m, k::ArtBewegNKS, decimals);
    // A currency error in this block returns false before dbStore, so no half-filled row is
    // written.
    try {
        const Currency q = reversal ? -quantity : quantity;
        qvx::SetMoneyField(m, k::ArtBewegMenge, q);
        SetFieldValue(m, k::ArtBewegMengeStr, q.ToStr(int(decimals), 0).c_str());
        // The discount is added, not subtracted, so it lowers the amount only when its field holds
        // a negative value.
        Currency amount = qvx::MoneyField(pos, k::ABFPosGPreis) + qvx::MoneyField(pos, k::ABFPosRabatt);
        if (reversal) amount = -amount;
        qvx::SetMoneyField(m, k::ArtBewegBetragBeleg, amount);
        // The document-currency amount is stored before this step because the conversion
        // overwrites the variable in place.
        ConvertAmount(amount, int(qvx::LongField(doc, k::ABFDocWaehrungIdx)), statCurrency);
        qvx::SetMoneyField(m, k::ArtBewegBetrag, amount);
    } catch (const qvx::CurrencyError&) {
        return false;
    }
    return dbStore(m, k::ArtBewegArtPosKey) != 0;
}

bool DeleteDeliveryMovement(HWND mainWindow, LONG documentId, LONG positionId)
{
    return dbCommandSQL(mainWindow, sql::kLieferbewegungLoeschen,
                        {qvx::SqlValue(std::int64_t(documentId)), qvx::SqlValue(std::int64_t(positionId))}) != 0;
}

}  // namespace ktabf2
