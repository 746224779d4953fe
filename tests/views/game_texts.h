// The game's own translation table, loaded as the start-up loads it and handed to the controllers
// as the client hands it to them, for tests that show the texts a player reads. Restores the
// untranslated state when it goes. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/controllers/controller_services.h"
#include "app/localization/localization.h"
#include "app/localization/localization_service.h"
#include "app/localization/translation_package.h"
#include "app/util/packaged_resources.h"

namespace kavrik::views::testing {

class GameTexts {
 public:
  GameTexts() {
    app::util::PackagedResources::RegisterText(app::localization::TranslationPackage::kResourceName,
                                               "Localization.tsv", std::uintmax_t{1} << 20);
    EXPECT_TRUE(app::localization::TranslationPackage::Instance().LoadFromResource());
    app::localization::Localization::SetService(std::make_shared<app::localization::LocalizationService>());
    app::controllers::ControllerServices::Instance().localizer = std::make_shared<Localizer>();
  }
  ~GameTexts() {
    app::controllers::ControllerServices::Instance().localizer.reset();
    app::localization::Localization::SetService(nullptr);
  }
  GameTexts(const GameTexts&) = delete;
  GameTexts& operator=(const GameTexts&) = delete;

 private:
  class Localizer final : public app::controllers::ILocalizer {
   public:
    std::string Localized(const std::string& term) override {
      return app::localization::Localization::Localized(term);
    }
  };
};

}  // namespace kavrik::views::testing
