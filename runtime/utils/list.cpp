/*
 * Stores fixed-size entries back to back in one byte vector and finds an entry by multiplying its
 * index with the entry size. The list functions check handle and index first and report failure by
 * their result, so a null list is harmless to them. The two text conversions at the end work on
 * plain int arrays and share nothing with the lists.
 */
#include "utils/list.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "utils/strings.h"

// The byte count stays a multiple of entrySize, because insert and erase work on whole entries.
// entrySize is never 0, as ListNew refuses it, so count() can divide by it.
struct QvxList {
    UINT entrySize;
    std::vector<unsigned char> bytes;

    int count() const { return static_cast<int>(bytes.size() / entrySize); }
    bool has(int index) const { return index >= 0 && index < count(); }
    unsigned char* at(int index) { return bytes.data() + static_cast<size_t>(index) * entrySize; }
};

HLIST ListNew(UINT entrySize)
{
    return entrySize == 0 ? nullptr : new QvxList{entrySize, {}};
}

void ListFree(HLIST list)
{
    delete list;
}

int ListAppend(HLIST list, const void* entry)
{
    if (!list || !entry) return -1;
    int index = list->count();
    return ListInsert(list, index, entry) ? index : -1;
}

BOOL ListInsert(HLIST list, int index, const void* entry)
{
    if (!list || !entry || index < 0 || index > list->count()) return 0;
    auto src = static_cast<const unsigned char*>(entry);
    // The entry must not lie inside this list's own bytes, since the insertion may move them while
    // they are read.
    list->bytes.insert(list->bytes.begin() + static_cast<long>(index) * list->entrySize, src,
                       src + list->entrySize);
    return 1;
}

BOOL ListGet(HLIST list, int index, void* out)
{
    if (!list || !out || !list->has(index)) return 0;
    std::memcpy(out, list->at(index), list->entrySize);
    return 1;
}

BOOL ListSet(HLIST list, int index, const void* entry)
{
    if (!list || !entry || !list->has(index)) return 0;
    std::memmove(list->at(index), entry, list->entrySize);
    return 1;
}

BOOL ListDelete(HLIST list, int index)
{
    if (!list || !list->has(index)) return 0;
    auto first = list->bytes.begin() + static_cast<long>(index) * list->entrySize;
    list->bytes.erase(first, first + list->entrySize);
    return 1;
}

int ListGetCount(HLIST list)
{
    return list ? list->count() : 0;
}

UINT ListGetEntrySize(HLIST list)
{
    return list ? list->entrySize : 0;
}

// The comparison covers padding too: entries that are structs with gaps match only when the gaps
// hold the same bytes.
int ListSearch(HLIST list, const void* entry)
{
    if (!list || !entry) return -1;
    for (int i = 0; i < list->count(); ++i)
        if (std::memcmp(list->at(i), entry, list->entrySize) == 0) return i;
    return -1;
}

void ListResetContent(HLIST list)
{
    if (list) list->bytes.clear();
}

int StrToIntArray(const char* text, char separator, int* array, int capacity)
{
    if (!text || !array || capacity <= 0) return 0;
    int count = 0;
    const char* p = text;
    while (count < capacity && *p) {
        const char* end = std::strchr(p, separator);
        if (separator == 0 || !end) end = p + std::strlen(p);
        std::string field(qvx::trim(std::string_view(p, static_cast<size_t>(end - p))));
        // An empty field ends the reading, so "60;;65" gives one number.
        if (field.empty()) break;
        char* stop = nullptr;
        errno = 0;
        long v = std::strtol(field.c_str(), &stop, 10);
        // strtol must have used up the whole field, so "12x" is refused. The limits of int are
        // checked separately because long can be wider, and the first character is checked because
        // strtol would skip leading white space.
        if (*stop != 0 || errno == ERANGE || v < INT32_MIN || v > INT32_MAX ||
            !(field[0] == '-' || field[0] == '+' || (field[0] >= '0' && field[0] <= '9')))
            break;
        array[count++] = static_cast<int>(v);
        if (!*end) break;
        p = end + 1;
    }
    return count;
}

BOOL IntArrayToStr(const int* array, int count, char* out, char separator, size_t size)
{
    if (!out || size == 0) return 0;
    out[0] = 0;
    if (count < 0 || (count > 0 && !array)) return 0;
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && separator != 0) text += separator;
        text += std::to_string(array[i]);
    }
    // The terminator needs a byte of its own: "60;65" has five characters and needs a size of 6.
    // On failure out already holds the empty text.
    if (text.size() >= size) return 0;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 1;
}
