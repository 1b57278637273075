#pragma once

// Moves the main window's point: writes x, y and z into its point fields in
// the window's own number format and draws, as if the user had typed them and
// pressed Enter. A fault shows the window's error box, as a typed point would.

class TFrameForm;

namespace Study {

void MoveMainPoint(TFrameForm& form, double x, double y, double z);

}  // namespace Study
