// Renders the study window to a PNG file, for the documentation and for
// looking at it: the main window's start with all three curves ticked, the
// pointer resting on the plane so that the read-out shows its values.
//   study_screenshot <file> [difference] [slope|relief] [<width>x<height>]
// "difference" shows the plane's difference 2002 − 1985 in fitted colours;
// "slope" and "relief" show the plane's slope or relief;
// the size is the window's in pixels (its opening size when not given).
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>

#include "FrameTesting.h"
#include "MessageBoxes.h"
#include "PlaneWidget.h"
#include "StudyController.h"
#include "StudyWindow.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Platform::SetApplicationTitle(QStringLiteral("Perlin Noise"));
    const QStringList arguments = QApplication::arguments().mid(1);
    const QString file = arguments.value(0, QStringLiteral("study.png"));

    const auto form = FrameTesting::OpenWindow();
    Study::StudyController study(*form);
    FrameTesting::Click(form->CheckBox2);
    FrameTesting::Click(form->CheckBox3);
    study.Open();
    Study::StudyWindow& window = study.Window();
    QSize size = window.sizeHint();
    for (const QString& argument : arguments.mid(1)) {
        const QRegularExpressionMatch given =
            QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(argument);
        if (given.hasMatch()) size = QSize(given.captured(1).toInt(), given.captured(2).toInt());
        if (argument == QLatin1String("difference")) {
            window.VersionChoice().setCurrentIndex(3);
            window.ColourChoice().setCurrentIndex(1);
        }
        if (argument == QLatin1String("slope")) window.ShowChoice().setCurrentIndex(1);
        if (argument == QLatin1String("relief")) window.ShowChoice().setCurrentIndex(2);
    }
    window.resize(size);
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(&window);
    Study::PlaneWidget& plane = window.Plane();
    plane.Computation().WaitUntilIdle();
    const QPointF rest = plane.PictureRect(0).center() + QPointF(23, -31);
    QMouseEvent move(QEvent::MouseMove, rest, plane.mapToGlobal(rest), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&plane, &move);
    QApplication::processEvents();
    plane.Computation().WaitUntilIdle();
    QApplication::processEvents();
    return window.grab().save(file) ? 0 : 1;
}
