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

struct OpeningCase {
    const char* name;
    QRect screen;
    QRect mainFrame;
    QRect expected;
};

class OpeningPlace : public testing::TestWithParam<OpeningCase> {};

// As large as the opening size allows in the largest free strip beside the
// main window; with no strip holding the least size, the least size where it
// covers the least of the graph.
TEST_P(OpeningPlace, BesideTheMainWindowOrSmall) {
    const OpeningCase c = GetParam();
    const QRect graph = c.mainFrame.adjusted(4, 100, -4, -4);
    const QRect place =
        Study::OpeningPlace(c.mainFrame, graph, QSize(1056, 1018), QSize(616, 488), c.screen);
    EXPECT_EQ(place, c.expected);
    EXPECT_TRUE(c.screen.contains(place));
}

INSTANTIATE_TEST_SUITE_P(Screens, OpeningPlace,
                         testing::Values(
                             // Room for all of it on the right, level with the main window.
                             OpeningCase{"WideScreen", QRect(0, 0, 2560, 1440),
                                         QRect(197, 114, 690, 560), QRect(895, 114, 1056, 1018)},
                             // The strip on the right is narrower than the opening size.
                             OpeningCase{"NarrowerStrip", QRect(0, 0, 1920, 1200),
                                         QRect(197, 114, 690, 560), QRect(895, 114, 1025, 1018)},
                             // No strip holds the least size: at the least size, over the graph's
                             // lower right corner, the least of it.
                             OpeningCase{"SmallScreen", QRect(0, 0, 1280, 1024),
                                         QRect(197, 114, 690, 560), QRect(664, 536, 616, 488)}),
                         [](const testing::TestParamInfo<OpeningCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
