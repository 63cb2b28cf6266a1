/*
 * Turns one catalogue tree into an upload that the web shop has confirmed, and tells the user in
 * message boxes how it went. UploadCatalog builds the document, holds its article count against
 * ShopCapacity before the network is used, sends it and then sorts the answer: not sent, refused,
 * another code, confirmed. The document also carries two picture lists: the pictures too big are
 * reported at once, while those sent wait until the confirmation, when markPictures writes their
 * marks.
 */
#include "KtApi/catalog/catalog_upload.h"

#include <climits>
#include <cstdlib>

#include "KtApi/catalog/catalog_document.h"
#include "KtApi/module_instance.h"
#include "KtUtils/module_instance.h"
#include "KtUtils/online_services.h"
#include "db/db.h"
#include "db/transaction_level.h"
#include "ids/KtApi.h"
#include "ids/KtrWin.h"
#include "utils/msgbox.h"
#include "utils/progress.h"
#include "utils/strings.h"
#include "wux/field_values.h"
#include "wux/record_ptr.h"

namespace ktapi::catalog {

namespace a = ids::KtApi;
namespace k = ids::KtrWin;

namespace {

constexpr int kShopConfirmed = 0;
constexpr int kShopRefused = 2;

// The picture marks of the articles whose pictures the shop took; false
// (nothing kept) when one cannot be written: they go again next time.
bool markPictures(HWND mainWindow, const std::vector<std::string>& articles)
{
    if (articles.empty()) return true;
    qvx::RecordPtr article(dbCreateOpenRecord(mainWindow, nullptr, "*sArtikel", ktutils::kOpenReadWrite));
    // All marks share one transaction level, and the first article that cannot be found or updated
    // ends the loop with false.
    return article && qvx::InTransactionLevel(mainWindow, [&] {
        for (const std::string& number : articles) {
            ClearRecord(article.get());
            SetFieldValue(article.get(), k::ArtNr, number.c_str());
            if (!dbFind(article.get(), k::ArtNr)) return false;
            qvx::SetLongField(article.get(), k::ArtPicUploaded, 1);
            if (!dbUpdate(article.get(), k::ArtNr)) return false;
        }
        return true;
    });
}

void tellRefusal(HWND owner, const std::string& text)
{
    // Two refusal texts have messages of their own, matched without regard to case; any other text
    // is shown to the user as the shop sent it.
    if (qvx::compareNoCase(text, "invalidNumberOfProducts") == 0)
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sKatZuVieleArtikel);
    else if (qvx::compareNoCase(text, "invalidCatalogData") == 0)
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sKatDTDFehler);
    else
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sKatNichtUebertragen, text.c_str());
}

// Bound to a scope, so each early return in UploadCatalog also restores the pointer.
struct WaitCursor {
    WaitCursor() { MouseWait(); }
    ~WaitCursor() { MouseNormal(); }
};

}  // namespace

long ShopCapacity(const std::string& capacityText)
{
    if (capacityText == ktutils::kUnlimitedItems) return LONG_MAX;
    // Text that does not begin with a number gives 0, so a catalogue with even one article is then
    // over capacity.
    return std::strtol(capacityText.c_str(), nullptr, 10);
}

bool UploadCatalog(HWND mainWindow, HWND owner, ktutils::OnlineServices& services, int shop, const std::string& capacityText,
                   const CatalogTree& tree, const CatalogEntry& entry, bool allPictures)
{
    const long capacity = ShopCapacity(capacityText);
    CatalogDocument doc;
    ktutils::ShopAnswer answer;
    bool sent = false;
    {
        WaitCursor wait;
        doc = BuildCatalogDocument(mainWindow, tree, entry, allPictures);
        // A picture that is too big is only reported; the upload goes on.
        for (const std::string& number : doc.picturesTooBig)
            DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sKatBildZuGross, number.c_str());
        if (!doc.made) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sKatNichtErzeugt);
            return false;
        }
        if (doc.articles > capacity) {
            // The cast cannot cut off LONG_MAX, because this branch needs more articles than the
            // capacity: 120 articles against 100 get here, an unlimited shop does not.
            DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sKatKapazitaet, doc.articles, static_cast<int>(capacity));
            return false;
        }
        if (doc.articles == 0) {
            DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sKatLeer);
            return false;
        }
        sent = services.sendCatalog(doc.text, shop, answer);
    }
    if (!sent) {
        DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sKatNichtErzeugt);
        return false;
    }
    if (answer.code == kShopRefused) {
        tellRefusal(owner, answer.text);
        return false;
    }
    // Other states were told by the services' own messages.
    if (answer.code != kShopConfirmed) return false;
    markPictures(mainWindow, doc.picturesSent);
    DLLMsgBox(Instance(), ktutils::kInfoBox, owner, a::sKatUebertragen);
    return true;
}

}  // namespace ktapi::catalog
