// The certified extremes and Lipschitz constants in the study window: choosing
// one and pressing the button moves the main window's point to its witness
// under its version, with "octaves" ticked for an octave sum's row only, and
// draws.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <QComboBox>
#include <QPushButton>

#include "CertifiedExtremes.h"
#include "CertifiedExtremesSection.h"
#include "CertifiedLipschitz.h"
#include "FieldNumbers.h"
#include "StudyNumbers.h"
#include "StudyTesting.h"

namespace {

using StudyTesting::Fixed17;

struct ExtremeCase {
    const char* name;
    std::string_view function, extreme;  // extreme "lipschitz": the row of the steepest slope
    bool lattice;                        // the "1985 version" box after the move
    bool octaves;                        // the "octaves" box after the move
};

void PrintTo(const ExtremeCase& c, std::ostream* out) {
    *out << c.name;
}

// The witness's exact coordinates in the point fields, the version and octaves
// boxes set to the row's as clicks would set them (with one draw), and the
// value shown that of the row's function at the witness.
class MoveThePointThere : public testing::TestWithParam<ExtremeCase> {};

TEST_P(MoveThePointThere, SetsTheWitnessAndTheVersion) {
    const ExtremeCase c = GetParam();
    auto windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    auto* section = window.findChild<Study::CertifiedExtremesSection*>();
    ASSERT_NE(section, nullptr);
    // The extremes' rows, then the Lipschitz constants' rows, in the tables' order.
    const auto table = NoiseUnit::CertifiedExtremes();
    const auto slopes = NoiseUnit::CertifiedLipschitzConstants();
    ASSERT_EQ(section->Choice().count(), int(table.size() + slopes.size()));
    int index = 0;
    std::array<double, 3> point{};
    double value = NAN;  // the row's value, for the extremes
    if (c.extreme == "lipschitz") {
        while (index < int(slopes.size()) && slopes[index].function != c.function) ++index;
        ASSERT_LT(index, int(slopes.size()));
        point = {slopes[index].x, slopes[index].y, slopes[index].z};
        EXPECT_TRUE(
            section->Choice()
                .itemText(int(table.size()) + index)
                .startsWith(QString::fromUtf8(c.function.data(), qsizetype(c.function.size()))));
        index += int(table.size());
    } else {
        while (index < int(table.size()) &&
               !(table[index].function == c.function && table[index].extreme == c.extreme))
            ++index;
        ASSERT_LT(index, int(table.size()));
        point = {table[index].x, table[index].y, table[index].z};
        value = table[index].value;
    }
    // Start from the other version and octaves setting, so that the move must
    // change both boxes.
    if (windows.form->CheckBox5->isChecked() == c.lattice)
        FrameTesting::Click(windows.form->CheckBox5);
    if (windows.form->CheckBox4->isChecked() == c.octaves)
        FrameTesting::Click(windows.form->CheckBox4);

    section->Choice().setCurrentIndex(index);
    // One draw, even where both boxes change.
    int draws = 0;
    const auto follow = windows.form->OnDrawn;
    windows.form->OnDrawn = [&](const Frame::DrawnView& drawn) {
        ++draws;
        follow(drawn);
    };
    section->MoveButton().click();
    EXPECT_EQ(draws, 1);

    const TFrameForm& form = *windows.form;
    EXPECT_EQ(form.CheckBox5->isChecked(), c.lattice);
    EXPECT_EQ(form.CheckBox4->isChecked(), c.octaves);
    const Platform::Edit* fields[3] = {form.Edit2, form.Edit3, form.Edit4};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fields[i]->text(), Study::ShortestText(point[i]));
        EXPECT_EQ(Frame::FieldNumber(fields[i]->text()), point[i]);
    }
    const std::int32_t version = c.lattice ? 1985 : 2002;
    const double shown = c.octaves
                             ? NoiseUnit::opnoiseOf(version, 5, 0.5, point[0], point[1], point[2])
                             : NoiseUnit::noiseOf(version, point[0], point[1], point[2]);
    EXPECT_EQ(form.Edit1->text(), Fixed17(shown));
    if (c.function.starts_with("opnoise") && c.extreme != "lipschitz") {
        EXPECT_EQ(shown, value);
    }
    EXPECT_EQ(windows.study->Drawn()->version, version);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MoveThePointThere,
    testing::Values(ExtremeCase{"ImprovedMax", "Perlin", "max", false, false},
                    ExtremeCase{"ImprovedMin", "noise2002", "min", false, false},
                    ExtremeCase{"LatticeMax", "pPerlin", "max", true, false},
                    ExtremeCase{"LatticeMin", "noise1985", "min", true, false},
                    ExtremeCase{"OctavesMax", "opnoise2002", "max", false, true},
                    ExtremeCase{"OctavesMin", "opnoise2002", "min", false, true},
                    ExtremeCase{"LatticeOctavesMax", "opnoise1985", "max", true, true},
                    ExtremeCase{"ImprovedSteepest", "Perlin", "lipschitz", false, false},
                    ExtremeCase{"LatticeSteepest", "noise1985", "lipschitz", true, false},
                    ExtremeCase{"OctavesSteepest", "opnoise2002", "lipschitz", false, true},
                    ExtremeCase{"LatticeOctavesSteepest", "opnoise1985", "lipschitz", true, true}),
    [](const testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.name); });

}  // namespace
