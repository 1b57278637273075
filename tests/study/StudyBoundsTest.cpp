// Typed bounds of the plane: a centre or width the plane cannot sample is
// refused before anything is computed, with a message that names the field
// and says what it takes; the view stays, and the next valid value works and
// clears the message, as every later success does.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "ElidedLabel.h"
#include "FieldNumbers.h"
#include "PlaneBoundsEditor.h"
#include "PlaneWidget.h"
#include "StudyTesting.h"

namespace {

using StudyTesting::Idle;

// The three texts go into the fields as typed. The message is compared as a prefix, so a row that
// ends in "at most " fixes the wording but not the limit that follows it.
struct Refusal {
    const char* name;
    const char* horizontal;
    const char* vertical;
    const char* width;
    const char* message;  // how the message starts
};

// Fills the fields with setText, which sends no key events, so the single Return in the width
// field submits all three values together. A bad centre is therefore refused on the same key press
// as a bad width.
void TypeBounds(Study::PlaneBoundsEditor& bounds, const QString& horizontal,
                const QString& vertical, const QString& width) {
    bounds.Horizontal().setText(horizontal);
    bounds.Vertical().setText(vertical);
    bounds.Width().setText(width);
    bounds.Width().setFocus();
    QTest::keyClick(&bounds.Width(), Qt::Key_Return);
}

class BoundsRefused : public testing::TestWithParam<Refusal> {};

TEST_P(BoundsRefused, ViewStaysAndTheNextValidValueWorks) {
    const Refusal r = GetParam();
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneWidget& plane = window.Plane();
    Study::PlaneBoundsEditor& bounds = window.Bounds();
    // Both are taken before anything is typed. An unchanged view alone would also fit a
    // computation that ran and was discarded; the unchanged count of started computations rules
    // that out.
    const Study::PlaneView before = plane.View();
    const int started = plane.Computation().Started();

    TypeBounds(bounds, QString::fromUtf8(r.horizontal), QString::fromUtf8(r.vertical),
               QString::fromUtf8(r.width));
    Idle(window);
    const QString message = window.MessageLine().Text();
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(r.message))) << message.toStdString();
    EXPECT_EQ(plane.View(), before);
    EXPECT_EQ(plane.Computation().Started(), started);
    // Shown() is tested before it is dereferenced. The picture from before the refusal must still
    // be there, without a fault.
    ASSERT_TRUE(plane.Shown());
    EXPECT_TRUE(plane.Shown()->fault.isEmpty());
    // Not the main window's Japanese texts.
    EXPECT_FALSE(message.contains(QStringLiteral("浮動小数点数"))) << message.toStdString();

    // All three fields are typed again, so the refused text is replaced whichever field held it.
    TypeBounds(bounds, QStringLiteral("2.5"), QStringLiteral("2.5"), QStringLiteral("2"));
    Idle(window);
    // The centres get a tolerance of 1e-12 for rounding. The width field must still read "2", not
    // a longer text with rounding noise.
    EXPECT_DOUBLE_EQ(plane.ViewWidth(), 2);
    EXPECT_NEAR(plane.CentreHorizontal(), 2.5, 1e-12);
    EXPECT_NEAR(plane.CentreVertical(), 2.5, 1e-12);
    EXPECT_EQ(window.MessageLine().Text(), QString());
    EXPECT_EQ(bounds.Width().text(), QStringLiteral("2"));
}

