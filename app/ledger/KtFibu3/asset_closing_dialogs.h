#pragma once
// The dialogs around the asset year-end closing: the asset closing dialog
// (refresh the accruals of a year, close it for depreciation or reset its
// closing) and the depreciation list of a year, in which the user may try
// other amounts before the closing (nothing of that is stored).
#include "win/types.h"

// 1 when some asset whose life includes the year has no accrual recorded
// (or the assets cannot be read); *noAssets 1 when no asset's life
// includes the year.
int AnlagenOhneBuchung(HWND mainWindow, LONG year, int* noAssets);
// The asset closing dialog; its end code, 0 when it cannot be opened.
int AnlagenBuchen(HWND mainWindow);
// The depreciation list of the year after the last fully closed one;
// nonzero when the user leaves it with OK.
int EditAfA(HWND mainWindow);
