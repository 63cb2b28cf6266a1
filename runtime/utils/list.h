#pragma once
// Run-time lists of fixed-size entries (numbers, periods, money amounts,
// account numbers of a fixed width): every entry is copied into and out of
// the list byte for byte. Lists are released by the code that created them.
// Number lists as text: StrToIntArray and IntArrayToStr.
#include <cstddef>

#include "win/types.h"

struct QvxList;
using HLIST = QvxList*;

// A new empty list of entries of entrySize bytes; null for size 0.
HLIST ListNew(UINT entrySize);
void ListFree(HLIST list);
// Appends a copy of the entry; its index, or -1 without list or entry.
int ListAppend(HLIST list, const void* entry);
// Inserts a copy before position index (index = count appends); 1 or 0.
BOOL ListInsert(HLIST list, int index, const void* entry);
// Copies entry `index` into out; 0 for an index outside the list.
BOOL ListGet(HLIST list, int index, void* out);
// Overwrites entry `index`; 0 for an index outside the list.
BOOL ListSet(HLIST list, int index, const void* entry);
// Removes entry `index`; later entries move up by one.
BOOL ListDelete(HLIST list, int index);
int ListGetCount(HLIST list);
UINT ListGetEntrySize(HLIST list);
// Index of the first entry whose bytes equal the given entry, or -1.
int ListSearch(HLIST list, const void* entry);
// Removes all entries.
void ListResetContent(HLIST list);

// Reads whole numbers separated by the separator character ("60;65;-1")
// into the array, at most capacity of them; blanks around a number are
// allowed. Returns how many were read: reading stops before the first field
// that is no number in the range of int (0 when there is none).
int StrToIntArray(const char* text, char separator, int* array, int capacity);
// Writes count numbers joined by the separator; 0 and the empty text when
// they do not fit into size bytes.
BOOL IntArrayToStr(const int* array, int count, char* out, char separator, size_t size);
template <size_t N>
BOOL IntArrayToStr(const int* array, int count, char (&out)[N], char separator)
{
    return IntArrayToStr(array, count, out, separator, N);
}
