#pragma once

// Code points of the icon font ("icons", Material Icons) that the screen kit and the screens use
// by constant: ICON_CLOSE, ICON_ARROW_BACK... They are made at build time from the "Kit/" rows of
// the game's one icon table (data/ui/icons.tsv), so a glyph is named in one place; the theme's
// icons by name come from them too.
#include "engine/ui/IconCodes.h"
