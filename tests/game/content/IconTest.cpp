// The application icon the desktop installs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tools/content/Icon.h"

namespace ferngrit::content {
namespace {

TEST(Icon, EverySizeIsTheSamePictureWithClearCorners) {
    const Image big = DrawIcon(256);
    ASSERT_EQ(big.Width(), 256);
    ASSERT_EQ(big.Height(), 256);
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const Image icon = DrawIcon(size);
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        // Sampled at the centre of each of its pixels, the largest icon gives the same colours.
        int differ = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (!(icon.At(x, y) ==
                      big.At((2 * x + 1) * 256 / (2 * size), (2 * y + 1) * 256 / (2 * size))))
                    ++differ;
        EXPECT_EQ(differ, 0);
        // A rounded shape: the corners show the desktop behind it, the middle is solid.
        EXPECT_EQ(icon.At(0, 0).a, 0);
        EXPECT_EQ(icon.At(size - 1, size - 1).a, 0);
        EXPECT_EQ(icon.At(size / 2, size / 2).a, 255);
    }
    EXPECT_TRUE(DrawIcon(50).Empty()) << "a size off the drawing grid is refused";
}

TEST(Icon, TheCommittedIconsAreTheGeneratorsOutput) {
    // The package installs packaging/icons as committed (a cross build cannot run the generator it built):
    // a change to the drawing must come with new files (cmake --build build/debug --target icons).
    for (int size : kIconSizes) {
        const std::string file =
            std::string(FERNGRIT_ASSET_DIR) + "/../packaging/icons/ferngrit-" + std::to_string(size) + ".png";
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(DrawIcon(size).EncodePng() == committed) << file << " is not what the generator draws";
    }
}

}  // namespace
}  // namespace ferngrit::content
