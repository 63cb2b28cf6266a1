#pragma once
// The supplier rows of an article (*ArtLief) as the article functions and
// purchasing need them; the list of one supplier's rows and the checks of a
// row are KtMain2's.
#include "win/types.h"

struct tagWUXRECORD;

// Deletes every supplier row of the article on the open record: 1 when all
// went (also when there was none), 0 when a delete failed.
LONG DeleteArtLieferanten(tagWUXRECORD* suppliers, const char* article);

// 1 when another row of the record's supplier keeps its order number for
// another article (with sameArticle also: keeps its article under another
// order number), after a notice naming that row; else 0. The record is not
// changed.
LONG ExistArtLiefBestNr(HWND mainWindow, tagWUXRECORD* row, BOOL sameArticle);
// The list of the supplier's articles with their order numbers, for the
// supplier of the record, in the order of the key (0: by order number).
LONG BrowseBestellNr(HWND mainWindow, tagWUXRECORD* row, WORD key, const char* text, LONG unused);
// Converts the purchase prices of the supplier from currency `from` to
// `to`: 1 when done (also when there is nothing to convert), else 0. When
// asking, *answered (when given) is 1, or 0 when the user declined; in one
// transaction, so a failure leaves every price as it was.
LONG ConvertEKEx(HWND mainWindow, HWND parent, const char* supplier, LONG from, LONG to, LONG* answered, BOOL ask);
// ConvertEKEx asking the user.
LONG ConvertEK(HWND mainWindow, HWND parent, const char* supplier, LONG from, LONG to, LONG* answered);
// The suppliers of the article (positioned record) in a grid on the open
// *ArtLief record; view only unless editable. 1 when the grid was stored
// with OK, else 0.
LONG PromptArtLieferanten(HWND mainWindow, tagWUXRECORD* suppliers, tagWUXRECORD* article, LONG editable);
