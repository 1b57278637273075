// The export dialog driven from the study window with real input: Ctrl+E opens
// it afresh on what the window shows, Export writes the file off the UI
// thread in the colours the window shows, a normal map as its fields say,
// figures of the plots come out as SVG and PDF, a failed write shows one
// error box naming its cause and leaves no file, and Cancel leaves none.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "ExportDialog.h"
#include "FileSizeLimit.h"
#include "PlaneWidget.h"
#include "RecordingBoxes.h"
#include "StudyTesting.h"

using TestSupport::RecordingBoxes;

namespace {

struct Exporting {
    StudyTesting::Windows windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    QTemporaryDir dir;

    QStringList Entries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    void Choose(Study::ExportDialog& dialog, Study::ExportChoice choice) {
        dialog.FormatChoice().setCurrentIndex(static_cast<int>(choice));
    }

    // Ctrl+E in the study window.
    Study::ExportDialog& Open() {
        window.activateWindow();
        [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
        QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
        auto* dialog = window.findChild<Study::ExportDialog*>();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        return *dialog;
    }
};

TEST(ExportDialog, WritesWhatTheWindowShowsAtTheChosenSize) {
    Exporting test;
    Study::ExportDialog& dialog = test.Open();
    const Study::PlaneRequest shown = test.window.Plane().FullRequest();
    EXPECT_EQ(dialog.WidthBox().value(), shown.view.width);
    EXPECT_EQ(dialog.HeightBox().value(), shown.view.height);
    // The shape follows the view's as the width is typed.
    dialog.WidthBox().setValue(2 * shown.view.width);
    EXPECT_EQ(dialog.HeightBox().value(), 2 * shown.view.height);

    const QString path = test.dir.filePath(QStringLiteral("plane.png"));
    dialog.PathEdit().setText(path);
    QTest::mouseClick(&dialog.ExportButton(), Qt::LeftButton);
    // Checked before WaitUntilIdle: the button is disabled from the click until the export has
    // ended.
    EXPECT_FALSE(dialog.ExportButton().isEnabled());
    dialog.WaitUntilIdle();
    const QImage written(path);
    EXPECT_EQ(written.size(), QSize(2 * shown.view.width, 2 * shown.view.height));
    // The format choice is never touched here, so this also pins the height map as the format the
    // dialog opens with.
    EXPECT_EQ(written.format(), QImage::Format_Grayscale16);
    EXPECT_EQ(written.text(QStringLiteral("Plane")), QStringLiteral("xy"));
    EXPECT_TRUE(dialog.Status().text().startsWith(QStringLiteral("Wrote ")))
        << dialog.Status().text().toStdString();
    EXPECT_TRUE(dialog.ExportButton().isEnabled());
}

// The normal map's fields are live only while it is the format; what is
// typed and chosen in them is what the file is made with and records.
TEST(ExportDialog, WritesANormalMapAsItsFieldsSay) {
    Exporting test;
    Study::ExportDialog& dialog = test.Open();
    const auto normalFieldsEnabled = [&] {
        return dialog.HeightScaleBox().isEnabled() && dialog.BitDepthChoice().isEnabled() &&
               dialog.GreenChoice().isEnabled();
    };
    EXPECT_FALSE(dialog.HeightScaleBox().isEnabled());
    EXPECT_FALSE(dialog.BitDepthChoice().isEnabled());
    EXPECT_FALSE(dialog.GreenChoice().isEnabled());
    // From the height map, two entries down.
    ASSERT_EQ(dialog.Choice(), Study::ExportChoice::HeightMap);
    QTest::keyClick(&dialog.FormatChoice(), Qt::Key_Down);
    QTest::keyClick(&dialog.FormatChoice(), Qt::Key_Down);
    ASSERT_EQ(dialog.Choice(), Study::ExportChoice::NormalMap);
    EXPECT_TRUE(normalFieldsEnabled());

    QDoubleSpinBox& scale = dialog.HeightScaleBox();
    QTest::keyClick(&scale, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&scale, QLatin1Char('2') + scale.locale().decimalPoint() + QLatin1Char('5'));
    EXPECT_EQ(scale.value(), 2.5);
    QTest::keyClick(&dialog.BitDepthChoice(), Qt::Key_Down);
    QTest::keyClick(&dialog.GreenChoice(), Qt::Key_Down);
    const QString path = test.dir.filePath(QStringLiteral("normals.png"));
    dialog.PathEdit().setText(path);
    QTest::mouseClick(&dialog.ExportButton(), Qt::LeftButton);
    EXPECT_FALSE(normalFieldsEnabled());
    dialog.WaitUntilIdle();

    const Study::PlaneView view = test.window.Plane().FullRequest().view;
    const QImage written(path);
    EXPECT_EQ(written.size(), QSize(view.width, view.height));
    EXPECT_EQ(written.format(), QImage::Format_RGB32);  // 8-bit RGB
    EXPECT_EQ(written.text(QStringLiteral("Height")),
              QStringLiteral("h = s * v, the height scale s = 2.5 world units"));
    EXPECT_EQ(written.text(QStringLiteral("Depth")), QStringLiteral("8 bits per component"));
    EXPECT_TRUE(
        written.text(QStringLiteral("Green")).startsWith(QStringLiteral("down: green holds -n_y")))
        << written.text(QStringLiteral("Green")).toStdString();
    EXPECT_TRUE(normalFieldsEnabled());
    QTest::keyClick(&dialog.FormatChoice(), Qt::Key_Up);
    EXPECT_FALSE(dialog.HeightScaleBox().isEnabled());
}

TEST(ExportDialog, AFailedWriteShowsOneErrorBoxAndLeavesNoFile) {
    Exporting test;
    // Stands before the click, so that the box raised when the write fails is recorded.
    const RecordingBoxes boxes;
    Study::ExportDialog& dialog = test.Open();
    // The folder "missing" is never created, so the file cannot be opened.
    const QString path = test.dir.filePath(QStringLiteral("missing/plane.tsv"));
    // The index is the enum's value, so the choice must list the formats in the enum's order.
    dialog.FormatChoice().setCurrentIndex(static_cast<int>(Study::ExportFormat::Values));
    dialog.PathEdit().setText(path);
    QTest::mouseClick(&dialog.ExportButton(), Qt::LeftButton);
    dialog.WaitUntilIdle();
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_TRUE(boxes.errors[0].startsWith(QStringLiteral("Could not write ") +
                                           QDir::toNativeSeparators(path)))
        << boxes.errors[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(ExportDialog, CancelLeavesNoFile) {
    Exporting test;
    const RecordingBoxes boxes;
    Study::ExportDialog& dialog = test.Open();
    dialog.SeamlessBox().click();
    dialog.FormatChoice().setCurrentIndex(static_cast<int>(Study::ExportFormat::Values));
    // The largest side gives the export enough work to be still running when Cancel is clicked.
    dialog.WidthBox().setValue(Study::kMaxExportSide);
    const QString path = test.dir.filePath(QStringLiteral("tile.tsv"));
    dialog.PathEdit().setText(path);
    QTest::mouseClick(&dialog.ExportButton(), Qt::LeftButton);
    // A disabled button would ignore the click, and the wait below would then last for the whole
    // export.
    ASSERT_TRUE(dialog.CancelButton().isEnabled());
    QTest::mouseClick(&dialog.CancelButton(), Qt::LeftButton);
    dialog.WaitUntilIdle();
    EXPECT_TRUE(boxes.errors.isEmpty());
    EXPECT_TRUE(dialog.Status().text().startsWith(QStringLiteral("Cancelled")));
    // The folder is listed, rather than the path tested, so that a leftover under another name can
    // show too.
    EXPECT_EQ(QDir(test.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

// After an export and Close, Ctrl+E opens the dialog with no status and an
// empty progress bar, not the last run's.
TEST(ExportDialog, OpensFresh) {
    Exporting test;
    Study::ExportDialog& dialog = test.Open();
    dialog.PathEdit().setText(test.dir.filePath(QStringLiteral("plane.png")));
    QTest::mouseClick(&dialog.ExportButton(), Qt::LeftButton);
    dialog.WaitUntilIdle();
    ASSERT_FALSE(dialog.Status().text().isEmpty());
    ASSERT_GT(dialog.Progress().value(), 0);
    dialog.close();
    EXPECT_EQ(&test.Open(), &dialog);
    EXPECT_EQ(dialog.Status().text(), QString());
    EXPECT_EQ(dialog.Progress().value(), dialog.Progress().minimum() - 1);
}

struct ShownCase {
    const char* name;
    int versions;          // the window's "Versions" choice
    int colours;           // its "Colours" choice
    const char* recorded;  // the start of the file's "Colours" text
};

class ExportInTheWindowsColours : public testing::TestWithParam<ShownCase> {};

// The picture at the view's size is the window's first picture pixel for
// pixel, and says which colours it has.
TEST_P(ExportInTheWindowsColours, IsThePictureShown) {
    const ShownCase& c = GetParam();
    Exporting test;
    test.window.VersionChoice().setCurrentIndex(c.versions);
    test.window.ColourChoice().setCurrentIndex(c.colours);
    StudyTesting::Idle(test.window);
    Study::ExportDialog& dialog = test.Open();
    test.Choose(dialog, Study::ExportChoice::Picture);
    const QString path = test.dir.filePath(QStringLiteral("shown.png"));
    dialog.PathEdit().setText(path);
    QTest::mouseClick(&dialog.ExportButton(), Qt::LeftButton);
    dialog.WaitUntilIdle();
    const QImage written(path);
    const QImage shown = test.window.Plane().Shown()->pictures.front().image;
    ASSERT_EQ(written.size(), shown.size());
    for (int row = 0; row < shown.height(); ++row)
        for (int column = 0; column < shown.width(); ++column)
            ASSERT_EQ(written.pixel(column, row), shown.pixel(column, row))
                << column << ", " << row;
    EXPECT_TRUE(written.text(QStringLiteral("Colours")).startsWith(QLatin1String(c.recorded)))
        << written.text(QStringLiteral("Colours")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Shown, ExportInTheWindowsColours,
    testing::Values(ShownCase{"VersionsFitted", 0, 1, "fitted to the samples the window showed"},
                    ShownCase{"DifferenceFixed", 3, 0, "fixed: [-1, 1]"},
                    ShownCase{"DifferenceFitted", 3, 1, "fitted to the samples the window showed"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FigureCase {
    const char* name;
    Study::ExportChoice choice;
    const char* start;  // how the file begins
};

class Figure : public testing::TestWithParam<FigureCase> {};

// A figure is the plot with its axes: vector text (a tick label of the
// plane's axes is there as text in the SVG) and, for the plane, the
// pictures as embedded images.
TEST_P(Figure, IsWrittenWithItsAxes) {
    const FigureCase& c = GetParam();
    Exporting test;
    const RecordingBoxes boxes;
    Study::ExportDialog& dialog = test.Open();
    test.Choose(dialog, c.choice);
    EXPECT_FALSE(dialog.WidthBox().isEnabled());
    const QString path = test.dir.filePath(QStringLiteral("figure"));
    dialog.PathEdit().setText(path);
    QTest::mouseClick(&dialog.ExportButton(), Qt::LeftButton);
    EXPECT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(QLatin1Char('\n')).toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith(c.start)) << bytes.left(40).constData();
    if (c.choice == Study::ExportChoice::PlaneSvg) {
        EXPECT_TRUE(bytes.contains("<image")) << "no embedded picture";
        EXPECT_TRUE(bytes.contains(">2<")) << "no tick label as text";
        EXPECT_TRUE(bytes.contains(">fixed<")) << "no colour bar caption";
    }
    if (c.choice == Study::ExportChoice::CurvesSvg) {
        EXPECT_FALSE(bytes.contains("<image"));
        EXPECT_TRUE(bytes.contains(">0.5<")) << "no value tick label as text";
    }
    EXPECT_TRUE(dialog.Status().text().startsWith(QStringLiteral("Wrote the figure")));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Figure,
    testing::Values(FigureCase{"PlaneSvg", Study::ExportChoice::PlaneSvg, "<?xml"},
                    FigureCase{"PlanePdf", Study::ExportChoice::PlanePdf, "%PDF-"},
                    FigureCase{"CurvesSvg", Study::ExportChoice::CurvesSvg, "<?xml"},
                    FigureCase{"CurvesPdf", Study::ExportChoice::CurvesPdf, "%PDF-"}),
    [](const auto& info) { return std::string(info.param.name); });

// Under a file-size limit (as on a full disk) the write fails part way: one
// box names the cause, and no file, not even a temporary one, is left.
TEST(ExportDialog, AWriteIntoAFileSizeLimitNamesItsCause) {
    Exporting test;
    const RecordingBoxes boxes;
    Study::ExportDialog& dialog = test.Open();
    {
        const StudyTesting::FileSizeLimit limit(16 * 1024);
        ASSERT_TRUE(limit.Set());
        for (const Study::ExportChoice choice :
             {Study::ExportChoice::Values, Study::ExportChoice::PlanePdf}) {
            test.Choose(dialog, choice);
            dialog.PathEdit().setText(test.dir.filePath(QStringLiteral("limited")));
            QTest::mouseClick(&dialog.ExportButton(), Qt::LeftButton);
            dialog.WaitUntilIdle();
        }
    }
    ASSERT_EQ(boxes.errors.size(), 2);
    for (const QString& error : boxes.errors)
        EXPECT_TRUE(error.endsWith(QStringLiteral(": File too large"))) << error.toStdString();
    EXPECT_EQ(test.Entries(), QStringList());
}

}  // namespace
