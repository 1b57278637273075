// Where a view reaches the edge of a version's plain domain, the Ranges panel
// says so: 2002 mirrored about 0, 1985 extrapolating below -4096 and its
// octave sum below -256; a view clear of the edges gets no note. The plane's
// dashed edge keeps its label whole inside the picture, beside the line.
#include <gtest/gtest.h>

#include "DomainEdges.h"
#include "EdgeLabelPlace.h"
#include "PlaneWidget.h"
#include "StudyTesting.h"

using namespace Study;

namespace {

struct EdgeCase {
    const char* name;
    Function function;
    std::int32_t version;
    Plane plane;
    Point point;
    double left, top;  // the view's corner, 10 units across and down
    std::vector<std::string> notes;
};

class DomainNotesOf : public testing::TestWithParam<EdgeCase> {};

TEST_P(DomainNotesOf, NameTheEdgesTheViewReaches) {
    const EdgeCase& c = GetParam();
    const PlaneView view{.left = c.left, .top = c.top, .step = 0.1, .width = 100, .height = 100};
    const QStringList notes = DomainNotes(c.function, {c.version}, c.plane, c.point, view);
    ASSERT_EQ(notes.size(), static_cast<qsizetype>(c.notes.size()))
        << notes.join('\n').toStdString();
    for (std::size_t i = 0; i < c.notes.size(); ++i)
        EXPECT_EQ(notes[static_cast<qsizetype>(i)].toStdString(), c.notes[i]);
}

const Point kInside{10, 10, 10};

INSTANTIATE_TEST_SUITE_P(
    Views, DomainNotesOf,
    testing::Values(
        EdgeCase{"ClearOfEveryEdge", Function::OctaveNoise, 2002, Plane::XY, kInside, 1, 11, {}},
        EdgeCase{"2002CrossesXZero",
                 Function::Noise,
                 2002,
                 Plane::XY,
                 kInside,
                 -5,
                 11,
                 {"2002 is mirrored about x = 0 (the noise reads |x|): the view crosses x = 0."}},
        EdgeCase{"2002BelowZeroAcrossThePlane",
                 Function::Noise,
                 2002,
                 Plane::XZ,
                 Point{1, -3, 1},
                 1,
                 11,
                 {"2002 is mirrored about y = 0 (the noise reads |y|): the view lies below it."}},
        EdgeCase{
            "1985NoiseKeepsToMinus4096", Function::Noise, 1985, Plane::XY, kInside, -300, -250, {}},
        EdgeCase{"1985OctavesCrossMinus256",
                 Function::OctaveNoise,
                 1985,
                 Plane::YZ,
                 kInside,
                 -260,
                 11,
                 {"1985 octaves extrapolate below y = -256 (the finest octave, × 16, passes -4096, "
                  "where the cell fractions leave [0, 1)): the view crosses y = -256."}},
        EdgeCase{"1985NoiseCrossesMinus4096",
                 Function::Noise,
                 1985,
                 Plane::XY,
                 kInside,
                 1,
                 -4090,
                 {"1985 extrapolates below y = -4096 (the cell fractions leave [0, 1) there): the "
                  "view crosses y = -4096."}}),
    [](const auto& info) { return std::string(info.param.name); });

// At start the view runs from -0.05 on both axes: the Ranges panel says that
// 2002 is mirrored there, and the plane's edges are drawn.
TEST(DomainNotes, StandInTheRangesPanel) {
    StudyTesting::Windows windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    const QString details = window.DetailsText();
    EXPECT_TRUE(details.contains(QStringLiteral("2002 is mirrored about x = 0")))
        << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("2002 is mirrored about y = 0")));
    EXPECT_FALSE(details.contains(QStringLiteral("1985 extrapolates")));
}

struct LabelCase {
    const char* name;
    bool vertical;
    double at;      // the line's x, or its y
    double across;  // the picture's width, or its height
};

class EdgeLabel : public testing::TestWithParam<LabelCase> {};

// A label 100 × 16 in a picture at (10, 20): near the right or top edge it
// moves to the line's other side rather than being cut, and where neither
// side holds it, it stands whole over the line.
TEST_P(EdgeLabel, StandsWholeInThePictureBesideItsLine) {
    const LabelCase& c = GetParam();
    const QRectF picture(10, 20, c.vertical ? c.across : 300, c.vertical ? 200 : c.across);
    const QSizeF label(100, 16);
    const double labelAcross = c.vertical ? label.width() : label.height();
    const bool roomBeside = c.across > 2 * labelAcross + 20;
    const QRectF box = c.vertical ? VerticalEdgeLabelBox(picture, c.at, label)
                                  : HorizontalEdgeLabelBox(picture, c.at, label);
    EXPECT_EQ(box.size(), label);
    EXPECT_TRUE(picture.contains(box)) << box.x() << ", " << box.y();
    if (!roomBeside) return;
    if (c.vertical)
        EXPECT_TRUE(box.right() < c.at || box.left() > c.at) << box.x();
    else
        EXPECT_TRUE(box.bottom() < c.at || box.top() > c.at) << box.y();
}

// Both edges of a version near the picture's top left corner: the second
// label moves to its line's other end rather than cover the first.
TEST(EdgeLabel, KeepsClearOfALabelPlacedBefore) {
    const QRectF picture(10, 20, 300, 200);
    const QSizeF label(100, 16);
    const QRectF first = VerticalEdgeLabelBox(picture, 30, label);
    const QRectF second = HorizontalEdgeLabelBox(picture, 30, label, {first});
    EXPECT_TRUE(picture.contains(second)) << second.x() << ", " << second.y();
    EXPECT_FALSE(second.intersects(first)) << second.x() << ", " << second.y();
    EXPECT_TRUE(second.bottom() < 30 || second.top() > 30) << second.y();
}

INSTANTIATE_TEST_SUITE_P(Lines, EdgeLabel,
                         testing::Values(LabelCase{"VerticalInTheMiddle", true, 150, 300},
                                         LabelCase{"VerticalNearTheLeft", true, 12, 300},
                                         LabelCase{"VerticalNearTheRight", true, 280, 300},
                                         LabelCase{"VerticalInANarrowPicture", true, 100, 180},
                                         LabelCase{"HorizontalInTheMiddle", false, 120, 200},
                                         LabelCase{"HorizontalNearTheTop", false, 25, 200},
                                         LabelCase{"HorizontalNearTheBottom", false, 215, 200},
                                         LabelCase{"HorizontalInALowPicture", false, 30, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
