/*
 * Draws power spectra as colour pictures side by side and their radial averages as curves on one
 * log-log plot. SetResult does what depends on the data alone: it fixes one colour range and one
 * band over all spectra, renders each spectrum whole into an image and composes the note.
 * paintEvent lays out from the current size and cuts the shown frequencies out of those images, so
 * ticking the box needs a repaint but no new image. result_ and images_ change together, one image
 * per spectrum in the same order, because paintEvent indexes both.
 */
#include "SpectrumPanel.h"

#include <QCheckBox>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ColourMap.h"
#include "PlotAxes.h"
#include "RoundTicks.h"
#include "SpectrumBand.h"
#include "StudyNumbers.h"

namespace Study {

namespace {

constexpr int kMargin = 6;
constexpr int kBarWidth = 14;
constexpr int kBarGap = 12;
// Kept free right of the bar for its tick labels; the bar's title is centred over the bar plus
// this width on both sides.
constexpr int kBarLabels = 46;
constexpr int kAxisLabelWidth = 44;
// Decades of power the colour bar spans below the strongest frequency.
constexpr double kDecadesShown = 8;

const QColor kVersionColours[] = {QColor(200, 80, 20), QColor(30, 90, 200)};

// The spectrum as a picture: zero frequency in the middle, higher ky upward.
QImage SpectrumImage(const Spectrum::PowerSpectrum& s, double logLow, double logHigh) {
    QImage image(s.columns, s.rows, QImage::Format_RGB32);
    for (int y = 0; y < s.rows; ++y) {
        // With 256 rows, ky runs from 127 in the top row to -128 in the last, so zero frequency is
        // in row 127, one above the middle, while kx = 0 is in column 128.
        const int ky = s.rows / 2 - 1 - y;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < s.columns; ++x) {
            const double p = s.At(ky, x - s.columns / 2);
            // Zero power has no logarithm and takes the lowest colour. With a range of -5 to 3, a
            // power of 0.1 gives (-1 + 5) / 8 = 0.5; anything weaker than the range is clamped to
            // 0.
            const double level = p > 0 ? (std::log10(p) - logLow) / (logHigh - logLow) : 0.0;
            line[x] = ValueColour(std::clamp(level, 0.0, 1.0));
        }
    }
    return image;
}

// The share of the power the band holds, in the window's locale: "99.9 %".
QString ShareText() {
    return QLocale().toString(kShownPowerShare * 100) + QStringLiteral(" %");
}

}  // namespace

SpectrumPanel::SpectrumPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    allFrequencies_ = new QCheckBox(QStringLiteral("&All frequencies"), this);
    allFrequencies_->setToolTip(
        QStringLiteral("The 2-D spectra up to the sampling limit, not only the band that holds "
                       "%1 of the power")
            .arg(ShareText()));
    // No layout manages the box, so it gets its size here and its position from
    // PlaceAllFrequenciesBox.
    allFrequencies_->adjustSize();
    PlaceAllFrequenciesBox();
    // A repaint is enough: ShownFrequency and AxisLabel read the box's state each time they are
    // called.
    connect(allFrequencies_, &QCheckBox::toggled, this, [this] { update(); });
}

// Measures the note as paintEvent draws it, word-wrapped between the margins. The rectangle's huge
// height leaves only the width to limit the wrap, and an empty note still counts as one line, so
// the box below keeps its distance from the top.
int SpectrumPanel::NoteHeight() const {
    const QFontMetrics metrics = fontMetrics();
    const QRect wrapped = metrics.boundingRect(
        QRect(0, 0, std::max(1, width() - 2 * kMargin), 1 << 20), Qt::TextWordWrap, note_);
    return std::max(metrics.height(), wrapped.height());
}

// The box stands under the note, however many lines the note wraps to.
void SpectrumPanel::PlaceAllFrequenciesBox() {
    allFrequencies_->move(kMargin, kMargin + NoteHeight());
}

