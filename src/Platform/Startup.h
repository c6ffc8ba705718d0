#pragma once
// What the program sets up once before its first window: its bundled resources and the fonts it
// asks for by their old names.

namespace Platform {

// Registers the bundled pictures and help document, and maps the font names the forms ask for
// (Arial, MS Sans Serif, System) to the metric-compatible Liberation Sans.
void PrepareApplication();

} // namespace Platform
