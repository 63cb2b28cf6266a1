#pragma once
// The mail merge's entry points: letters and labels from a selection of the
// company's accounts or articles, and letters to a list of accounts chosen
// elsewhere (mail_merge.h, merge_document.h, merge_labels.h).
#include "utils/list.h"
#include "win/types.h"

// The dialog "Seriendruck": main document, selection, letters or labels.
// 1 after the dialog ran, 0 when it could not be opened.
LONG KtSerBrief(HWND mainWindow);
// The letters to the accounts of the list (entries: zero-terminated account
// numbers), which stays the caller's; no correspondence rows are recorded.
// 1 after the dialog ran, 0 when it could not be opened.
LONG KtSerBriefList(HWND mainWindow, HLIST accounts);
