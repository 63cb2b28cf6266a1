/*
 * Turns "strings" source into stored string blocks and reads such blocks back. CompileStringTables
 * checks each line, files its text under block and slot by id, and gives the finished blocks to
 * WriteStringBlock; ReadStringBlock reverses that for one block. In memory an empty text marks an
 * id without a string, and it is stored as a bare count of 0.
 */
#include "res/stringtable.h"

#include "res/bytes.h"
#include "res/restypes.h"
#include "utils/codepage.h"

namespace qvx {

std::vector<std::uint8_t> WriteStringBlock(const StringBlock& block)
{
    ByteWriter w;
    for (const auto& text : block) {
        std::string raw = utf8ToCp1252(text);
        // Counted after the conversion, since the count is in Windows-1252 bytes: "ü" is two bytes
        // in UTF-8 but counts 1 here.
        w.u16(static_cast<std::uint16_t>(raw.size()));
        w.bytes(raw);
    }
    return w.take();
}

std::optional<StringBlock> ReadStringBlock(std::span<const std::uint8_t> data, std::string* error)
{
    ByteReader r(data);
    StringBlock block;
    // The inner u16() runs first, so the count is consumed before its bytes. The loop tests
    // nothing itself; FinishRead judges the reader after all sixteen entries.
    for (auto& text : block) text = cp1252ToUtf8(r.bytes(r.u16()));
    if (!FinishRead(r, error)) return std::nullopt;
    return block;
}

std::vector<CompiledResource> CompileStringTables(const SourceSet& sources, Diagnostics& diag)
{
    std::map<std::uint16_t, StringBlock> blocks;
    std::map<std::uint16_t, std::string> definedAt;
    for (const Block* b : sources.ofKind("strings")) {
        if (!b->args.empty() || !b->attrs.empty())
            diag.error(*b, "\"strings\" takes no name or attributes");
        for (const Node& line : b->children) {
            auto id = ParseSourceInteger(line.kind);
            if (!id || *id < 0 || *id > 0xFFFF) {
                diag.error(line, "a string line begins with its id (0..65535), not \"" +
                                     line.kind + "\"");
                continue;
            }
            bool onlyName = line.attrs.empty() || (line.attrs.size() == 1 && line.attr("name"));
            if (line.args.size() != 1 || !onlyName || line.isBlock) {
                diag.error(line, "string " + line.kind + " needs exactly one text (and may take name=)");
                continue;
            }
            const std::string& text = line.args[0].text;
            if (text.empty()) {
                diag.error(line, "string " + line.kind + " is empty (an empty string is no string)");
                continue;
            }
            // The UTF-8 length is tested; Windows-1252 text is no longer than its UTF-8 form, so
            // the 16-bit count cannot overflow.
            if (text.size() > 0xFFFF) {
                diag.error(line, "string " + line.kind + " is too long");
                continue;
            }
            auto key = static_cast<std::uint16_t>(*id);
            // One map serves all "strings" blocks, so a repeat in another block is found too. The
            // first definition stays.
            auto [it, fresh] = definedAt.emplace(key, line.where());
            if (!fresh) {
                diag.error(line, "string " + line.kind + " defined twice (also at " + it->second + ")");
                continue;
            }
            // Called only for the faults it reports; the text is kept as UTF-8 and converted on
            // writing.
            ToCp1252(line, text, diag);
            // Id 35 goes to block 35 / 16 + 1 = 3, slot 35 % 16 = 3. The first text of a block
            // creates it with the other slots empty.
            blocks[StringBlockName(key)][key % 16] = text;
        }
    }
    std::vector<CompiledResource> out;
    for (const auto& [name, block] : blocks)
        out.push_back({ResId(kResString), ResId(name), WriteStringBlock(block)});
    return out;
}

}  // namespace qvx