// Each row spoils one field and leaves the other two valid, so the message has to name the right
// one. 1E300 is a finite double that is too large for the plane, while 1E400 overflows a double
// (the largest is about 1.8E308) and gets a message of its own. The typed 1e-300 comes back as
// 1E-300, whereas text that is no number is quoted as typed.
INSTANTIATE_TEST_SUITE_P(
    Fields, BoundsRefused,
    testing::Values(
        Refusal{"HugeWidth", "2.5", "2.5", "1E300", "Width: 1E300 is too large here: at most "},
        Refusal{"WidthBeyondDoubles", "2.5", "2.5", "1E400",
                "Width: 1E400 is beyond the range of doubles."},
        Refusal{"TinyWidth", "2.5", "2.5", "1e-300", "Width: 1E-300 is too small here: "},
        Refusal{"ZeroWidth", "2.5", "2.5", "0",
                "Width: 0 is too small: it takes a number above 0."},
        Refusal{"NanCentre", "nan", "2.5", "2", "Centre x: 'nan' is not a number."},
        Refusal{"HugeCentreUp", "2.5", "1E300", "2", "Centre y: 1E300 is too large: at most "},
        Refusal{"HugeNegativeCentre", "-1E300", "2.5", "2",
                "Centre x: -1E300 is too small: at least "}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The limit a message names is one the field takes: typed back, it is shown.
TEST(BoundsLimits, TheNamedLimitIsAccepted) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    Study::PlaneWidget& plane = window.Plane();
    Study::PlaneBoundsEditor& bounds = window.Bounds();
    // One window serves both passes: 1E300 yields the upper limit, and 1e-300 is then refused from
    // a view already at that limit.
    for (const char* width : {"1E300", "1e-300"}) {
        TypeBounds(bounds, QStringLiteral("2.5"), QStringLiteral("2.5"), QString::fromUtf8(width));
        // The message is read right after the key press, with no Idle between, so the refusal has
        // to be written while Return is handled. The pattern leaves the sentence's full stop out
        // of the number: "at most 2.5." gives "2.5".
        const QRegularExpressionMatch limit =
            QRegularExpression(QStringLiteral("at (most|least) (\\S+)\\.$"))
                .match(window.MessageLine().Text());
        ASSERT_TRUE(limit.hasMatch()) << window.MessageLine().Text().toStdString();
        TypeBounds(bounds, QStringLiteral("2.5"), QStringLiteral("2.5"), limit.captured(2));
        Idle(window);
        EXPECT_EQ(window.MessageLine().Text(), QString()) << width;
        // The expected width is read from the same text that was typed, so a limit rounded for
        // display must itself be accepted.
        EXPECT_DOUBLE_EQ(plane.ViewWidth(), Frame::FieldNumber(limit.captured(2))) << width;
        ASSERT_TRUE(plane.Shown());
        EXPECT_TRUE(plane.Shown()->fault.isEmpty()) << plane.Shown()->fault.toStdString();
    }
}

// The action is a plain function pointer, so its lambdas can capture nothing and get the window as
// their argument.
struct Success {
    const char* name;
    void (*act)(Study::StudyWindow& window);
};

// A message (here a refused width) lasts until the next success of any kind.
class MessageCleared : public testing::TestWithParam<Success> {};

TEST_P(MessageCleared, ByTheNextSuccess) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    TypeBounds(window.Bounds(), QStringLiteral("2.5"), QStringLiteral("2.5"),
               QStringLiteral("abc"));
    // Without this check an empty line at the end would prove nothing, as the message might never
    // have appeared.
    ASSERT_EQ(window.MessageLine().Text(), QStringLiteral("Width: 'abc' is not a number."));
    GetParam().act(window);
    Idle(window);
    EXPECT_EQ(window.MessageLine().Text(), QString());
}

// The closing row reads the message line after close(), so the window object has to outlive its
// closing.
INSTANTIATE_TEST_SUITE_P(
    Actions, MessageCleared,
    testing::Values(
        Success{"Home",
                [](Study::StudyWindow& window) { QTest::keyClick(&window.Plane(), Qt::Key_Home); }},
        Success{"CentreOnPoint", [](Study::StudyWindow& window) { window.CentreButton().click(); }},
        Success{"ArrowKey",
                [](Study::StudyWindow& window) {
                    window.Plane().setFocus();
                    QTest::keyClick(&window.Plane(), Qt::Key_Left);
                }},
        Success{"OtherPlane",
                [](Study::StudyWindow& window) { window.PlaneChoice().setCurrentIndex(1); }},
        Success{"Closing", [](Study::StudyWindow& window) { window.close(); }}),
    [](const testing::TestParamInfo<Success>& info) { return std::string(info.param.name); });

// A success message goes with the window too.
TEST(MessageCleared, CopiedDoesNotOutliveTheWindow) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(window.MessageLine().Text().startsWith(QStringLiteral("Copied")));
    window.close();
    // The reference from the first opening is used again here, so the test relies on that window
    // object still existing after it was closed and reopened.
    windows.OpenStudy();
    EXPECT_EQ(window.MessageLine().Text(), QString());
}

}  // namespace
