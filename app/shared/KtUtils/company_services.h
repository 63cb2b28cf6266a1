#pragma once
// Services around the company constants (*sFKonst) of the open company that
// the payment, dunning, order-processing and ledger modules call: house
// bank, payment purposes and kind for payments and for dunning, the one-time
// takeover of those values from the order-processing constants, country and
// currency lists for dialogs, the EU VAT code of a country and the dialog
// that changes the document date of new postings.
//
// Every call takes the main window first and reads the constants through the
// participant context without lock. Accessors answer 0 (an empty text) when
// the constants cannot be read.
#include "win/types.h"

// Payment kinds of FKonstZVKZahlArt and FKonstMahnZVKZahlArt.
enum : LONG { kZahlArtKeine = 0, kZahlArtUeberweisung = 1, kZahlArtVesr16 = 2, kZahlArtVesr27 = 3 };

LONG KtGetHausbankNr(HWND mainWindow);
LONG KtGetHausbankNrMahn(HWND mainWindow);
LONG KtGetZArt(HWND mainWindow);
LONG KtGetZArtMahn(HWND mainWindow);

// Copy the purpose line into text (at most capacity - 1 bytes, cut at a
// character boundary, always terminated): 0 for a null text or no capacity,
// else 1 (an empty text when the constants cannot be read).
BOOL KtGetVerwendungszweck1(HWND mainWindow, char* text, int capacity);
BOOL KtGetVerwendungszweck2(HWND mainWindow, char* text, int capacity);
BOOL KtGetVerwendungszweck1Mahn(HWND mainWindow, char* text, int capacity);
BOOL KtGetVerwendungszweck2Mahn(HWND mainWindow, char* text, int capacity);

// Takes house bank, purpose lines and payment kind over from the
// order-processing constants while the company's data version is below 1,
// then stores the company constants (unchanged from version 1 on): 1, or 0
// when either constants record cannot be had.
BOOL CopyABFKonst(HWND mainWindow);

// Adds every country of sLand in the order of its name to the list item
// (data: the country code); 0.
int FillComboLand(HWND mainWindow, HWND dialog, WORD item);
// The EU VAT code of the country into text (4 bytes); nonzero when the
// country was found, else the text stays untouched.
BOOL GetEGUStKz(HWND mainWindow, LONG country, char* text);

// The currency choice of a fiscal year in a drop-down list (data 0 the
// national currency, 1 the euro), its default selected and the list disabled
// where the year can only book in one currency; 1.
BOOL MyFillComboWaehrung(HWND dialog, WORD item, LONG country, LONG year, BOOL preferNational);
// Fixes the choice to the euro where the ledger already books in euro
// around the year; 1.
BOOL HandleEuroJahr(HWND mainWindow, HWND dialog, WORD item, LONG country, LONG year);

// The document-date dialog: the end code, 0 when cancelled or when the
// dialog cannot open.
int KtChangeBuchDate(HWND mainWindow);
