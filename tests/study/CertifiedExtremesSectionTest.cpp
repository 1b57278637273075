// The certified extremes in the study window: choosing one and pressing the
// button moves the main window's point there and draws.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "CertifiedExtremes.h"
#include "CertifiedExtremesSection.h"
#include "StudyTesting.h"

namespace {

using StudyTesting::Fixed17;
using StudyTesting::General;

// At the certified maximum of the improved noise the raw value exceeds 1, so
// the main window shows noise() clamped to exactly 1; at the minimum, 0.
TEST(CertifiedExtremesSection, MovesTheMainPointToTheChosenExtreme) {
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    auto* section = window.findChild<Study::CertifiedExtremesSection*>();
    ASSERT_NE(section, nullptr);
    const auto table = NoiseUnit::CertifiedExtremes();
    ASSERT_EQ(section->Choice().count(), int(table.size()));

    struct Case {
        std::string_view function, extreme;
        QString shown;
    };
    const Case cases[] = {{"Perlin", "max", Fixed17(1.0)}, {"Perlin", "min", Fixed17(0.0)}};
    for (const Case& c : cases) {
        int index = 0;
        while (index < int(table.size()) &&
               !(table[index].function == c.function && table[index].extreme == c.extreme))
            ++index;
        ASSERT_LT(index, int(table.size()));
        section->Choice().setCurrentIndex(index);
        section->MoveButton().click();
        const TFrameForm& form = *windows.form;
        EXPECT_EQ(form.Edit2->text(), General(table[index].x));
        EXPECT_EQ(form.Edit3->text(), General(table[index].y));
        EXPECT_EQ(form.Edit4->text(), General(table[index].z));
        EXPECT_EQ(form.Edit1->text(), c.shown) << c.function << " " << c.extreme;
    }
}

}  // namespace
