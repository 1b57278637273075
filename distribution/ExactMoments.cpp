#include "ExactMoments.h"

namespace Distribution {

std::vector<TableRow> ExactMomentRows(int, const std::function<void(const std::string&)>&) {
    return {};
}

}  // namespace Distribution
