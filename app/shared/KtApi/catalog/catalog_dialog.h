#pragma once
// The catalogue editor "Online-Katalogangebot bearbeiten": the catalogues
// a company offers in its web shops, each a tree of categories and
// articles, kept in the company and sent to the shops named by the host's
// online-services ticket.
#include "win/types.h"

// Opens the editor modally over the main window: its end code; 0 when the
// host keeps no online-services ticket (the user is told), a table cannot be
// opened or the dialog cannot be opened.
LONG CatalogUpload(HWND mainWindow);

namespace ktapi {

// The menu command of order processing (a route action): the editor; 1.
LONG CatalogUploadCommand(HWND mainWindow, UINT commandId);

}  // namespace ktapi
