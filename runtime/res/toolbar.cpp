/*
 * Converts toolbars between three forms: the parsed source block, the Toolbar in memory and the
 * resource bytes. CompileToolbar builds a Toolbar from the source lines, reports faults to the
 * diagnostics and hands it to WriteToolbar; ReadToolbar goes the other way from bytes to Toolbar.
 * Writer and reader must agree field by field, in order and width. Texts are UTF-8 in memory and
 * Windows-1252 in the bytes.
 */
#include "res/toolbar.h"

#include "res/bytes.h"
#include "utils/codepage.h"

namespace qvx {

std::vector<std::uint8_t> WriteToolbar(const Toolbar& t)
{
    ByteWriter w;
    w.u16(static_cast<std::uint16_t>(t.items.size()));
    for (const auto& it : t.items) {
        w.u16(it.kind);
        // A separator is only kind and variant, four bytes; writing the other fields too would
        // shift the items after it for the reader.
        if (it.isSeparator()) {
            w.u16(it.variant);
            continue;
        }
        w.u16(it.width);
        w.u16(it.id);
        w.u16(it.placement);
        w.u32(it.helpContext);
        w.u16(it.flags);
        w.cstr(utf8ToCp1252(it.text));
    }
    return w.take();
}

std::optional<Toolbar> ReadToolbar(std::span<const std::uint8_t> data, std::string* error)
{
    ByteReader r(data);
    Toolbar t;
    // Tested against the remaining bytes before the loop: a count of 3 with 8 bytes left fails,
    // since 8 / 4 is 2. A count of 0 is accepted.
    std::uint16_t count = r.u16();
    // Each item takes at least 4 bytes.
    if (r.ok() && r.remaining() / 4 < count)
        r.fail("item count " + std::to_string(count) + " runs past the end");
    for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
        ToolbarItem it;
        std::size_t start = r.pos();
        it.kind = r.u16();
        if (it.isSeparator()) {
            it.variant = r.u16();
            std::uint16_t next = 0;
            // The wrap mark is worked out, not stored. This separator ends at start + 4, where the
            // next item's kind stands, so start + 6 is that item's second word: the variant of a
            // separator, the width of another item. With no such word the mark stays false.
            it.wrap = r.peekU16(start + 6, next) && next == 3;
        } else {
            it.width = r.u16();
            it.id = r.u16();
            it.placement = r.u16();
            it.helpContext = r.u32();
            it.flags = r.u16();
            it.text = cp1252ToUtf8(r.cstr());
        }
        // An item cut off in the middle is not kept.
        if (r.ok()) t.items.push_back(std::move(it));
    }
    if (!FinishRead(r, error)) return std::nullopt;
    return t;
}

namespace {

struct ToolbarKindName {
    const char* name;
    ToolbarItemKind kind;
};
constexpr ToolbarKindName kKinds[] = {
    {"separator", ToolbarItemKind::Separator}, {"button", ToolbarItemKind::Button},
    {"check", ToolbarItemKind::CheckButton},   {"radio", ToolbarItemKind::RadioButton},
    {"edit", ToolbarItemKind::Edit},           {"label", ToolbarItemKind::Label},
    {"combo", ToolbarItemKind::Combo},         {"list", ToolbarItemKind::List},
};

bool isButton(ToolbarItemKind k)
{
    return k == ToolbarItemKind::Button || k == ToolbarItemKind::CheckButton ||
           k == ToolbarItemKind::RadioButton;
}

}  // namespace

// Goes on after a fault so that one run reports as many as it can. Bytes are returned even then,
// so the caller must consult diag before using them.
std::vector<std::uint8_t> CompileToolbar(const Block& b, Diagnostics& diag)
{
    Toolbar t;
    for (const Node& n : b.children) {
        const ToolbarKindName* kind = nullptr;
        for (const auto& k : kKinds)
            if (n.kind == k.name) kind = &k;
        if (!kind) {
            diag.error(n, "unknown toolbar item \"" + n.kind + "\"");
            continue;
        }
        ToolbarItem it;
        it.kind = static_cast<std::uint16_t>(kind->kind);
        if (it.isSeparator()) {
            if (n.args.size() > 1 || !n.attrs.empty()) diag.error(n, "a separator holds only its variant");
            if (!n.args.empty()) it.variant = static_cast<std::uint16_t>(ArgInt(n, 0, 0, 0xFFFF, diag));
            t.items.push_back(it);
            continue;
        }
        // Positional: id and text; the bare word "right" may stand anywhere.
        std::vector<const SourceValue*> values;
        for (const auto& a : n.args)
            if (a.quoted || a.text != "right") values.push_back(&a);
        // "right" was dropped from values, so a difference in size means it was there. For button
        // 2 right "Text" there are three arguments and two values. A quoted "right" remains a
        // text.
        bool right = values.size() != n.args.size();
        if (right && !isButton(kind->kind)) diag.error(n, "only buttons stand in the right-hand group");
        if (values.empty() || values.size() > 2) {
            diag.error(n, "a toolbar item holds its id, a text, \"right\" and attributes");
            continue;
        }
        // A quoted number is refused as an id, as in ArgInt.
        auto id = values[0]->quoted ? std::nullopt : ParseSourceInteger(values[0]->text);
        if (!id || *id < 0 || *id > 0xFFFF) diag.error(n, "bad toolbar item id \"" + values[0]->text + "\"");
        else it.id = static_cast<std::uint16_t>(*id);
        if (values.size() == 2) {
            it.text = values[1]->text;
            // Called for its diagnostics; it.text stays UTF-8 because WriteToolbar converts it.
            ToCp1252(n, it.text, diag);
        }
        it.width = static_cast<std::uint16_t>(AttrInt(n, "width", 0, 0, 0xFFFF, diag));
        // "right" only supplies the default, so an explicit placement= wins over it.
        it.placement = static_cast<std::uint16_t>(
            AttrInt(n, "placement", right ? kToolbarRightGroup : 0, 0, 0xFFFF, diag));
        it.helpContext = static_cast<std::uint32_t>(AttrInt(n, "help", 0, 0, 0xFFFFFFFFLL, diag));
        it.flags = static_cast<std::uint16_t>(AttrInt(n, "flags", 0, 0, 0xFFFF, diag));
        // Must name the same keys as the AttrInt calls above; a new attribute has to be added in
        // both places.
        for (const auto& a : n.attrs)
            if (a.key != "width" && a.key != "placement" && a.key != "help" && a.key != "flags")
                diag.error(n, "unknown toolbar item attribute \"" + a.key + "\"");
        t.items.push_back(std::move(it));
    }
    // The count is stored in 16 bits, so 65536 items would be written as 0.
    if (t.items.size() > 0xFFFF) diag.error(b, "too many items");
    return WriteToolbar(t);
}

}  // namespace qvx
