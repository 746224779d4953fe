// In-game chat: per-sender queues of bubbles over the seats, and the bubble view's timing.
#include <gtest/gtest.h>

#include <map>

#include "app/localization/localization.h"
#include "game/model/chat_message_view.h"
#include "game/model/in_game_chat_controller.h"
#include "platform/assets/prefab.h"
#include "tests/game/seats_test_support.h"

namespace kavrik::game::model::testing {
namespace {

using net::protocol::GetChatEmojiResponse;
using net::protocol::GetChatMessageResponse;
using net::protocol::StandFromPositionResponse;

// A seat HUD that offers a chat anchor (or none) and nothing else.
class AnchorHud final : public game::testing::NullPlayerUiView {
 public:
  // The anchor is borrowed, not owned; null stands for a seat with no place to show a bubble.
  explicit AnchorHud(platform::RectTransform* anchor) : anchor_(anchor) {}
  platform::RectTransform* GetPlayerUiViewChatSnapParent() const override { return anchor_; }

 private:
  platform::RectTransform* anchor_;
};

// A bubble that records what it shows and finishes when the test says so.
class FakeBubble final : public tables::IChatMessageView {
 public:
  // The fixture's bubbles share both references: one journal puts their calls in order, and one
  // free list takes them back.
  FakeBubble(Journal& journal, std::vector<FakeBubble*>& free) : journal_(journal), free_(free) {}
  // Stores the callback instead of running it, so the bubble stays open until Finish or Clear.
  void Display(int id, const std::string& message, platform::RectTransform*,
               std::function<void()> done) override {
    journal_.push_back("Display(" + std::to_string(id) + "," + message + ")");
    done_ = std::move(done);
  }
  // A cleared bubble also completes: it returns to the free list and its callback runs, just as
  // when its time ends.
  void Clear() override {
    journal_.push_back("Clear");
    Finish();
  }
  void Finish() {
    // The bubble must be back in the list before the callback runs, because the callback can ask
    // the pool for a view at once to show the sender's next message.
    free_.push_back(this);
    // The callback is moved to a local first, so a nested Display on this same bubble can store a
    // new one without destroying the one that is running.
    if (auto done = std::move(done_)) done();
  }
  bool Showing() const { return static_cast<bool>(done_); }

 private:
  Journal& journal_;
  std::vector<FakeBubble*>& free_;
  std::function<void()> done_;
};

// The controller tests draw fake bubbles from `free`, while the bubble view tests look at
// `returned`. The two lists are not linked: a returned view is recorded but not handed out again.
class FakeChatPool final : public ChatViewPoolHandler {
 public:
  platform::Task<void> InitializePool() override { return platform::Task<void>::CompletedTask(); }
  void Release() override {}
  tables::IChatMessageView* GetChatMessageView() override {
    if (free.empty()) return nullptr;
    FakeBubble* bubble = free.back();
    free.pop_back();
    return bubble;
  }
  void ReturnChatMessageView(ChatMessageView& view) override { returned.push_back(&view); }
  std::vector<FakeBubble*> free;
  std::vector<ChatMessageView*> returned;
};

// Wraps the key in angle brackets, so "<chat_hello>" in the journal shows both that the text went
// through localization and which key was asked for.
class Phrases final : public app::localization::ILocalizationService {
 public:
  std::string GetTranslation(const std::string& term) override { return "<" + term + ">"; }
  std::optional<app::localization::CultureInfo> GetCurrentCulture() override { return std::nullopt; }
  std::optional<std::string> CurrentLanguageCode() override { return "EN"; }
};

// Puts a chat controller over three remote decks in a model of their own. Decks 0 and 1 offer an
// anchor and deck 2 does not, so a test picks the kind of seat by its index.
class ChatTest : public SeatsTest {
 protected:
  void SetUp() override {
    SeatsTest::SetUp();
    // The service is set through a static call and outlives the fixture object, which is why
    // TearDown puts null back.
    app::localization::Localization::SetService(std::make_shared<Phrases>());
    root_ = &platform::Engine::Instance().CreateSceneObject("Root");
    auto list = std::make_shared<std::vector<std::shared_ptr<Deck>>>();
    for (int i = 0; i < 3; ++i) {
      platform::RectTransform* anchor =
          i == 2 ? nullptr : &platform::RectTransform::Of(platform::CreateChild(*root_, "Anchor"));
      list->push_back(std::make_shared<RemoteDeck>(
          nullptr, std::make_unique<Player>(std::make_shared<AnchorHud>(anchor))));
    }
    chatDecks_ = std::make_shared<DecksModel>(list);
    // Loaded in index order and taken from the back, so the bubbles are handed out as 2, 1, 0.
    for (auto& bubble : bubbles_) pool_.free.push_back(&bubble);
    chat_ = std::make_unique<InGameChatController>(chatDecks_);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the controller goes before the decks it was built on, and the base
    // fixture goes last.
    chat_.reset();
    chatDecks_->Clear();
    app::localization::Localization::SetService(nullptr);
    SeatsTest::TearDown();
  }
  void SeatChat(int index, std::int64_t uid) {
    (*chatDecks_->GetAll())[static_cast<std::size_t>(index)]->SetUser(User(uid));
  }
  // Works for both chat response types, as they share these fields. A nonzero error makes the
  // response a failed one.
  template <typename T>
  static std::shared_ptr<T> Chat(int id, std::int64_t sender, int error = 0) {
    auto response = Response<T>(error);
    response->MessageId = id;
    response->SenderUid = sender;
    return response;
  }

