#pragma once

#include "ui/fonts.h"

namespace rigel::sheet_render {

// The window's two families, FreeSans for the text and Liberation Serif for
// the headings, so a printed sheet reads like the window.
using rigel::ui::kSansFamily;
using rigel::ui::kSerifFamily;

// Registers the families' files with Qt when fontconfig does not already
// know them; safe to call more than once.
void LoadPageFonts();

} // namespace rigel::sheet_render
