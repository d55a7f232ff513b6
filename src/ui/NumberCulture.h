#pragma once

// The screens' name for the one number formatter, which lives in engine/core (the news texts below
// the screens use it too). Kept so that screen code can say gameui::FormatWith.
#include "engine/core/NumberCulture.h"

namespace gameui {

using engine::FormatWith;
using engine::NumberCulture;

}  // namespace gameui