  platform::SceneObject* root_ = nullptr;
  Journal shown_;
  FakeChatPool pool_;
  // Declared after shown_ and pool_, because members are initialised in declaration order and the
  // bubbles bind references to both. The pool holds pointers to these elements, so the vector must
  // not grow after SetUp.
  std::vector<FakeBubble> bubbles_{3, FakeBubble(shown_, pool_.free)};
  std::shared_ptr<DecksModel> chatDecks_;
  std::unique_ptr<InGameChatController> chat_;
};

// Sender 11's emoji has to wait although a third bubble is free, so the wait comes from the
// sender's own queue and not from a lack of bubbles.
TEST_F(ChatTest, OneSendersMessagesPlayInTurnWhileOtherSendersPlayAlongside) {
  SeatChat(0, 11);
  SeatChat(1, 22);
  Receive(Chat<GetChatMessageResponse>(0, 11));
  Receive(Chat<GetChatEmojiResponse>(3, 11));
  Receive(Chat<GetChatMessageResponse>(99, 22));  // no phrase: its digits are the key
  EXPECT_EQ(shown_, (Journal{"Display(0,<chat_hello>)", "Display(99,<99>)"}));
  // With the list emptied, the bubble finished next is the only one left to hand out. The emoji
  // can show only if that bubble was returned before the queue moved on.
  pool_.free.clear();
  bubbles_[2].Finish();  // the first bubble handed out was the last in the pool
  // An emoji reaches the view as its id with an empty text; the bubble view tests ask for one in
  // the same way.
  EXPECT_EQ(shown_.back(), "Display(3,)");
  EXPECT_EQ(ChatMessageKey(11), "chat_should");
}

TEST_F(ChatTest, AMessageWaitsForItsSendersSeatAndFailedResponsesAreIgnored) {
  Receive(Chat<GetChatMessageResponse>(1, 33));
  // These two carry the same id and sender as the good message, so only the error code sets them
  // apart.
  Receive(Chat<GetChatEmojiResponse>(1, 33, 4));
  Receive(Chat<GetChatMessageResponse>(1, 33, 4));
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Info,
                         "InGameChatController:: SendedNextElement : No Deck Found ! "));
  EXPECT_TRUE(log_.HasAt(DebugLogCapture::LogLevel::Info,
                         "[InGameChatController]::OnGetChatEmojiResponse is null or empty!"));
  SeatChat(2, 33);  // a seat without an anchor
  // The seat is found but has no anchor. The message must stay queued, since it is this same
  // message that shows from deck 0 below.
  chat_->DequeueNextElement();
  EXPECT_TRUE(shown_.empty());
  // User 33 now sits at decks 2 and 0, and the message shows, so the search settles on deck 0,
  // which has an anchor.
  SeatChat(0, 33);
  chat_->DequeueNextElement();
  EXPECT_EQ(shown_, Journal{"Display(1,<chat_luck>)"});
}

// Before the stand-up, bubble 2 shows 22's first message with message 4 waiting behind it, and
// bubble 1 shows 11's message as the latest.
TEST_F(ChatTest, AStandUpDropsTheQueueAndClearsTheLatestBubble) {
  SeatChat(0, 11);
  SeatChat(1, 22);
  Receive(Chat<GetChatMessageResponse>(0, 22));
  Receive(Chat<GetChatMessageResponse>(2, 11));
  Receive(Chat<GetChatMessageResponse>(4, 22));
  auto stand = Response<StandFromPositionResponse>();
  stand->GameUser = User(22);
  Receive(stand);
  // The latest bubble was 11's; it is cleared, and 22's waiting message is gone.
  EXPECT_EQ(shown_, (Journal{"Display(0,<chat_hello>)", "Display(2,<chat_thanks>)", "Clear"}));
  // Bubble 2 is still open with 22's first message. Ending it runs the callback that would have
  // started message 4, so a journal still at three entries shows that the queue is gone.
  bubbles_[2].Finish();
  EXPECT_EQ(shown_.size(), 3u);
}

