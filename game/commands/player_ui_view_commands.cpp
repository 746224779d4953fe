/*
 * Plays the discard and fold looks as tweens that all start at time 0 of one sequence, and
 * switches the result badges directly. The two looks build their sequence in Play and hand it to
 * PlaySequence, whose end callback completes the command. A force or terminate reaches Stop first
 * and then the same completion, which lets the sequence go. Null scene elements are passed over.
 */
#include "game/commands/player_ui_view_commands.h"

#include <string>
#include <utility>

#include "platform/engine/scene_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace kavrik::game::commands {

using platform::Color;
using platform::Graphic;
using platform::Sequence;
using platform::Tweens;
using tables::PlayerGameState;

namespace {

// The graphics a look tints: the avatar and the listed images.
std::vector<Graphic*> TintedImages(const model::PlayerUiViewExpandShrinkAnimationData& data) {
  // Leaves nulls out, so callers can dereference each pointer without a check.
  std::vector<Graphic*> graphics;
  if (data.profileRawImage) graphics.push_back(data.profileRawImage);
  for (platform::Image* image : data.ImageList) {
    if (image) graphics.push_back(image);
  }
  return graphics;
}

void JoinColor(Sequence& sequence, Graphic& graphic, Color end, double duration) {
  // Both lambdas hold the graphic by reference, so it has to outlive the sequence. Inserting at
  // 0.0 makes the tweens run side by side: three of 0.5 s give a sequence of 0.5 s, not 1.5 s.
  sequence.Insert(0.0, Tweens::To([&graphic] { return graphic.GetColor(); },
                                  [&graphic](Color color) { graphic.SetColor(color); }, end, duration)
                           ->SetTarget(graphic));
}

void JoinFade(Sequence& sequence, Graphic& graphic, float alpha, double duration) {
  sequence.Insert(0.0, Tweens::Fade(
                           graphic, [&graphic] { return graphic.GetColor(); },
                           [&graphic](Color color) { graphic.SetColor(color); }, alpha, duration));
}

void SetActive(platform::SceneObject* badge, bool active) {
  if (badge) badge->SetActive(active);
}

}  // namespace

void SequenceLookCommand::PlaySequence(std::shared_ptr<Sequence> sequence, double delay) {
  // A discard reset inserts no tweens, so without a delay there is nothing to wait for and the
  // command completes within Play.
  if (sequence->Duration(false) <= 0.0 && delay <= 0.0) {
    sequence->Kill(false);
    Complete();
    return;
  }
  // The interval goes after the longest tween: a 0.5 s look with a delay of 2 completes after 2.5
  // s.
  if (delay > 0.0) sequence->AppendInterval(delay);
  sequence_ = std::move(sequence);
  // Then holds the command weakly, so the sequence stored in the command does not keep its own
  // owner alive.
  sequence_->OnComplete(Then(&SequenceLookCommand::Complete));
}

void SequenceLookCommand::Stop() {
  if (sequence_) sequence_->Kill(false);
}

void SequenceLookCommand::OnCommandCompleted() {
  sequence_.reset();
  PresentationCommand::OnCommandCompleted();
}

void PlayerUiViewDiscardCommand::Play() {
  const auto& look = animationData_.DiscardAnimationData;
  auto sequence = Tweens::NewSequence();
  if (reset_) {
    if (animationData_.DiscardCountText) animationData_.DiscardCountText->SetText("");
    for (Graphic* graphic : TintedImages(look)) graphic->SetColor(Color::White());
    if (animationData_.CounterText) animationData_.CounterText->SetColor(Color::White());
    for (platform::TextLabel* text : look.TextList) {
      if (text) text->GetTransform().SetLocalScale({0.0F, 0.0F, 0.0F});
    }
  } else {
    for (Graphic* graphic : TintedImages(look)) JoinColor(*sequence, *graphic, look.FadeColor, look.Duration);
    if (animationData_.CounterText)
      JoinColor(*sequence, *animationData_.CounterText, animationData_.CounterTextColor, look.Duration);
    for (platform::TextLabel* text : look.TextList) {
      if (text) sequence->Insert(0.0, Tweens::Scale(text->GetTransform(), 1.0F, look.Duration));
    }
    if (animationData_.DiscardCountText)
      animationData_.DiscardCountText->SetText(std::to_string(discardCount_));
  }
  // The reset branch leaves the sequence empty, yet delay_ still applies, so a reset with a delay
  // completes only after it.
  PlaySequence(std::move(sequence), delay_);
}

void PlayerUiViewFoldCommand::Play() {
  const auto& look = animationData_.FoldAnimationData;
  const Color tint = reset_ ? Color::White() : look.FadeColor;
  // Half of the tint's alpha: a FadeColor.a of 0.5 takes the texts to 0.25, while a reset takes
  // them to 1.
  const float textAlpha = reset_ ? 1.0F : look.FadeColor.a / 2.0F;
  auto sequence = Tweens::NewSequence();
  for (Graphic* graphic : TintedImages(look)) JoinColor(*sequence, *graphic, tint, look.Duration);
  for (platform::TextLabel* text : look.TextList) {
    if (text) JoinFade(*sequence, *text, textAlpha, look.Duration);
  }
  PlaySequence(std::move(sequence), 0.0);
}

void PlayerUiViewGameStateCommand::Play() {
  if (reset_) {
    SetActive(stateGameObjects_.WinnerImage, false);
    SetActive(stateGameObjects_.TieImage, false);
    SetActive(stateGameObjects_.KavrikImage, false);
  } else if (gameState_ == PlayerGameState::Winner) {
    SetActive(stateGameObjects_.WinnerImage, true);
  } else if (gameState_ == PlayerGameState::Tie) {
    SetActive(stateGameObjects_.TieImage, true);
  } else if (gameState_ == PlayerGameState::Kavrik) {
    SetActive(stateGameObjects_.KavrikImage, true);
  }
  Complete();
}

}  // namespace kavrik::game::commands
