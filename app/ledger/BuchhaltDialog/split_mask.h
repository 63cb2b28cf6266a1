#pragma once
// The split-posting mask "SplittMask": a modal dialog in which the user
// spreads one side of an expert posting over general-ledger accounts, one
// row per account with amount, tax key and the row's tax, and chooses the
// tax mode (none, inclusive, exclusive). The caller's lines are copied in
// and, after OK, the mask's lines copied back; the two never share.
#include "BuchhaltDialog/split_posting.h"

// Runs the mask for the lines (shown again when there are any) and the
// exchange values. Nonzero after OK with at least two usable lines (rows
// with account and amount): *lines holds them and info->taxMode the mode.
// Cancel answers nonzero with the lines unchanged when the mask was opened
// with lines, else 0. 0 also for empty kinds or when the mask cannot open.
LONG InitSplittMaskDlg(HWND mainWindow, buchhalt::SplitLines* lines, buchhalt::SplitInfo* info);
