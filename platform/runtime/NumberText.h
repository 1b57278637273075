#pragma once

// The number texts of the window, both ways: reading a field's text
// (TextToNumber.h) and writing a number (NumberFormat.h).

#include "NumberFormat.h"
#include "TextToNumber.h"