TEST_F(ChatTest, ThePositionerUpdateDrivesTheChatButton) {
  struct Screen final : game::testing::NullBasicGameController {
    void UpdateChat(bool sitting) override { calls.push_back(sitting); }
    std::vector<bool> calls;
  };
  auto screen = std::make_shared<Screen>();
  // Without a controller the call is dropped, not saved for later: the list checked below has no
  // entry for it.
  chat_->OnUpdateUsers(true, false);  // no controller yet
  chat_->SetBasicGameController(screen);
  // The first argument changes between these two calls and the second does not, so the recorded
  // false and true show that the first is what reaches the screen.
  chat_->OnUpdateUsers(false, true);
  chat_->OnUpdateUsers(true, true);
  EXPECT_EQ(screen->calls, (std::vector<bool>{false, true}));
  // The screen owns the chat: the chat's hold on it must not keep it alive.
  const std::weak_ptr<Screen> held = screen;
  screen.reset();
  EXPECT_TRUE(held.expired());
  chat_->OnUpdateUsers(true, false);  // its controller is gone: nothing to update
  // Messages compare by value, a missing text differs from a given one, and equal messages must
  // hash alike to work as keys.
  EXPECT_EQ(ChatMessage(1, "a", 2), ChatMessage(1, "a", 2));
  EXPECT_NE(ChatMessage(1, "a", 2), ChatMessage(1, std::nullopt, 2));
  EXPECT_EQ(std::hash<ChatMessage>{}(ChatMessage(1, "a", 2)),
            std::hash<ChatMessage>{}(ChatMessage(1, "a", 2)));
}

// The bubble view over a real scene: its timing, its emojis and its return to the pool.
class ChatBubbleTest : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    auto& object = platform::CreateChild(*root_, "Bubble");
    auto& holder = platform::CreateChild(object, "Holder");
    ChatMessageView::Parts parts;
    parts.messageHolder = &platform::RectTransform::Of(holder);
    parts.textHolder = &platform::RectTransform::Of(platform::CreateChild(holder, "Text"));
    parts.messageText = parts.textHolder->GetSceneObject().AddComponent<platform::TextLabel>();
    parts.smileHolder = &platform::RectTransform::Of(platform::CreateChild(holder, "Smiles"));
    // Two animators make 0 and 1 the known emoji ids, so 2 is the first unknown one.
    for (int i = 0; i < 2; ++i) {
      parts.smileAnimators.push_back(
          platform::CreateChild(parts.smileHolder->GetSceneObject(), "Smile").AddComponent<SmileAnimator>());
    }
    // Copied before parts is moved into the view, so the tests can look at the same animators.
    smiles_ = parts.smileAnimators;
    view_ = object.AddComponent<ChatMessageView>();
    view_->SetParts(std::move(parts));
    view_->Initialize();
    seat_ =
        &platform::RectTransform::Of(platform::CreateChild(platform::CreateChild(*root_, "Hud"), "Anchor"));
  }
  // Counts completions instead of setting a flag, so a callback that runs twice shows up as a
  // number too high.
  void Show(int id, const std::string& text) {
    view_->Display(id, text, seat_, [this] { ++done_; });
  }

  ChatMessageView* view_ = nullptr;
  platform::RectTransform* seat_ = nullptr;
  std::vector<SmileAnimator*> smiles_;
  int done_ = 0;
};

TEST_F(ChatBubbleTest, ATextBubbleLastsThreeSecondsAndGoesBackToThePool) {
  Show(0, "hello");
  // The two steps fall on either side of the limit: 2.9 s is still open, 2.9 + 0.2 = 3.1 s has
  // closed.
  Frames(2.9);
  EXPECT_EQ(done_, 0);
  EXPECT_TRUE(pool_.returned.empty());
  Frames(0.2);
  EXPECT_EQ(done_, 1);
  EXPECT_EQ(pool_.returned, std::vector<ChatMessageView*>{view_});
}

TEST_F(ChatBubbleTest, AnEmojiShowsAfterTheBubbleGrowsAndAnUnknownOneCompletesAtOnce) {
  Show(1, "");
  // Display leaves the emoji hidden; it appears within the next 0.3 s of frames.
  EXPECT_FALSE(smiles_[1]->GetSceneObject().ActiveSelf());
  Frames(0.3);
  EXPECT_TRUE(smiles_[1]->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(smiles_[0]->GetSceneObject().ActiveSelf());
  Frames(2.8);
  EXPECT_EQ(done_, 1);

  // Id 2 has no animator, so the bubble completes inside Display with no frame run. It must still
  // call back and return to the pool, or the sender's next message would get no signal to start.
  Show(2, "");
  EXPECT_EQ(done_, 2);
  EXPECT_EQ(pool_.returned.size(), 2u);
}

TEST_F(ChatBubbleTest, ClearEndsTheBubbleOnceAndALateEmojiTimerTouchesNothing) {
  Show(0, "");
  Frames(0.3);
  view_->Clear();
  EXPECT_EQ(done_, 1);
  // The same view is reused while the cleared emoji's wait is still pending. The text is open at
  // 2.6 s and over at 2.6 + 0.5 = 3.1 s, so a stale timer acting on the view would push the count
  // to 2 too early.
  Show(0, "next");
  Frames(2.6);  // the cleared emoji's wait runs out here
  EXPECT_EQ(done_, 1);
  Frames(0.5);
  EXPECT_EQ(done_, 2);
  EXPECT_EQ(pool_.returned.size(), 2u);
}

}  // namespace
}  // namespace kavrik::game::model::testing
