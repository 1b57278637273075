/*
 * Feeds two panels from the plane's finished results. The histogram is updated at once from the
 * bin counts the pictures carry. The spectrum's request is only noted in wanted_ and started while
 * its panel is visible, either by OnPlane or, when the panel appears later, by the event filter.
 * computed_ keeps the last request started, so that an unchanged view is not computed again.
 */
#include "PlaneAnalysis.h"

#include <QEvent>
#include <string>

#include "ColourMap.h"
#include "Distribution.h"
#include "HistogramPanel.h"
#include "SpectrumPanel.h"

namespace Study {

namespace {

const QColor kVersionColours[] = {QColor(200, 80, 20), QColor(30, 90, 200)};
const QColor kDifferenceColour(60, 60, 60);

// The whole-space histogram of a function and version, as the distribution
// tool tabulated it: shares in the colour bins of [0, 1].
std::vector<double> WholeSpace(Function function, std::int32_t version) {
    // Gives names such as "opnoise2002" or "noise1985" to look up in the table; without a match
    // the vector is empty and the panel draws no fill.
    const std::string name = std::string(function == Function::OctaveNoise ? "opnoise" : "noise") +
                             (version == kImprovedVersion ? "2002" : "1985");
    for (const auto& h : NoiseUnit::WholeSpaceHistograms())
        if (h.function == name) return {h.share, h.share + NoiseUnit::kWholeSpaceBins};
    return {};
}

// The comparison is exact, so the smallest move of the point counts as a new view. A field added
// to SpectrumRequest belongs here too, or a change in it alone would start no new spectrum.
bool SameView(const SpectrumRequest& a, const SpectrumRequest& b) {
    return a.function == b.function && a.versions == b.versions && a.plane == b.plane &&
           a.point.x == b.point.x && a.point.y == b.point.y && a.point.z == b.point.z &&
           a.view == b.view && a.size == b.size;
}

}  // namespace

PlaneAnalysis::PlaneAnalysis(QThreadPool* pool, PlaneComputation& plane, QObject* parent)
    : QObject(parent),
      histogram_(new HistogramPanel),
      spectrum_(new SpectrumPanel),
      spectra_(pool, this) {
    histogram_->Clear(tr("The histogram follows the plane."));
    spectrum_->Clear(tr("The spectra follow the plane while this panel is shown."));
    spectrum_->installEventFilter(this);
    connect(&plane, &PlaneComputation::Finished, this,
            [this](std::shared_ptr<const PlaneResult> result) { OnPlane(result); });
    connect(&spectra_, &SpectrumComputation::Finished, this,
            [this](std::shared_ptr<const SpectrumResult> result) { spectrum_->SetResult(result); });
}

bool PlaneAnalysis::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed and still reaches the panel.
    if (watched == spectrum_ && event->type() == QEvent::Show) StartSpectrum();
    return QObject::eventFilter(watched, event);
}

void PlaneAnalysis::OnPlane(const std::shared_ptr<const PlaneResult>& result) {
    // This return and the next leave wanted_ alone, so the spectrum panel keeps to the last full
    // picture of values.
    if (!result->fault.isEmpty() || result->pictures.empty()) {
        histogram_->Clear(result->fault);
        return;
    }
    const PlaneRequest& request = result->request;
    if (request.show != PlaneShow::Value) {
        // The whole-space histograms beside them are of values.
        histogram_->Clear(tr("The histogram is of the values: choose Show: value."));
        return;
    }
    std::vector<HistogramSeries> series;
    for (std::size_t i = 0; i < result->pictures.size(); ++i) {
        const PlanePicture& picture = result->pictures[i];
        // Version 0 marks the picture of the difference.
        const bool difference = picture.version == 0;
        HistogramSeries s;
        s.label = difference ? QStringLiteral("2002 − 1985") : QString::number(picture.version);
        s.colour = difference ? kDifferenceColour : kVersionColours[i % 2];
        // The samples are counted in the picture's colour steps, which span
        // its colour range: fixed, fitted, or the difference's.
        s.counts = picture.binCounts;
        s.low = picture.colourLow;
        s.high = picture.colourHigh;
        // Over all of space only the versions' own values are tabulated.
        if (!difference) s.wholeSpace = WholeSpace(request.function, picture.version);
        series.push_back(std::move(s));
    }
    histogram_->SetHistograms(std::move(series));

    // A picture of another stride has updated the histogram above but does not touch the spectrum.
    if (request.stride != 1) return;
    SpectrumRequest wanted;
    wanted.function = request.function;
    // Both versions are asked for, whichever pictures the plane shows.
    wanted.versions = {kImprovedVersion, kLatticeVersion};
    wanted.plane = request.plane;
    wanted.point = request.point;
    wanted.view = request.view;
    wanted.size = kSpectrumSize;
    wanted_ = wanted;
    if (spectrum_->isVisible()) StartSpectrum();
}

void PlaneAnalysis::StartSpectrum() {
    if (!wanted_ || (computed_ && SameView(*computed_, *wanted_))) return;
    // Noted at the start rather than at the end, so that hiding and showing the panel during a run
    // does not restart it.
    computed_ = wanted_;
    spectra_.Start(*wanted_);
}

}  // namespace Study
