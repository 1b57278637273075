/*
 * Shows a Form and checks the order of its OnShow and OnResize calls, then its caption and client
 * size. The handlers append to one list of strings, so the order, and the Tag and size at each
 * resize, can be compared after the events have been processed.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSize>
#include <QStringList>

#include "CaseNames.h"
#include "Form.h"

using Platform::Form;

namespace {

struct ShowCase {
    const char* name;
    QSize before;
    bool onShowResizes;
};

void PrintTo(const ShowCase& c, std::ostream* out) {
    *out << c.name;
}

class FormShowTest : public testing::TestWithParam<ShowCase> {};

// The window draws on the first size report after it is marked as shown, so
// that report must come whether or not showing changed the size.
TEST_P(FormShowTest, FirstShowRunsOnShowThenOnResize) {
    const ShowCase& c = GetParam();
    Form form;
    form.resize(c.before);
    EXPECT_EQ(form.Tag, 0);
    QStringList events;
    form.OnShow = [&] {
        events << "show";
        form.Tag = 1;
        if (c.onShowResizes) {
            form.SetClientWidth(672);
            form.SetClientHeight(512);
        }
    };
    form.OnResize = [&] {
        events << QString("resize %1 %2x%3").arg(form.Tag).arg(form.width()).arg(form.height());
    };
    form.show();
    QCoreApplication::processEvents();

    ASSERT_EQ(events.count("show"), 1) << events.join(", ").toStdString();
    // Reports from before OnShow are dropped, and only the last one after it counts, so extra
    // reports in between are allowed. It must carry Tag 1, set in OnShow, and the final size.
    const QStringList afterShow = events.mid(events.indexOf("show") + 1);
    ASSERT_FALSE(afterShow.isEmpty());
    EXPECT_EQ(afterShow.last(), "resize 1 672x512") << events.join(", ").toStdString();
}

// The first form goes from 680x546 to 672x512 in OnShow; the second already has 672x512, so its
// report must come without a change of size.
INSTANTIATE_TEST_SUITE_P(Sizes, FormShowTest,
                         testing::Values(ShowCase{"OnShowChangesTheSize", QSize(680, 546), true},
                                         ShowCase{"AlreadyAtItsSize", QSize(672, 512), false}),
                         CaseNames::ByName());

TEST(FormTest, CaptionAndClientAreaAreTheWindowsOwn) {
    Form form;
    form.SetCaption("Perlin Noise");
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    EXPECT_EQ(form.windowTitle(), "Perlin Noise");
    EXPECT_EQ(form.Caption(), "Perlin Noise");
    EXPECT_EQ(QSize(form.ClientWidth(), form.ClientHeight()), QSize(300, 200));
}

}  // namespace