// A new width can wrap the note to another number of lines, which moves the box.
void SpectrumPanel::resizeEvent(QResizeEvent*) {
    PlaceAllFrequenciesBox();
}

QString SpectrumPanel::AxisLabel() const {
    return allFrequencies_->isChecked() || bandFrequency_ >= nyquist_
               ? QStringLiteral("cycles per unit, up to the sampling limit")
               : QStringLiteral("cycles per unit, the band of %1 of the power").arg(ShareText());
}

double SpectrumPanel::ShownFrequency() const {
    // The band's end is rounded after the band is found, so it is capped at the sampling limit,
    // beyond which the spectra hold nothing.
    return allFrequencies_->isChecked() ? nyquist_ : std::min(bandFrequency_, nyquist_);
}

void SpectrumPanel::SetResult(std::shared_ptr<const SpectrumResult> result) {
    result_ = std::move(result);
    images_.clear();
    if (!result_ || result_->spectra.empty()) {
        // A result without spectra shows its fault as the note; no result at all leaves the note
        // empty.
        note_ = result_ ? result_->fault : QString();
        PlaceAllFrequenciesBox();
        update();
        return;
    }
    double strongest = 0;
    for (const auto& s : result_->spectra)
        for (const double p : s.power) strongest = std::max(strongest, p);
    // The top is a whole decade: a strongest power of 350 has the logarithm 2.54, so the range
    // becomes -5 to 3. If all powers are zero it is -8 to 0, which keeps the range's width from
    // being zero.
    logHigh_ = strongest > 0 ? std::ceil(std::log10(strongest)) : 0;
    logLow_ = logHigh_ - kDecadesShown;
    // The images can only be made once the range over all spectra is known; a range per spectrum
    // would give equal powers different colours.
    for (const auto& s : result_->spectra) images_.push_back(SpectrumImage(s, logLow_, logHigh_));
    // One band for all spectra, so that they stay comparable side by side.
    int band = 1;
    // The widest band wins. Starting from 1 keeps the shown range from shrinking to zero width
    // when the power sits at zero frequency.
    for (const auto& s : result_->spectra)
        band = std::max(band, PowerBandIndex(s, kShownPowerShare));
    // The first spectrum's frequency scale sets the limit and the band's end for all pictures.
    const auto& first = result_->spectra.front();
    nyquist_ = first.FrequencyX(first.columns / 2);
    bandFrequency_ = RoundCeiling(first.FrequencyX(band));
    const auto& plan = result_->plan;
    // The first arg fills both places of %1 with the size, the second fills %2 with the spacing.
    note_ = (plan.window == Spectrum::Window::None
                 ? QStringLiteral("one period (256 units) from the view's corner, no window")
                 : QStringLiteral("the view, Hann window")) +
            QStringLiteral("; %1 × %1 samples %2 apart; mean removed")
                .arg(plan.size)
                .arg(plan.window == Spectrum::Window::None
                         ? ShortestText(plan.spacing)
                         // The view's width over the samples, to three or four digits.
                         : QStringLiteral("≈ ") +
                               ShortestTextWithin(plan.spacing, plan.spacing * 5e-4));
    PlaceAllFrequenciesBox();
    update();
}

void SpectrumPanel::Clear(const QString& why) {
    // Both go together: paintEvent takes a non-empty images_ as proof that result_ can be read.
    result_.reset();
    images_.clear();
    note_ = why;
    PlaceAllFrequenciesBox();
    update();
}

void SpectrumPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const QColor text = palette().color(QPalette::Text);
    painter.setPen(text);
    // The note and the radial plot's label wrap at the panel's width, never cut.
    const auto wrapped = [&](const QString& words) {
        return metrics
            .boundingRect(QRect(0, 0, std::max(1, width() - 2 * kMargin), 1 << 20),
                          Qt::TextWordWrap, words)
            .height();
    };
    const int noteHeight = NoteHeight();
    painter.drawText(QRect(kMargin, kMargin, width() - 2 * kMargin, noteHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, note_);
    if (images_.empty()) return;
    const auto& spectra = result_->spectra;
    const int count = int(images_.size());
    const QString radialLabel =
        QStringLiteral("radial average: log₁₀ power against log₁₀ cycles per unit");
    const int radialHeight = std::max(line, wrapped(radialLabel));

    // The pictures side by side over the upper 60 %, the curves below; above
    // them the box for all frequencies and the versions' names.
    const int top = allFrequencies_->geometry().bottom() + 1 + line;
    // Beside the colour bar, a gap clear of the last picture's axis.
    const int available = width() - 2 * kMargin - kBarGap - kBarWidth - kBarLabels;
    // The width is shared among the pictures, each with room for its left axis. At 560 × 420 with
    // two pictures that allows 476 / 2 - 44 = 194; with top at 60 and lines of 16 the height
    // allows 252 - 60 - 32 = 160, so the side is 160. The floor of 40 holds even where there is
    // less room.
    const int side = std::max(
        40, std::min(available / count - kAxisLabelWidth, int(height() * 0.6) - top - 2 * line));
    for (int i = 0; i < count; ++i) {
        const QRect square(kMargin + kAxisLabelWidth + i * (side + kAxisLabelWidth), top, side,
                           side);
        // The image's column c holds kx = c - columns / 2 about its middle,
        // so frequency f lies at f / df + columns / 2 + 1/2 (rows likewise,
        // higher ky upward).
        const QImage& image = images_[i];
        const double df = spectra[i].FrequencyX(1);
        const double shown = ShownFrequency();
        // With 256 columns and rows, a step of 1/256 and 0.125 shown, shown / df is 32: the source
        // starts at 96.5 across and 95.5 down and is 64 wide and high, centred on the
        // zero-frequency pixel.
        const QRectF source(image.width() / 2.0 + 0.5 - shown / df,
                            image.height() / 2.0 - 0.5 - shown / df, 2 * shown / df,
                            2 * shown / df);
        painter.save();
        painter.setClipRect(square);
        painter.drawImage(QRectF(square), image, source);
        painter.restore();
        painter.setPen(text);
        painter.drawRect(square.adjusted(0, 0, -1, -1));
        const auto version = result_->request.versions[i];
        // The same index picks the colour of the version's curve and legend line below, which ties
        // each picture to its curve.
        painter.setPen(kVersionColours[i % 2]);
        painter.drawText(QRect(square.left(), top - line, side, line), Qt::AlignCenter,
                         QString::number(version));
        // Axes in cycles per unit, zero in the middle.
        painter.setPen(text);
        DrawBottomAxis(painter, square, {-shown, shown});
        DrawLeftAxis(painter, square, {-shown, shown});
    }
    const int axis = BottomAxisHeight(painter);
    const QString across = AxisLabel();
    painter.drawText(QRect(kMargin, top + side + axis, available, line), Qt::AlignCenter,
                     metrics.elidedText(across, Qt::ElideRight, available));

    // The colour bar: one decade of power per tick.
    const QRect bar(width() - kMargin - kBarLabels - kBarWidth, top, kBarWidth, side);
    for (int y = 0; y < bar.height(); ++y) {
        // The top row gets level 1 and the last row exactly 0, the same scale SpectrumImage uses.
        painter.setPen(ValueColour(1.0 - double(y) / std::max(1, bar.height() - 1)));
        painter.drawLine(bar.left(), bar.top() + y, bar.right(), bar.top() + y);
    }
    painter.setPen(text);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    // Labelled in powers of ten: the exponent of the power.
    DrawRightAxis(painter, bar, {logLow_, logHigh_});
    painter.drawText(QRect(bar.left() - kBarLabels, top - line, kBarWidth + 2 * kBarLabels, line),
                     Qt::AlignCenter, QStringLiteral("log₁₀ power"));

    // The radial averages, log-log.
    const QRect plot(kMargin + kAxisLabelWidth, top + side + axis + 2 * line,
                     width() - 2 * kMargin - kAxisLabelWidth,
                     height() - kMargin - top - side - 2 * axis - 2 * line - radialHeight);
    // In a low panel the curves and their label are left out; the pictures above are already
    // drawn.
    if (plot.height() < 30) return;
    double fLow = 1e300, fHigh = 0, pLow = 1e300, pHigh = 0;
    for (const auto& s : spectra)
        for (std::size_t k = 0; k < s.radialFrequency.size(); ++k) {
            if (s.radialPower[k] <= 0) continue;
            fLow = std::min(fLow, s.radialFrequency[k]);
            fHigh = std::max(fHigh, s.radialFrequency[k]);
            pLow = std::min(pLow, s.radialPower[k]);
            pHigh = std::max(pHigh, s.radialPower[k]);
        }
    // Without two different frequencies and powers above zero, the mappings below would divide by
    // zero.
    if (!(fHigh > fLow) || !(pHigh > pLow)) return;
    // One tiny power must not flatten the curves, so the range ends eight decades below the
    // strongest. For 350 that is 3.5e-6, and rounding outward to whole decades gives -6 to 3.
    pLow = std::max(pLow, pHigh * std::pow(10.0, -kDecadesShown));
    const double lfLow = std::log10(fLow), lfHigh = std::log10(fHigh);
    const double lpLow = std::floor(std::log10(pLow)), lpHigh = std::ceil(std::log10(pHigh));
    const auto x = [&](double f) {
        return plot.left() + (std::log10(f) - lfLow) / (lfHigh - lfLow) * plot.width();
    };
    const auto y = [&](double p) {
        // Powers under the range run along the plot's bottom edge instead of leaving it.
        const double lp = std::clamp(std::log10(p), lpLow, lpHigh);
        return plot.bottom() - (lp - lpLow) / (lpHigh - lpLow) * plot.height();
    };
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t i = 0; i < spectra.size(); ++i) {
        QPainterPath path;
        bool first = true;
        for (std::size_t k = 0; k < spectra[i].radialFrequency.size(); ++k) {
            // A point without power is skipped, and the line joins its neighbours directly.
            if (spectra[i].radialPower[k] <= 0) continue;
            const QPointF point(x(spectra[i].radialFrequency[k]), y(spectra[i].radialPower[k]));
            first ? path.moveTo(point) : path.lineTo(point);
            first = false;
        }
        painter.setPen(QPen(kVersionColours[i % 2], 1.2));
        painter.drawPath(path);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(text);
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
    // The legend, in the upper right corner, where the curves fall low.
    for (std::size_t i = 0; i < spectra.size(); ++i) {
        const QString name = QString::number(result_->request.versions[i]);
        const int right = plot.right() - kMargin;
        const int y = plot.top() + kMargin + line / 2 + static_cast<int>(i) * line;
        const int textLeft = right - metrics.horizontalAdvance(name);
        painter.setPen(QPen(kVersionColours[i % 2], 1.2));
        painter.drawLine(textLeft - 26, y, textLeft - 6, y);
        painter.setPen(text);
        painter.drawText(QRect(textLeft, y - line / 2, right - textLeft + 1, line),
                         Qt::AlignRight | Qt::AlignVCenter, name);
    }
    // Both axes in powers of ten, labelled with the exponent.
    DrawBottomAxis(painter, plot, {lfLow, lfHigh});
    DrawLeftAxis(painter, plot, {lpLow, lpHigh});
    // radialHeight was taken off the plot's height above, so the wrapped label fits over the
    // bottom margin.
    painter.drawText(QRect(kMargin, plot.bottom() + axis, width() - 2 * kMargin, radialHeight),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, radialLabel);
}

}  // namespace Study
