// The table and jackpot views under the round presentations and on screen: a round end with one
// winner, two Kavrik payouts and a pot excess plays out on the views' own clip cues and tweens,
// and the software renderer captures the table mid-trick as a JPEG.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "game/commands/round_end_command.h"
#include "game/model/deck.h"
#include "game/model/game_services.h"
#include "game/model/jackpot.h"
#include "game/model/player.h"
#include "game/model/table.h"
#include "jpeg_capture.h"
#include "net/socket/game_service.h"
#include "platform/render/jpeg.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "platform/ui/camera.h"
#include "table_test_support.h"
#include "tests/core/temp_folder.h"
#include "tests/game/seats_test_support.h"
#include "views/cards/card_view_pool.h"

namespace kavrik::views::testing {
namespace {

using game::model::Card;
using game::model::CardType;
using game::model::testing::User;
using net::protocol::GameUser;
using net::protocol::Record;

// Builds real table, deck and jackpot models over the views the base fixture loads, and drives
// them as a round would. SetUp wraps the raw view pointers in shared handles, gives eight seats a
// remote deck each, links table, decks and jackpot to one another, and seats users in the first
// four. One test enqueues a round end command and steps frames until it completes; the other sets
// the views directly and samples pixels of the captured screen. TearDown clears the models before
// the base fixture's own teardown runs.
class TableRoundTest : public TableViewTest {
 protected:
  void SetUp() override {
    TableViewTest::SetUp();
    // The game service and GameServices are shared by the whole process, so they are reset both
    // here and in TearDown to keep one test's state out of the next.
    net::socket::GameService::ResetInstance();
    game::model::GameServices::Instance() = {};
    game::model::GameServices::Instance().userData = std::make_shared<game::model::testing::FakeUserData>();
    tableShared_ = Share<game::tables::ITableView>(table);
    model_ = std::make_shared<game::model::Table>(tableShared_);
    auto list = std::make_shared<std::vector<std::shared_ptr<game::model::Deck>>>();
    for (int seat = 0; seat < 8; ++seat) {
      list->push_back(std::make_shared<game::model::RemoteDeck>(
          decks[static_cast<std::size_t>(seat)],
          std::make_unique<game::model::Player>(huds[static_cast<std::size_t>(seat)])));
    }
    decksModel_ = std::make_shared<game::model::DecksModel>(list);
    // A second loop is needed because the decks point back at the DecksModel, which can only be
    // built once the list is filled.
    for (int seat = 0; seat < 8; ++seat) {
      auto& deck = *(*list)[static_cast<std::size_t>(seat)];
      deck.SetTablePosition(seat);
      deck.SetDecks(decksModel_);
      deck.SetTable(model_);
    }
    model_->SetDecks(decksModel_);
    jackpotModel_ = std::make_shared<game::model::Jackpot>(Share<game::tables::IJackpotView>(jackpot));
    jackpotModel_->SetDecks(decksModel_);
    jackpotModel_->SetAmountAndLimit(8'000, 20'000, false);
    model_->SetJackpot(jackpotModel_);
    // Uids 10 to 13 sit at seats 0 to 3, and seats 4 to 7 stay empty. The round end response names
    // its winner and Kavriks by these same uid and seat pairs.
    for (int seat = 0; seat < 4; ++seat)
      (*list)[static_cast<std::size_t>(seat)]->SetUser(User(10 + seat, seat));
  }
  void TearDown() override {
    // Each model is cleared while the others still exist, and only then are the pointers dropped.
    // The null checks cover a SetUp that stopped before making them all.
    if (jackpotModel_) jackpotModel_->Clear();
    if (decksModel_) decksModel_->Clear();
    if (model_) model_->Clear();
    // The models' teardown released the views.
    if (jackpotModel_) jackpot = nullptr;
    if (model_) table = nullptr;
    jackpotModel_.reset();
    decksModel_.reset();
    model_.reset();
    game::model::GameServices::Instance() = {};
    net::socket::GameService::ResetInstance();
    TableViewTest::TearDown();
  }

