#pragma once

// The shipped fonts and terms, loaded once for tests that build real screens.

#include "engine/core/Paths.h"
#include "engine/l10n/Localization.h"
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

inline void LoadShippedFontsAndTerms() {
    engine::Paths::SetAssetDir(MG_ASSET_DIR);
    ASSERT_TRUE(engine::FontLibrary::Main().Find("regular") >= 0 || engine::FontLibrary::Main().LoadStandardFonts());
    std::string why;
    ASSERT_TRUE(engine::Localization::Main().LoadFiles(engine::Paths::Asset("l10n/terms.tsv"),
                                                       engine::Paths::Asset("l10n/languages.json"), &why))
        << why;
}

}  // namespace testing_support
