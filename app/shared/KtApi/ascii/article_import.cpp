/*
 * Turns one line of an article text file into rows of the article, stock, supplier, unit and group
 * tables. ValidateArticleImport comes first and completes the article number in the work record;
 * StoreArticleImport reads it there and writes the tables inside one transaction. A currency line
 * writes no row but changes the ArticleImportState, so it acts on the prices of the lines after
 * it. The table records are buffers shared by the helpers, which is why each helper clears its
 * record before it sets a key and searches.
 */
#include "KtApi/ascii/article_import.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "KtAbf/article_record.h"
#include "KtAbf/quantities.h"
#include "KtApi/ascii/ascii_line.h"
#include "KtMain2/person_accounts.h"
#include "KtUtils/context.h"
#include "db/db.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "utils/currency.h"
#include "wux/field_values.h"
#include "wux/wux.h"

namespace ktapi {

namespace k = ids::KtrWin;

namespace {

constexpr std::size_t kArticleNumber = 20;
constexpr LONG kUnitType = 1, kGroupType = 2;

bool AllDigits(const std::string& text)
{
    // Empty text does not count as digits. The cast is needed because isdigit is undefined for
    // negative char values, such as umlauts.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool PersonExists(tagWUXRECORD* persons, const std::string& number)
{
    ClearRecord(persons);
    SetFieldValue(persons, k::PersKtoNummer, number.c_str());
    return dbKeyFind(persons, k::PersKtoNummer);
}

// The unit or group in *ABFMe, stored when it is not there yet.
bool StoreCode(tagWUXRECORD* units, LONG type, const std::string& name)
{
    // A line without a unit or group counts as success, otherwise it would abort the whole
    // transaction.
    if (name.empty()) return true;
    ClearRecord(units);
    SetFieldValue(units, k::ABFMeType, &type);
    SetFieldValue(units, k::ABFMeBezeichnung, name.c_str());
    return dbKeyFind(units, k::ABFMeKey) || dbStore(units, k::ABFMeKey);
}

// Element i of a money field (0 for a plain one) converted between two
// currency indexes.
void ConvertAmount(tagWUXRECORD* record, WORD field, int i, LONG from, LONG to)
{
    if (from == to) return;
    Currency amount = ktabf::MoneyElement(record, field, i);
    // An amount that cannot be converted stays in the record as it is.
    if (amount.Value() == 0 || !amount.DoConvert(from, to)) return;
    const tagCY value = amount.Cy();
    SetVectorFieldValue(record, field, i, &value);
}

// The currency indexes of the currency line: each value as a whole number.
void TakeFileCurrencies(const tagWUXRECORD* work, ArticleImportState& state)
{
    // Value() counts ten-thousandths, so a field holding 2 has the value 20000 and gives index 2;
    // decimals are cut off.
    for (int i = 0; i < 3; ++i)
        state.priceCurrency[i] = static_cast<LONG>(ktabf::MoneyElement(work, k::ArtVkPreis, i).Value() / 10000);
    state.purchaseCurrency = static_cast<LONG>(qvx::MoneyField(work, k::ArtEkQuer).Value() / 10000);
}

// The article: the stored row, or a new one with its defaults, taking the
// fields of the line; prices converted into the company's currencies.
bool WriteArticle(HWND mainWindow, const ArticleImportTables& t, const ArticleImportState& state,
                  const std::string& number, LONG decimals, bool& isNew)
{
    tagWUXRECORD* article = t.article;
    ClearRecord(article);
    SetFieldValue(article, k::ArtNr, number.c_str());
    isNew = !dbFind(article, k::ArtNr);
    if (isNew) {
        // The failed search leaves the key in the record, so it is cleared again and the defaults
        // start from an empty row.
        ClearRecord(article);
        ArtInitRecord(mainWindow, article);
    }
    CopyRecordFields(article, t.work);
    // Number and decimals are set after the copy, so the arguments hold whatever the copied fields
    // contain.
    SetFieldValue(article, k::ArtNr, number.c_str());
    SetFieldValue(article, k::ArtNKS, &decimals);
    // A search code without an entry in the tree is dropped, so the article does not point to a
    // missing node.
    if (!FieldValueIsNull(article, k::ArtSuchCode)) {
        ClearRecord(t.tree);
        CopyField(t.tree, k::ABFBaumCode, article, k::ArtSuchCode);
        if (!dbKeyFind(t.tree, k::ABFBaumCode)) ClearField(article, k::ArtSuchCode);
    }
    // Without the constants there are no target currencies and the prices are stored unconverted.
    // Each sales price has its own pair: with file indexes 1, 1, 2 and targets 1, 1, 1 only the
    // third is converted.
    tagWUXRECORD* constants = nullptr;
    if (KtGetFKAbf(mainWindow, &constants, FALSE) && constants) {
        for (int i = 0; i < 3; ++i) {
            LONG target = 0;
            GetVectorFieldValue(constants, k::FKAbfCurrencyIdx, i, &target);
            ConvertAmount(article, k::ArtVkPreis, i, state.priceCurrency[i], target);
        }
        ConvertAmount(article, k::ArtEkQuer, 0, state.purchaseCurrency, qvx::LongField(constants, k::FKAbfStatistikIdx));
    }
    return isNew ? dbStore(article, k::ArtNr) : dbUpdate(article, k::ArtNr);
}

// The stock row of the article: the stored one, or a new one, with the
// figures of the line.
bool WriteStock(const ArticleImportTables& t, const std::string& number)
{
    tagWUXRECORD* stock = t.stock;
    ClearRecord(stock);
    SetFieldValue(stock, k::ArtMengeNr, number.c_str());
    const bool found = dbFind(stock, k::ArtMengeNr);
    if (!found) {
        ClearRecord(stock);
        SetFieldValue(stock, k::ArtMengeNr, number.c_str());
    }
    CopyRecordFields(stock, t.work);
    // Runs after the copy so that it works on the line's figures.
    ArtCalcVerfuegbar(stock);
    return found ? dbUpdate(stock, k::ArtMengeNr) : dbStore(stock, k::ArtMengeNr);
}

// The row of the article at its supplier. Its order number is the article
// number when the line gives none or another article of the supplier has
// the one given (a supplier's order numbers are unique).
bool WriteSupplierRow(const ArticleImportTables& t, const std::string& number, const std::string& supplier, LONG decimals)
{
    tagWUXRECORD* row = t.suppliers;
    std::string order = qvx::TextField(t.work, k::ArtLiefBestellNr);
    if (!order.empty()) {
        ClearRecord(row);
        SetFieldValue(row, k::ArtLiefLiefNr, supplier.c_str());
        SetFieldValue(row, k::ArtLiefBestellNr, order.c_str());
        // A hit on this same article is no conflict, so importing a line again keeps its order
        // number. If the supplier already uses "A1" for article 4712, a line for 4711 with "A1" is
        // stored with the order number 4711.
        if (dbFind(row, k::ArtLiefLiefBestNr) && qvx::TextField(row, k::ArtLiefArtNr) != number) order.clear();
    }
    if (order.empty()) order = number;
    // The second search goes by article and supplier and decides between update and store; the
    // record still holds the result of the first one.
    ClearRecord(row);
    SetFieldValue(row, k::ArtLiefArtNr, number.c_str());
    SetFieldValue(row, k::ArtLiefLiefNr, supplier.c_str());
    const bool found = dbFind(row, k::ArtLiefArtLief);
    if (!found) ClearRecord(row);
    CopyRecordFields(row, t.work);
    // The keys and the order number follow the copy, which could otherwise bring back the line's
    // own order number after it was rejected above.
    SetFieldValue(row, k::ArtLiefArtNr, number.c_str());
    SetFieldValue(row, k::ArtLiefLiefNr, supplier.c_str());
    SetFieldValue(row, k::ArtLiefBestellNr, order.c_str());
    // The text shows at most four decimals, the precision of a Currency; a line asking for 6 gets
    // 4.
    const std::string minimum = qvx::MoneyField(row, k::ArtBestellMinimum).ToStr(std::clamp<LONG>(decimals, 0, 4), 0);
    SetFieldValue(row, k::ArtBestellMinStr, minimum.c_str());
    return found ? dbUpdate(row, k::ArtLiefArtLief) : dbStore(row, k::ArtLiefArtLief);
}

}  // namespace

std::string ArticleSupplierNumber(const std::string& typed)
{
    const std::string text(TrimWhite(typed));
    if (text.empty()) return text;
    // A leading character that is no digit is dropped whatever it is, so "10" and "K10" both leave
    // "10".
    const std::string rest = std::isdigit(static_cast<unsigned char>(text[0])) ? text : text.substr(1);
    if (AllDigits(rest) && rest.size() <= 6) return ktmain2::PersonNumber(ktmain2::kKindSupplier, std::atol(rest.c_str()));
    // "KABC" becomes K, three blanks and ABC. A rest longer than six characters is kept whole, so
    // "1234567" gives "K1234567".
    return "K" + std::string(rest.size() < 6 ? 6 - rest.size() : 0, ' ') + rest;
}

std::string ArticleNumberOf(ArticleNumberLayout layout, const std::string& article, const std::string& supplier)
{
    std::string number = layout == ArticleNumberLayout::ArticleSupplier   ? article + "-" + supplier
                         : layout == ArticleNumberLayout::SupplierArticle ? supplier + "-" + article
                                                                          : article;
    // A 16-character article with "-K000010" makes 24 characters, of which the first 20 remain.
    if (number.size() > kArticleNumber) number.resize(kArticleNumber);
    return number;
}

AsciiRefusal ValidateArticleImport(HWND, const ArticleImportTables& t, const ArticleImportState& state)
{
    const std::string number = qvx::TextField(t.article, k::ArtNr);
    if (number.empty()) return {true, 0, "", {}};
    // The currency line has to keep its bare number, because StoreArticleImport recognises it by
    // that text.
    if (state.layout == ArticleNumberLayout::Article || number == kCurrencyLine) return {};
    std::string typed = qvx::TextField(t.work, k::ArtLiefLiefNr);
    if (typed.empty()) typed = state.defaultSupplier;
    const std::string supplier = ArticleSupplierNumber(typed);
    if (supplier.empty() || !PersonExists(t.persons, supplier))
        return {true, ids::KtApi::sAscLieferantFehlt, "", {supplier, number}};
    // The completed number replaces the typed one in both records. Checking the same records twice
    // would append the supplier twice.
    const std::string composed = ArticleNumberOf(state.layout, number, supplier);
    SetFieldValue(t.article, k::ArtNr, composed.c_str());
    SetFieldValue(t.work, k::ArtNr, composed.c_str());
    return {};
}

bool StoreArticleImport(HWND mainWindow, const ArticleImportTables& t, ArticleImportState& state)
{
    if (qvx::TextField(t.work, k::ArtNr) == kCurrencyLine) {
        TakeFileCurrencies(t.work, state);
        return true;
    }
    std::string supplier = qvx::TextField(t.work, k::ArtLiefLiefNr);
    if (supplier.empty()) supplier = state.defaultSupplier;
    // Repeats the supplier choice of ValidateArticleImport, which leaves the work record's
    // supplier as typed. The account number goes back into the work record before the rows copy
    // from it.
    supplier = ArticleSupplierNumber(supplier);
    SetFieldValue(t.work, k::ArtLiefLiefNr, supplier.c_str());
    const std::string number = qvx::TextField(t.work, k::ArtNr);
    const LONG decimals = qvx::LongField(t.work, k::ArtMengeNKS);
    // With the plain article layout an unknown supplier is no refusal: the article is stored
    // without a supplier row.
    const bool supplierExists = !supplier.empty() && PersonExists(t.persons, supplier);

    if (!dbBeginTrans(mainWindow)) return false;
    bool isNew = false;
    // The chain stops at the first write that fails, and the abort below takes back those before
    // it.
    const bool written = WriteArticle(mainWindow, t, state, number, decimals, isNew) && WriteStock(t, number) &&
                         (!supplierExists || WriteSupplierRow(t, number, supplier, decimals)) &&
                         StoreCode(t.units, kUnitType, qvx::TextField(t.work, k::ArtME)) &&
                         StoreCode(t.units, kGroupType, qvx::TextField(t.work, k::ArtGruppe));
    if (!written) {
        dbAbortTrans(mainWindow);
        return false;
    }
    return dbEndTrans(mainWindow);
}

}  // namespace ktapi
