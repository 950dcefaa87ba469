#pragma once

#include <optional>

namespace rigel::ui {

// Whether an X server answers at the display name (nullptr: $DISPLAY), asked
// through libxcb, the library Qt's xcb platform connects with. nullopt when
// libxcb cannot be loaded: then only Qt can tell.
std::optional<bool> XDisplayAnswers(const char* name);

} // namespace rigel::ui
