/*
 * Checks the postage symbol on the path that ends in pixels: a fake service sells one fixed code,
 * the Stamp draws it through the Qt painter into an image, and a Data Matrix decoder reads the
 * grey pixels back. The service address and the provider factory have to be set before the Stamp
 * is used and are reset at the end, because both are global.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "FrankierCom/stamp.h"
#include "StampPaint/tests/dmtx_decode.h"
#include "forms/recording.h"
#include "qtui/form_painter_qt.h"
#include "testing/qt_app.h"
#include "testing/test_dir.h"
#include "utils/registry.h"
#include "utils/settingsfile.h"
#include "utils/values.h"

namespace qvx::frankiercom {
namespace {

// First digits repeat after 16 bytes and second digits after 7, so a pair comes back only after
// 112 bytes: the 57 bytes (0F, 1E, 2D ...) all differ, and a swapped or shifted byte shows in the
// comparison.
std::string boughtCode()
{
    std::string code;
    for (int i = 0; i < stamp::kCodeBytes; ++i) code += {"0123456789ABCDEF"[i % 16], "FEDCBA9876543210"[i % 7]};
    return code;
}

struct OneCodeService : FrankingProvider {
    bool ready() override { return true; }
    bool assign(const StampAssignment&) override { return true; }
    std::optional<std::string> requestCode(int, float, double, const std::string&, const std::string&, bool) override
    {
        return boughtCode();
    }
};

// The imprint's page area drawn by the Qt painter, as grey pixels.
std::vector<unsigned char> drawnOnQt(Stamp& stamp, int width, int height)
{
    forms::RecordingPainter job;  // 300 dpi
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block, so it has finished with the image before the pixels
        // are converted.
        QPainter painter(&image);
        QtFormPainter qt(painter, job, true);
        qt.beginPage(0);
        EXPECT_TRUE(stamp.draw(qt, 40, 40, width - 40, height - 40));
        qt.endPage();
    }
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    std::vector<unsigned char> pixels;
    // Scan lines may be padded at their end, so just the first width bytes of each are taken.
    for (int y = 0; y < height; ++y) pixels.insert(pixels.end(), grey.constScanLine(y), grey.constScanLine(y) + width);
    return pixels;
}

}  // namespace

// What preview, printer and PDF show: the imprint drawn by the Qt painter
// at 300 dpi carries a symbol that reads back as the bought code; the
// specimen carries none.
TEST(StampOnQt, SymbolOfTheBoughtCodeReadsBack)
{
    SetSettingsPath((qvx::testing::TestDir("frankiercom-qt") / "settings.ini").string());
    RegistrySetValue(nullptr, kSettingsKey, kServiceAddressValue, "https://frankierdienst.invalid/api", QVT_TEXT, 1);
    SetFrankingProviderFactory([](const std::string&) { return std::make_unique<OneCodeService>(); });
    Stamp stamp;
    stamp.setRecipient(forms::RecipientField::Name1, "Müller GmbH");
    stamp.setRecipient(forms::RecipientField::Street, "Hauptstraße 1");
    stamp.setRecipient(forms::RecipientField::Zip, "50667");
    stamp.setRecipient(forms::RecipientField::City, "Köln");
    ASSERT_TRUE(stamp.generate(1, 0.95f, 46373, false));
    ASSERT_FALSE(stamp.failed());

    // The symbol (16 mm, 189 pixels) in the corner of a 300-pixel square.
    const int size = 300;
    // The code is already bought here, but a new Stamp starts in template mode, so the specimen
    // comes out.
    std::vector<unsigned char> specimen = drawnOnQt(stamp, size, size);
    EXPECT_TRUE(stamp::testing::DecodeDataMatrix(specimen, size, size).empty());

    stamp.setTemplateRun(false);
    std::vector<unsigned char> imprint = drawnOnQt(stamp, size, size);
    const std::vector<std::uint8_t> read = stamp::testing::DecodeDataMatrix(imprint, size, size);
    stamp::BSMatrixCodeHelper bought(boughtCode(), stamp::BSMatrixCodeHelper::HexText);
    EXPECT_EQ(read, std::vector<std::uint8_t>(bought.BinaryMatrixCode().begin(), bought.BinaryMatrixCode().end()));

    SetFrankingProviderFactory(nullptr);
    SetSettingsPath(std::string());
}

}  // namespace qvx::frankiercom
