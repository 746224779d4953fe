// Every button of every prefab the running client registers answers a tap where a finger can reach
// it. After the real start-up, each screen is opened as the client opens it and each of its pages
// reached as a player reaches it (tests/client/screens_as_shown.h); each button a page shows is
// then tapped on a fresh instance, brought to that page the same way, where the player sees it: a
// touch down and up at its screen point, which must lie on the screen with nothing over it, that
// the event system delivers (frames stepped), and it must raise its event to a handler the prefab
// or its view bound. A tap that cannot go in fails with the button's path and "off the screen at
// (x, y)" or what covers it. The buttons whose action their controller or tutorial page gives them
// at run time are listed with the reason; the buttons no page shows are named by the screens' table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/views/widgets/buttons/button_base.h"
#include "app/views/widgets/buttons/scale_buttons.h"
#include "app/views/widgets/buttons/sprite_buttons.h"
#include "app/views/widgets/buttons/ui_sprite_buttons.h"
#include "platform/assets/asset_loader.h"
#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input.h"
#include "tests/client/client_fixture.h"
#include "tests/client/screens_as_shown.h"
#include "tests/support/screen_checks.h"

namespace kavrik::client {
namespace {

namespace checks = screen_checks;
using testing::ScreenCase;

// Buttons whose handler is not the prefab's to bind, by prefab and the end of the path below its
// root (as ListedFor), and why.
const std::map<std::string, std::string>& Unbound() {
  static const std::map<std::string, std::string> unbound = {
      {"SelectTable:/AutoBuyInToggle", "a switch: the view reads its state when the player buys in"},
      {"DiscardCard:/Buttons/RightButton", "the exchange takes a tap only once the player has picked cards"},
      {"RewardCenter:/GoldClaimButton", "a vault's claim takes a tap only once its timer has run out"},
      {"RewardCenter:/SilverClaimButton", "a vault's claim takes a tap only once its timer has run out"},
      {"Settings:/Holder/EnterCodeView/Holder/DoneButton",
       "the code page's Done takes a tap only once all six digits of the code are typed"},
  };
  return unbound;
}

// Buttons that must take no touch where they lie, by prefab and path end (as Unbound), and why.
const std::map<std::string, std::string>& Untouchable() {
  static const std::map<std::string, std::string> untouchable = {
      {"PlayerDeckSkinView:/Buttons/LeftButton",
       "the hand frame's buttons are looks: the decision panels take the choice, and a touch there belongs "
       "to what lies under them"},
      {"PlayerDeckSkinView:/Buttons/RightButton",
       "the hand frame's buttons are looks: the decision panels take the choice, and a touch there belongs "
       "to what lies under them"},
  };
  return untouchable;
}

// Buttons a player taps beside their centre, at a fraction of their rectangle, and why.
const std::map<std::string, platform::Vector2>& TapPoints() {
  static const std::map<std::string, platform::Vector2> points = {
      // The profile's backdrop closes it on a tap beside the card, which lies over its centre.
      {"InGameUserProfile:/BgCloseButton", {0.95f, 0.5f}},
  };
  return points;
}

// Listed by rule rather than one by one, with the reason.
std::string UnboundByRule(const std::string& name) {
  if (name.ends_with("/ProfileHolder") || name.ends_with("/ProfileHolder/ProfileButton"))
    return "a seat's avatar takes its tap from the seat's view once the table gives the seat its controller";
  if (name.starts_with("InGameUserProfile:/") && name.find("/LevelReward") != std::string::npos &&
      name.ends_with("/ClaimButton"))
    return "a level badge's claim button only shows that the reward is ready; the panel's own claims it";
  return {};
}

// Listens to the event `button` raises on a tap; how many handlers it had before is `bound`.
// False for a kind of button the walk does not know.
bool Listen(app::ButtonBase& button, std::size_t& bound, bool& heard) {
  const auto hear = [&heard] { heard = true; };
  const auto hearToggle = [&heard](bool) { heard = true; };
  if (auto* scale = dynamic_cast<app::ScaleButton*>(&button)) {
    bound = scale->onClick.ListenerCount();
    scale->onClick.AddListener(hear);
  } else if (auto* sprite = dynamic_cast<app::SpriteButton*>(&button)) {
    bound = sprite->onClick.ListenerCount();
    sprite->onClick.AddListener(hear);
  } else if (auto* ui = dynamic_cast<app::UiSpriteButton*>(&button)) {
    bound = ui->onClick.ListenerCount();
    ui->onClick.AddListener(hear);
  } else if (auto* toggle = dynamic_cast<app::UiToggleSpriteButton*>(&button)) {
    bound = toggle->onToggle.ListenerCount();
    toggle->onToggle.AddListener(hearToggle);
  } else if (auto* spriteToggle = dynamic_cast<app::SpriteToggleSpriteButton*>(&button)) {
    bound = spriteToggle->onToggle.ListenerCount();
    spriteToggle->onToggle.AddListener(hearToggle);
  } else {
    return false;
  }
  return true;
}

// The shown button at `path` below `root`.
app::ButtonBase* ShownAt(platform::SceneObject& root, const std::string& path) {
  for (app::ButtonBase* button : testing::ButtonsBelow(root)) {
    if (testing::PathBelow(button->GetSceneObject(), root) == path &&
        testing::IsShown(button->GetSceneObject()))
      return button;
  }
  return nullptr;
}

class ClientButtonWalk : public testing::ClientStartUp {
 protected:
  void TearDown() override {
    platform::Input::Instance().ResetForTests();
    ClientStartUp::TearDown();
  }
  testing::ScreenBench& Bench() { return bench_; }

