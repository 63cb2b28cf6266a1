#pragma once
// Reads a DataMatrix symbol back from a grey image (one byte a pixel, 0
// black) with libdmtx: the tests' independent check of a drawn imprint.
#include <dmtx.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace qvx::stamp::testing {

// The symbol's data, or nothing when no symbol is found.
inline std::vector<std::uint8_t> DecodeDataMatrix(std::vector<unsigned char>& grey, int width, int height)
{
    std::unique_ptr<DmtxImage, void (*)(DmtxImage*)> image(dmtxImageCreate(grey.data(), width, height, DmtxPack8bppK),
                                                          [](DmtxImage* i) { dmtxImageDestroy(&i); });
    std::unique_ptr<DmtxDecode, void (*)(DmtxDecode*)> dec(dmtxDecodeCreate(image.get(), 1),
                                                          [](DmtxDecode* d) { dmtxDecodeDestroy(&d); });
    DmtxRegion* reg = dmtxRegionFindNext(dec.get(), nullptr);
    if (!reg) return {};
    DmtxMessage* msg = dmtxDecodeMatrixRegion(dec.get(), reg, DmtxUndefined);
    std::vector<std::uint8_t> out;
    if (msg) out.assign(msg->output, msg->output + msg->outputIdx);
    dmtxMessageDestroy(&msg);
    dmtxRegionDestroy(&reg);
    return out;
}

}  // namespace qvx::stamp::testing
