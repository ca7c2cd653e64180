// Before Xlib, whose X.h makes None a macro.
#include <gtest/gtest.h>

#include "backends/x11/Snapshot.h"

namespace wipora::x11 {
namespace {

struct ResourcesCase {
    const char* resources;
    bool allowed;
};

class DesktopImages : public ::testing::TestWithParam<ResourcesCase> {};

// Only the user's own "yes" lets a hosted run show the host's screenshot of the desktop.
TEST_P(DesktopImages, AreAllowedOnlyWhereTheUserSaysSo) { EXPECT_EQ(DesktopImagesAllowedIn(GetParam().resources), GetParam().allowed); }

INSTANTIATE_TEST_SUITE_P(
    Resources, DesktopImages,
    ::testing::Values(ResourcesCase{"", false}, ResourcesCase{"mode: one\nprograms: wipora --root\n", false},
                      ResourcesCase{"grabDesktopImages: True\n", true}, ResourcesCase{"grabDesktopImages:\tTrue\r\n", true},
                      ResourcesCase{"  grabDesktopImages :  on", true}, ResourcesCase{"grabDesktopImages: yes\n", true},
                      ResourcesCase{"grabDesktopImages: False\n", false},
                      ResourcesCase{"grabDesktopImages: True\ngrabDesktopImages: False\n", false},
                      ResourcesCase{"grabDesktopImagesX: True\n", false}, ResourcesCase{"chooseRandomImages: True\n", false}));

} // namespace
} // namespace wipora::x11
