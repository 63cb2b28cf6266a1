#pragma once
// The rules of importing articles from a delimited text file: the article
// number with its supplier, the currency line "!!!!" that names the
// currencies of the following lines' prices, and the writing of an article
// with its stock row, its supplier row, its unit and its group.
#include <array>
#include <string>

#include "KtApi/ascii/refusal.h"
#include "win/types.h"

struct tagWUXRECORD;

namespace ktapi {

// How the stored article number is made.
enum class ArticleNumberLayout : int { Article = 0, ArticleSupplier = 1, SupplierArticle = 2 };

// The article number of the currency line.
inline constexpr const char* kCurrencyLine = "!!!!";

// A supplier number as typed ("10", "K10", "K000010") as an account number:
// digits become K and six digits; other text keeps its characters after the
// first, right-aligned in six places after K.
std::string ArticleSupplierNumber(const std::string& typed);
// The stored number of the layout, at most 20 characters.
std::string ArticleNumberOf(ArticleNumberLayout layout, const std::string& article, const std::string& supplier);

// What a run keeps from line to line.
struct ArticleImportState {
    ArticleNumberLayout layout = ArticleNumberLayout::Article;
    std::string defaultSupplier;  // at most 8 characters
    std::array<LONG, 3> priceCurrency{};  // of the three flat sales prices in the file
    LONG purchaseCurrency = 0;            // of ArtEkQuer in the file
};

// The tables an article import writes (open read-write; persons read-only)
// and the work record of the line.
struct ArticleImportTables {
    tagWUXRECORD* work = nullptr;     // the line (record definition 6007)
    tagWUXRECORD* article = nullptr;  // *sArtikel
    tagWUXRECORD* stock = nullptr;    // *ArtMenge
    tagWUXRECORD* suppliers = nullptr;  // *ArtLief
    tagWUXRECORD* tree = nullptr;     // *ABFBaum
    tagWUXRECORD* units = nullptr;    // *ABFMe
    tagWUXRECORD* persons = nullptr;  // *sPersKto
};

// Checks the line: refused without a number, and with a supplier layout
// when the supplier is not a stored one (the line names supplier and
// article). With a supplier layout the number is completed in article and
// work record.
AsciiRefusal ValidateArticleImport(HWND mainWindow, const ArticleImportTables& tables,
                                     const ArticleImportState& state);

// Writes the line: a currency line sets the file's currencies and stores
// nothing; otherwise the article, its stock, its supplier row, unit and
// group, in one transaction (false leaves every table as it was).
bool StoreArticleImport(HWND mainWindow, const ArticleImportTables& tables, ArticleImportState& state);

}  // namespace ktapi
