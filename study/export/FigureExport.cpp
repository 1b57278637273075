#include "FigureExport.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>

#include "CheckedSaveFile.h"

namespace Study {

namespace {

QString CannotWrite(const QString& path, const QString& reason) {
    return QStringLiteral("Could not write %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

// The plot painted by its own paintEvent onto `device`, one unit a logical
// pixel; the device's resolution is the screen's, so that the texts have the
// sizes the plot laid them out for.
bool Paint(QWidget& plot, QPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    plot.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return painter.end();
}

QByteArray Svg(QWidget& plot, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(plot.size());
    svg.setViewBox(QRect(QPoint(), plot.size()));
    svg.setResolution(plot.logicalDpiY());
    svg.setTitle(title);
    return Paint(plot, svg) ? buffer.data() : QByteArray();
}

QByteArray Pdf(QWidget& plot, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    const int dpi = plot.logicalDpiY();
    pdf.setResolution(dpi);
    // A page of the plot's size, in points at the plot's resolution.
    pdf.setPageSize(QPageSize(QSizeF(plot.width() * 72.0 / dpi, plot.height() * 72.0 / dpi),
                              QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF());
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("perlin-noise study window"));
    return Paint(plot, pdf) ? buffer.data() : QByteArray();
}

}  // namespace

ExportResult WriteFigure(QWidget& plot, FigureFormat format, const QString& path,
                         const QString& title) {
    const QByteArray bytes = format == FigureFormat::Svg ? Svg(plot, title) : Pdf(plot, title);
    if (bytes.isEmpty())
        return {ExportOutcome::Failed,
                CannotWrite(path, QStringLiteral("the figure could not be drawn"))};
    CheckedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {ExportOutcome::Failed, CannotWrite(path, file.errorString())};
    if (file.write(bytes) != bytes.size())
        return {ExportOutcome::Failed, CannotWrite(path, file.Abandon())};
    if (!file.commit()) return {ExportOutcome::Failed, CannotWrite(path, file.errorString())};
    return {ExportOutcome::Written, {}};
}

}  // namespace Study
