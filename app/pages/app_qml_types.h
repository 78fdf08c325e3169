#pragma once

// Registers the application's C++ types with QML: the page controllers and the settings under
// `Ledrin.Pages`, the felt under `Ledrin.Table`. The application and the tests that load its
// screens call it once, before the first QML engine loads a screen.

namespace ledrin::app {

void registerAppQmlTypes();

}  // namespace ledrin::app
