#pragma once

// A figure for papers: a plot of the study window (the curves, or the plane
// with its axes, ticks and colour bar) drawn by its own painting code onto an
// SVG or PDF page of the plot's size, so that the axes and texts are vector
// strokes and text and the plane's pictures are embedded images. The file is
// written through QSaveFile: it appears whole or not at all.

#include <QString>

#include "PlaneExport.h"

class QWidget;

namespace Study {

enum class FigureFormat { Svg, Pdf };

// Draws `plot` as it stands into a figure file at `path`.
ExportResult WriteFigure(QWidget& plot, FigureFormat format, const QString& path,
                         const QString& title);

}  // namespace Study
