/*
 * Keeps named texts for each job in one process-wide store and copies them out to callers. A name
 * leads from the form handle to its set and from there to the entry; SetAttribute creates both
 * when missing, and the readers create nothing. The process-wide help file name lies outside the
 * sets, under form handle 0. GetBlockTypeFromID does not use the store and searches the form's
 * loaded blocks.
 */
#include "forms/attributes.h"

#include <cstring>
#include <list>
#include <optional>

#include "utils/strings.h"

namespace qvx::forms {
namespace {

struct Entry {
    std::string name;
    // No value means that the name was set with a null pointer. GetAttribute still succeeds for
    // such an entry with an empty text, while GetAttributeLength reports 0.
    std::optional<std::string> value;
};

struct AttributeSet {
    HFORM form = nullptr;
    // A list, so pointers from findSet and findEntry stay valid when other elements are added or
    // removed.
    std::list<Entry> entries;
};

struct Store {
    std::string helpFile;
    std::list<AttributeSet> sets;
};

// Jobs of a process are driven from one thread; the store is not locked.
Store& store()
{
    static Store s;
    return s;
}

constexpr char kHelpFile[] = "Help:FileName";

bool sameName(const std::string& a, const char* b) { return compareNoCase(a, b) == 0; }

AttributeSet* findSet(HFORM form)
{
    for (AttributeSet& s : store().sets)
        if (s.form == form) return &s;
    return nullptr;
}

Entry* findEntry(AttributeSet* set, const char* name)
{
    if (!set) return nullptr;
    for (Entry& e : set->entries)
        if (sameName(e.name, name)) return &e;
    return nullptr;
}

}  // namespace

int GetAttributeLength(HFORM form, const char* name, int* length)
{
    if (!name) return 0;
    Entry* e = findEntry(findSet(form), name);
    // Missing, null and empty values are treated alike, and length is then left untouched.
    if (!e || !e->value || e->value->empty()) return 0;
    if (length) *length = static_cast<int>(e->value->size());
    return 1;
}

void RemoveAttributes(HFORM form)
{
    store().sets.remove_if([form](const AttributeSet& s) { return s.form == form; });
}

std::string AttributeValue(HFORM form, const char* name)
{
    Entry* e = name ? findEntry(findSet(form), name) : nullptr;
    return e && e->value ? *e->value : std::string();
}

}  // namespace qvx::forms

using namespace qvx::forms;

int SetAttribute(HFORM form, const char* name, const char* value)
{
    if (!name) return 0;
    if (!form) {
        // Without a job just the help file name can be set; a null value empties it.
        if (!sameName(kHelpFile, name)) return 0;
        store().helpFile = value ? value : "";
        return -1;
    }
    AttributeSet* set = findSet(form);
    if (!set) {
        store().sets.push_back(AttributeSet{form, {}});
        set = &store().sets.back();
    }
    Entry* e = findEntry(set, name);
    if (!e) {
        set->entries.push_back(Entry{name, std::nullopt});
        e = &set->entries.back();
    }
    // A null value does not remove the entry; it stays with its name.
    e->value = value ? std::optional<std::string>(value) : std::nullopt;
    return -1;
}

int GetAttribute(HFORM form, const char* name, char* buffer, int size)
{
    // Cleared before the checks, so a failed call leaves an empty string.
    if (buffer) buffer[0] = 0;
    if (!name) return 0;
    if (!form) {
        const std::string& help = store().helpFile;
        // Here size includes the closing zero: a 10-byte path needs 11. For a job's value below,
        // 10 is enough and 11 bytes are written.
        if (!sameName(kHelpFile, name) || !buffer || static_cast<int>(help.size()) >= size) return 0;
        std::memcpy(buffer, help.c_str(), help.size() + 1);
        return -1;
    }
    Entry* e = findEntry(findSet(form), name);
    if (!e || !buffer) return 0;
    int length = e->value ? static_cast<int>(e->value->size()) : 0;
    if (length > size) return 0;
    if (length > 0) std::memcpy(buffer, e->value->c_str(), static_cast<std::size_t>(length) + 1);
    return -1;
}

int GetBlockTypeFromID(HFORM form, int id, int* type)
{
    if (!form || !type) return 0;
    for (int i = 0; i < kMaxBlocks; ++i) {
        const std::uint8_t* block = form->Blocks[i];
        // Empty slots are skipped and do not end the search; type is written just on a match.
        if (block && BlockId(block) == id) {
            *type = BlockType(block);
            return -1;
        }
    }
    return 0;
}