  // The shown buttons of `screen`, by path, with the first page on which a finger can tap each and
  // it takes the tap; failing that, the first on which a finger can reach it; failing that, the
  // first that shows it.
  std::map<std::string, std::size_t> ButtonsByPage(const ScreenCase& screen) {
    std::map<std::string, std::pair<int, std::size_t>> best;
    auto open = bench_.Open(screen);
    if (!open) return {};
    for (std::size_t page = 0; page <= screen.shown->pages.size(); ++page) {
      if (page > 0) (void)bench_.Reach(screen, *open, page);
      if (open->Root() == nullptr) break;
      for (app::ButtonBase* button : testing::ButtonsBelow(*open->Root())) {
        platform::SceneObject& object = button->GetSceneObject();
        if (!testing::IsShown(object)) continue;
        const bool reachable = checks::TapProblem(object).empty();
        const int score = reachable ? (button->Interactable() && !button->IsFrozen() ? 2 : 1) : 0;
        const auto [at, added] =
            best.emplace(testing::PathBelow(object, *open->Root()), std::pair{score, page});
        if (!added && score > at->second.first) at->second = {score, page};
      }
    }
    bench_.Close(*open);
    std::map<std::string, std::size_t> pages;
    for (const auto& [path, found] : best) pages.emplace(path, found.second);
    return pages;
  }

  // The outcome of tapping the button at `path` on page `page` of a fresh `screen`; empty when it
  // reached its handler.
  std::string TapOnPage(const ScreenCase& screen, const std::string& path, std::size_t page) {
    const auto point = std::find_if(TapPoints().begin(), TapPoints().end(), [&](const auto& entry) {
      const std::size_t colon = entry.first.find(':');
      return entry.first.substr(0, colon) == screen.key && path.ends_with(entry.first.substr(colon + 1));
    });
    auto open = bench_.Open(screen);
    if (!open) return "no instance";
    std::string outcome;
    for (std::size_t at = 1; at <= page && outcome.empty(); ++at) outcome = bench_.Reach(screen, *open, at);
    app::ButtonBase* button = open->Root() != nullptr ? ShownAt(*open->Root(), path) : nullptr;
    std::size_t bound = 0;
    bool heard = false;
    if (!outcome.empty()) {
      outcome = "its page could not be reached: " + outcome;
    } else if (button == nullptr) {
      outcome = "the page no longer shows it";
    } else if (!Listen(*button, bound, heard)) {
      outcome = "a kind of button the walk does not know";
    } else if (outcome = checks::Tap(
                   button->GetSceneObject(),
                   checks::ScreenPointOf(button->GetSceneObject(), point != TapPoints().end()
                                                                       ? point->second
                                                                       : platform::Vector2{0.5f, 0.5f}));
               outcome.empty()) {
      if (!heard) {
        outcome = "the tap raised no event";
      } else if (bound == 0) {
        outcome = "no handler is bound";
      }
    }
    bench_.Close(*open);
    return outcome;
  }

