#pragma once
// The mask language of display formats: "$" codes with optional plain text,
// such as "$SU$FK$L[7]$C[DKS#]$PS$SB" or "$L[6]$F%$W[0;999]$SR". Parsing lays
// the codes over a tagFORMATINFO; the plain text is the caller's caption.
#include "controls/format_info.h"

// Sets the defaults of a fresh slot (also done by the code $R). Real
// currency, the currency indexes and record and the maximum decimals stay.
void ResetFormat(tagFORMATINFO* f);

// Applies the codes of mask on top of the record's current fields. Returns 1,
// or 0 on a syntax error (fields parsed so far stay). literal, when given,
// receives the start of the literal text inside mask, or null when there is
// none; the literal text reaches to the end of mask.
int ParseMask(tagFORMATINFO* f, const char* mask, const char** literal);

// Lays the parsed mask source over target (set-format by handle): display
// and input fields come from source, the target keeps its kind, frame and
// the behaviour bits p, o, s, b, e, t/g of its style word.
void MergeFormat(tagFORMATINFO* target, const tagFORMATINFO* source);

// The frame style (1 to 7) of a frame letter after "$B": u 1, 3 or d 2,
// 1 3, 2 4, s 5, w 6, g 7, in either case; -1 for any other character.
int FrameStyleOfLetter(char letter);

// A period or week bound of $W (in hundredths, PPYY or PPYYYY) as
// year * multiplier + period; two-digit years below 70 are 20xx.
LONG ConvertWeekPeriodBound(LONG bound, LONG multiplier);
