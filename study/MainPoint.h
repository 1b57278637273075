#pragma once

// Moves the main window's point: writes x, y and z into its point fields as
// the shortest texts that read back as exactly these doubles, and draws, as
// if the user had typed them and pressed Enter. With a version, the "1985
// version" box is first set to it as a click of the user's would, and that
// click draws; so is the "octaves" box when told whether to sum octaves. A
// fault shows the window's error box, as a typed point would.

#include <cstdint>
#include <optional>

class TFrameForm;

namespace Study {

void MoveMainPoint(TFrameForm& form, double x, double y, double z,
                   std::optional<std::int32_t> version = std::nullopt,
                   std::optional<bool> octaves = std::nullopt);

}  // namespace Study