 private:
  testing::ScreenBench bench_{[this](const std::function<bool()>& done) { return StepUntil(done); }};
};

TEST_F(ClientButtonWalk, EveryButtonOfEveryRegisteredPrefabReachesItsHandlerWhereAFingerCanTapIt) {
  Start();
  auto& assets = platform::AssetLoader::Instance();
  ASSERT_TRUE(StepUntil([&] { return assets.IsRegistered(platform::AssetReference("Lobby")); }));
  ASSERT_NE(platform::EventSystem::Current(), nullptr);
  const std::vector<ScreenCase> screens = testing::ScreenCases();
  // A phone at the reference's ratio and a wide one, whose safe area leaves bars at the sides.
  for (const checks::Resolution& resolution : {checks::kResolutions[0], checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    std::size_t walked = 0;
    std::set<std::string> listedAndSeen;
    for (const ScreenCase& screen : screens) {
      if (!testing::WhyNoPrefab(screen).empty() || !screen.shown->madeBy.empty()) continue;
      SCOPED_TRACE(screen.name);
      for (const auto& [path, page] : ButtonsByPage(screen)) {
        const std::string name = screen.key + ":" + path;
        const std::string outcome = TapOnPage(screen, path, page);
        ++walked;
        std::string reason = UnboundByRule(name);
        for (const auto& [listed, why] : Unbound()) {
          const std::size_t colon = listed.find(':');
          if (listed.substr(0, colon) != screen.key || !path.ends_with(listed.substr(colon + 1))) continue;
          listedAndSeen.insert(listed);
          reason = why;
        }
        std::string untouchable;
        for (const auto& [listed, why] : Untouchable()) {
          const std::size_t colon = listed.find(':');
          if (listed.substr(0, colon) != screen.key || !path.ends_with(listed.substr(colon + 1))) continue;
          listedAndSeen.insert(listed);
          untouchable = why;
        }
        if (!untouchable.empty()) {
          // A touch at its centre must reach something else, or nothing.
          EXPECT_TRUE(outcome.find(" takes no touch at ") != std::string::npos ||
                      outcome.find(" covered by ") != std::string::npos)
              << name << ", listed as taking no touch (" << untouchable
              << "): " << (outcome.empty() ? "reaches its handler" : outcome);
        } else if (!reason.empty()) {
          // The tap must still go in: only the handler is missing.
          EXPECT_TRUE(outcome == "the tap raised no event" || outcome == "no handler is bound")
              << name << ", listed as " << reason << ": "
              << (outcome.empty() ? "reaches its handler" : outcome);
        } else {
          EXPECT_EQ(outcome, "") << name << " (" << screen.name << ")";
        }
      }
    }
    EXPECT_GT(walked, 150U);
    for (const auto& [name, reason] : Unbound())
      EXPECT_TRUE(listedAndSeen.contains(name)) << name << " is gone";
    for (const auto& [name, reason] : Untouchable())
      EXPECT_TRUE(listedAndSeen.contains(name)) << name << " is gone";
  }
}

TEST_F(ClientButtonWalk, EveryButtonThatTakesATouchSaysWhatItDoesAndNoShownTextIsANameFromTheCode) {
  Start();
  auto& assets = platform::AssetLoader::Instance();
  ASSERT_TRUE(StepUntil([&] { return assets.IsRegistered(platform::AssetReference("Lobby")); }));
  const std::vector<ScreenCase> screens = testing::ScreenCases();
  // The reference phone and a wide one, whose safe area leaves bars at the sides.
  for (const checks::Resolution& resolution : {checks::kResolutions[1], checks::kResolutions[3]}) {
    SCOPED_TRACE(resolution.name);
    checks::UseScreen(resolution);
    std::size_t checked = 0;
    std::vector<std::string> problems;
    for (const ScreenCase& screen : screens) {
      if (!testing::WhyNoPrefab(screen).empty() || !screen.shown->madeBy.empty()) continue;
      auto open = Bench().Open(screen);
      if (!open) continue;
      for (std::size_t page = 0; page <= screen.shown->pages.size() && open->Root() != nullptr; ++page) {
        if (page > 0 && !Bench().Reach(screen, *open, page).empty()) break;
        const std::string where =
            screen.name + " (" + (page == 0 ? std::string("as opened") : screen.shown->pages[page - 1].name) +
            ")";
        for (std::string& problem : testing::CaptionProblemsOf(*open->Root(), where, checked))
          problems.push_back(std::move(problem));
      }
      Bench().Close(*open);
    }
    std::string all;
    for (const std::string& problem : problems) all.append("\n  ").append(problem);
    EXPECT_TRUE(problems.empty()) << problems.size() << " at " << resolution.name << ":" << all;
    EXPECT_GT(checked, 150U);
  }
}

}  // namespace
}  // namespace kavrik::client
