#pragma once
// Labels of the mail merge, printed through the form runtime from the
// merge data file: the forms "Adressetiketten" (persons) and
// "Artikeletiketten" (articles) of the form library, one block per row.
#include "KtMain2/mail_merge.h"
#include "win/types.h"

namespace ktmain2 {

// Prints the labels of the data; the number of labels, -1 when the form
// cannot be opened or the data file read (the user is told).
int PrintMergeLabels(HWND mainWindow, const MergeData& data);

}  // namespace ktmain2
