// The export dialog driven from the study window with real input: Ctrl+E opens
// it on what the window shows, Export writes the file off the UI thread, a
// failed write shows one error box and leaves no file, and Cancel leaves none.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "ExportDialog.h"
#include "PlaneWidget.h"
#include "RecordingBoxes.h"
#include "StudyTesting.h"

using TestSupport::RecordingBoxes;

namespace {

// Drives the export dialog through its own widgets and checks the file, the status line and the
// error boxes that result. Each test builds one of these, calls Open for the dialog, fills in the
// path and clicks Export. WaitUntilIdle must come before the results are read, because the write
// runs off the UI thread. The window reference is obtained from the windows member, so that member
// has to stay declared first.
struct Exporting {
    StudyTesting::Windows windows = StudyTesting::OpenWindows();
    Study::StudyWindow& window = windows.OpenStudy();
    QTemporaryDir dir;

    // Ctrl+E in the study window.
    Study::ExportDialog& Open() {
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

}  // namespace
