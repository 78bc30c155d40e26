#include "platform/render/WindowFit.h"

#include <gtest/gtest.h>

namespace pm::platform {
namespace {

TEST(WindowFit, ShrinksToTheUsableAreaKeepingTheShape) {
    struct Case {
        glm::ivec2 size, bounds, fitted;
    };
    for (const Case& c : {
             Case{{540, 960}, {1920, 1080}, {540, 960}},     // fits: unchanged
             Case{{540, 960}, {540, 960}, {540, 960}},       // exactly
             Case{{1080, 1920}, {1920, 1050}, {590, 1050}},  // too tall
             Case{{4000, 1000}, {1000, 1000}, {1000, 250}},  // too wide
             Case{{3000, 3000}, {800, 600}, {600, 600}},     // both
             Case{{100000, 1}, {640, 480}, {640, 1}},        // never below a pixel
             Case{{800, 600}, {0, 0}, {800, 600}},           // nothing known: as asked
         }) {
        EXPECT_EQ(fitWindowSize(c.size, c.bounds), c.fitted)
            << c.size.x << "x" << c.size.y << " in " << c.bounds.x << "x" << c.bounds.y;
    }
}

}  // namespace
}  // namespace pm::platform
