// Where the study window opens: beside the main window where the screen has
// room, else where it covers the least of the main window's graph.
#include <gtest/gtest.h>

#include "WindowPlacement.h"

namespace {

struct PlacementCase {
    const char* name;
    QRect screen;
    QRect mainFrame;
    QSize size;
    QPoint expected;
};

class WindowPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, CoversTheLeastOfTheGraph) {
    const PlacementCase c = GetParam();
    // The graph fills the main window below its panel of fields.
    const QRect graph = c.mainFrame.adjusted(4, 100, -4, -4);
    const QPoint corner = Study::PlaceBeside(c.mainFrame, graph, c.size, c.screen);
    EXPECT_EQ(corner, c.expected);
    EXPECT_TRUE(c.screen.contains(QRect(corner, c.size.boundedTo(c.screen.size()))));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacement,
    testing::Values(
        // Room on the right: beside the main window, at its top.
        PlacementCase{"RoomOnTheRight", QRect(0, 0, 2560, 1440), QRect(0, 0, 690, 560),
                      QSize(1056, 988), QPoint(698, 0)},
        // Main window on the right of a wide screen: left of it.
        PlacementCase{"RoomOnTheLeft", QRect(0, 0, 2560, 1440), QRect(1800, 100, 690, 560),
                      QSize(1056, 988), QPoint(736, 100)},
        // No room anywhere: pushed against the far side, covering less.
        PlacementCase{"SmallScreen", QRect(0, 0, 1280, 1024), QRect(0, 0, 690, 560),
                      QSize(1056, 988), QPoint(224, 0)},
        // Room below only.
        PlacementCase{"RoomBelow", QRect(0, 0, 1280, 1600), QRect(100, 0, 690, 560),
                      QSize(1056, 988), QPoint(100, 568)}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

}  // namespace
