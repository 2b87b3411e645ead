#pragma once

namespace borvak {
// Registers the interface components (canvas, rectangle, image, text, button, slider, pointer events, event
// system), the binding record and the text alignment enums.
void RegisterUi();
}