  std::shared_ptr<game::tables::ITableView> tableShared_;
  std::shared_ptr<game::model::Table> model_;
  std::shared_ptr<game::model::DecksModel> decksModel_;
  std::shared_ptr<game::model::Jackpot> jackpotModel_;
};

TEST_F(TableRoundTest, ARoundEndWithKavriksAndAnExcessCompletesOnTheViewsCuesAlone) {
  auto response = std::make_shared<net::protocol::RoundEndResponse>();
  response->Winners =
      std::make_shared<std::vector<Record<GameUser>>>(std::vector<Record<GameUser>>{User(10, 0)});
  response->Kavriks = std::make_shared<std::vector<Record<GameUser>>>(
      std::vector<Record<GameUser>>{User(11, 1), User(12, 2)});
  // The fixture starts the jackpot at 8,000, so the later check for 10,000 shows that the command
  // brought the new amount into the model.
  response->UpdatedJackpotAmount = 10'000;
  response->CurrentTablePotAmount = 2'000;
  auto command =
      std::make_shared<game::commands::RoundEndCommand>(model_, jackpotModel_, tableShared_, response, 500);
  services_->executor.Enqueue(command);
  // At most 600 steps of 0.05, or 30 simulated seconds: a cue that never arrives ends in a failed
  // expectation instead of a hang.
  for (int frame = 0; frame < 600 && !command->IsCompleted(); ++frame) Frames(1, 0.05);
  EXPECT_TRUE(command->IsCompleted());
  // Stepping on past completion lets trailing tweens settle before the log and the pot text are
  // read.
  Run(2.0);
  EXPECT_FALSE(log_->Has(app::testing::LogLevel::Error, "")) << "no step of the presentation failed";
  for (const std::string& line : log_->Texts()) std::cerr << line << "\n";
  EXPECT_EQ(jackpotModel_->Amount(), 10'000);
  EXPECT_EQ(table->Parts().potText->Text(), "$2,000");
}

TEST_F(TableRoundTest, TheRendererCapturesTheTableMidTrickAsAJpeg) {
  table->SetForceTrump(CardType::Hearts);
  table->SetAnte(100);
  table->SetPot(2'500);
  table->ShowStatusText(game::tables::TableStatus::WaitForDecision, true, 0, 0.0f);
  jackpot->SetAmountAndRatio(1'250'000, 0.4f, false);
  // Card ids by seat. Seat 2 holds 30, the id passed to SetWinnerCard, and the brightness check
  // below expects the winner at seat 2, so the three must change together.
  const int ids[] = {5, 18, 30, 44};
  for (int seat = 0; seat < 4; ++seat) {
    CardView* card = CardViewPool::Instance().GetView(false);
    card->SetCard(Card(ids[seat]));
    table->ThrowCardView(card, *decks[static_cast<std::size_t>(seat)]);
  }
  // The cards must have finished flying, since their pixels are read at the landing positions.
  Run(2.0);
  table->SetWinnerCard(30);
  ASSERT_EQ(table->GetCardViews().size(), 4u);
  platform::Texture2D screen;
  // This direct capture only supplies the screen width that the decoded JPEG has to match.
  platform::ScreenCapture::CaptureScreenshotIntoTexture(screen);
  const std::optional<platform::Texture2D> picture = CaptureScreenAsJpeg("table_mid_trick.jpg");
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->Width(), screen.Width());
  const platform::Camera* camera = platform::Camera::Main();
  // Screen coordinates index the picture unscaled, which works only while the picture has the
  // screen's size.
  auto pixel = [&](platform::Vector3 world) {
    const platform::Vector3 at = camera->WorldToScreenPoint(world);
    return picture->GetPixel32(static_cast<int>(at.x), static_cast<int>(at.y));
  };
  // The paper around a card's middle suit: the brightest pixel near its centre.
  auto paper = [&](platform::Vector3 world) {
    const platform::Vector3 at = camera->WorldToScreenPoint(world);
    int brightest = 0;
    for (int dy = -8; dy <= 8; ++dy) {
      for (int dx = -8; dx <= 8; ++dx) {
        const platform::Color32 p =
            picture->GetPixel32(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
        // The channel sum runs from 0 to 765, where 765 is pure white.
        brightest = std::max(brightest, p.r + p.g + p.b);
      }
    }
    return brightest;
  };
  // The winner must pass 600, about 200 per channel, while a greyed card need only pass 280, about
  // 93 per channel.
  for (int seat = 0; seat < 4; ++seat) {
    // The cards that do not win the trick are greyed, the winner keeps its face.
    EXPECT_GT(paper(table->LandingPosition(seat)), seat == 2 ? 600 : 280)
        << "a card face where seat " << seat << "'s card landed";
  }
  // Comparing channels with a margin, not exact colours, tolerates JPEG loss.
  const platform::Color32 felt = pixel({-5.0f, -1.0f, 0.0f});
  EXPECT_GT(felt.g, felt.r + 40) << "the felt";
  const platform::Color32 trump = pixel(table->Parts().trumpIcon->GetTransform().Position());
  EXPECT_GT(trump.r, trump.g + 60) << "a red trump icon for hearts";
}

}  // namespace
}  // namespace kavrik::views::testing
