#include "GradientPlaneRow.h"

#include <vector>

namespace Study {

void GradientPlaneRow(Function function, std::span<const std::int32_t> versions, PlaneAxes axes,
                      const Line& line, std::span<const double> t, PlaneShow show,
                      const Light& light, std::span<double> out) {
    std::vector<NoiseUnit::Gradient> gradients(t.size());
    NoiseBulk::GradientRow(function, versions[0], line, t, gradients);
    if (versions.size() > 1) {
        std::vector<NoiseUnit::Gradient> other(t.size());
        NoiseBulk::GradientRow(function, versions[1], line, t, other);
        for (std::size_t i = 0; i < t.size(); ++i) {
            gradients[i].dx -= other[i].dx;
            gradients[i].dy -= other[i].dy;
            gradients[i].dz -= other[i].dz;
        }
    }
    for (std::size_t i = 0; i < t.size(); ++i)
        out[i] = show == PlaneShow::Relief
                     ? ReliefBrightness(Along(gradients[i], axes.horizontal),
                                        Along(gradients[i], axes.vertical), light)
                     : SlopeOf(gradients[i]);
}

}  // namespace Study
