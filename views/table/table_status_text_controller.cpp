/*
 * Runs a first-in, first-out queue of status lines on one pair of labels. ShowStatusText builds
 * the text and queues it, and ProcessMessages shows the front entry if nothing else is up. A line
 * ends through HideStatusText, whose fade-out calls CloseLine, then EndOfLine, which removes the
 * entry and goes back to ProcessMessages. isViewBusy_ marks that the front entry is on screen, and
 * latestMessage_ is a copy of it. Two coroutine handles, for the dots and the auto-close, belong
 * to the shown line and must be stopped before the next line starts its own.
 */
#include "views/table/table_status_text_controller.h"

#include <algorithm>
#include <utility>

#include "app/localization/localization.h"
#include "app/reporting/logger.h"
#include "app/util/tween_extensions.h"
#include "app/util/util.h"
#include "core/text/format.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/yield_instruction.h"
#include "views/view_tweens.h"

namespace kavrik::views {

namespace {

using app::reporting::Logger;
using game::tables::TableStatus;

constexpr double kDotStep = 0.25;
constexpr double kDotShrinkStep = 0.05;
constexpr int kDotCount = 3;

// Without a label there is nothing to fade, so the completion runs at once. HideStatusText relies
// on this: CloseLine is still reached and the queue moves on.
void FadeText(platform::TextLabel* label, float alpha, double duration,
              std::function<void()> onComplete = {}) {
  if (label == nullptr) {
    if (onComplete) onComplete();
    return;
  }
  auto tween = FadeTo(*label, alpha, duration);
  if (onComplete) tween->OnComplete(std::move(onComplete));
}

void SetText(platform::TextLabel* label, std::string text) {
  if (label != nullptr) label->SetText(std::move(text));
}

}  // namespace

// The switch has no default, which lets a compiler warn when an enumerator is added without a key.
// A value outside the enumerators falls through to the last return.
const char* TableStatusTextFields::Key(TableStatusPair field) {
  switch (field) {
    case TableStatusPair::TermPotLimitThePotHasReached: return TermPotLimitThePotHasReached;
    case TableStatusPair::TermPotLimitExceededAmount: return TermPotLimitExceededAmount;
    case TableStatusPair::TermWaitForNextHand: return TermWaitForNextHand;
    case TableStatusPair::TermTieStatus: return TermTieStatus;
    case TableStatusPair::TermWaitForDecision: return TermWaitForDecision;
    case TableStatusPair::TermWaitingText: return TermWaitingText;
  }
  return "";
}

std::string TableStatusTextFields::operator[](TableStatusPair field) const {
  return app::localization::Localization::Localized(Key(field));
}

void TableStatusTextController::SetParts(platform::TextLabel* statusText, platform::TextLabel* dotText,
                                         platform::RectTransform* statusBox,
                                         std::vector<TableStatusTextPairs> pairs) {
  tableStatusText_ = statusText;
  tableDotText_ = dotText;
  tableStatusTextTransform_ = statusBox;
  tableStatusTextPairs_ = std::move(pairs);
}

// An empty optional means only that no pair exists for the status. If a status is paired twice,
// the first pair wins. An amount of 0 or less skips formatting, so a "{0}" in the term would then
// stay visible.
std::optional<std::string> TableStatusTextController::TextOf(TableStatus status, std::int64_t amount) const {
  const auto pair = std::find_if(tableStatusTextPairs_.begin(), tableStatusTextPairs_.end(),
                                 [status](const TableStatusTextPairs& p) { return p.TableStatus == status; });
  if (pair == tableStatusTextPairs_.end()) return std::nullopt;
  std::string text = filedTexts_[pair->TextField];
  if (amount <= 0) return text;
  const std::string chips = app::Util::ChipFormat(amount, true);
  const core::FormatArg args[] = {core::FormatArg(chips)};
  std::optional<std::string> formatted = core::TryFormat(text, args);
  if (formatted) return formatted;
  Logger::Error(
      "[TableStatusTextController]::ShowStatusText: \"{0}\" is not a valid format, so it shows as it is.",
      text);
  return text;
}

void TableStatusTextController::ShowStatusText(TableStatus status, bool dotAnimation, std::int64_t amount,
                                               float autoCloseTimer) {
  if (!isEnabled_) return;
  std::optional<std::string> text = TextOf(status, amount);
  if (!text) {
    Logger::Error("[TableStatusTextController]::ShowStatusText: no text is paired with the status {0}.",
                  static_cast<int>(status));
    return;
  }
  // Duplicates are judged by the finished text, not by the status: one status with two amounts
  // makes two entries if its term has a "{0}".
  const bool exists =
      std::any_of(persistentMessages_.begin(), persistentMessages_.end(),
                  [&](const TableTextAnimationSettings& queued) { return queued.Message == *text; });
  if (exists) {
    Logger::Warn("[TableStatusTextController]::  " + *text + " is already exists!");
    return;
  }
  persistentMessages_.push_back(
      {std::move(*text), platform::TextAnchor::MiddleCenter, dotAnimation, autoCloseTimer});
  // When a line is up, the new entry just waits; EndOfLine gets to it later.
  if (!isViewBusy_) ProcessMessages();
}

// The front entry is copied, not removed, so while a line is shown the queue size counts it too.
// Call this only when no line is up, as it would otherwise restart the front one.
void TableStatusTextController::ProcessMessages() {
  if (persistentMessages_.empty()) return;
  latestMessage_ = persistentMessages_.front();
  isViewBusy_ = true;
  Show(*latestMessage_);
  Logger::Info("[TableStatusTextController]: " + latestMessage_->Message);
}

// The text is set before the box is measured, so PreferredSize belongs to the new line. Only the
// width follows it; the height is kept.
void TableStatusTextController::Show(const TableTextAnimationSettings& line) {
  platform::TextLabel* status = StatusText();
  SetText(status, line.Message);
  if (status != nullptr) {
    if (platform::RectTransform* box = tableStatusTextTransform_.Get())
      box->SetSizeDelta({status->PreferredSize().x, box->SizeDelta().y});
  }
  // The closing line's fades end here: the dot fade's end would empty the new line's dots.
  app::TweenExtensions::KillAnimation(status);
  app::TweenExtensions::KillAnimation(DotText());
  FadeText(status, 1.0f, kFadeDuration);
  FadeText(DotText(), 1.0f, kFadeDuration);
  // A dot loop left running would append to the same label as the new one.
  StopDotAnimation();
  if (line.AutoCloseTimer > 0.0f) {
    StopAutoClose();
    showTextRoutine_ = StartCoroutine(AutoClose(line.AutoCloseTimer));
  }
  if (line.EnableDotAnimation && DotText() != nullptr)
    tableStatusDotAnimationRoutine_ = StartCoroutine(DotAnimation(kDotCount));
}

platform::Enumerator TableStatusTextController::AutoClose(float seconds) {
  co_yield platform::WaitForSeconds{seconds};
  // The handle is dropped before hiding because HideStatusText refuses while this routine counts
  // as running, and it is still running here.
  showTextRoutine_ = {};
  HideStatusText();
}

// One cycle takes 4 x 0.25 + 3 x 0.05 = 1.15 s. The text found at the start is put back after each
// cycle and when the object is inactive, which is checked only between cycles.
platform::Enumerator TableStatusTextController::DotAnimation(int dotCount) {
  platform::TextLabel* dots = DotText();
  const std::string initial = dots->Text();
  while (true) {
    if (!dots->GetSceneObject().ActiveInHierarchy()) {
      dots->SetText(initial);
      co_return;
    }
    for (int i = 0; i < dotCount; ++i) {
      co_yield platform::WaitForSeconds{kDotStep};
      dots->SetText(dots->Text() + DotSuffix);
    }
    co_yield platform::WaitForSeconds{kDotStep};
    for (int i = 0; i < dotCount; ++i) {
      co_yield platform::WaitForSeconds{kDotShrinkStep};
      std::string text = dots->Text();
      // Removing one char removes one whole dot because DotSuffix is a single byte. The check
      // covers a label emptied in mid-cycle, since pop_back on an empty string is undefined.
      if (!text.empty()) text.pop_back();
      dots->SetText(std::move(text));
    }
    dots->SetText(initial);
  }
}

void TableStatusTextController::HideStatusText() {
  if (!isViewBusy_) {
    EndOfLine();
    return;
  }
  if (showTextRoutine_.IsRunning()) return;
  if (!latestMessage_ || latestMessage_->Message.empty()) return;
  // The shown line is still in the queue, so a size of 2 means one entry is waiting.
  if (persistentMessages_.size() >= 2 && latestMessage_->AutoCloseTimer <= 0.0f) return;
  const bool dots = latestMessage_->EnableDotAnimation;
  // The fade can outlast this component, so its callbacks go through a reference that is tested
  // first.
  const platform::ObjectRef<TableStatusTextController> self(this);
  FadeText(StatusText(), 0.0f, kFadeDuration, [self] {
    if (TableStatusTextController* controller = self.Get()) controller->CloseLine();
  });
  if (dots) {
    FadeText(DotText(), 0.0f, kFadeDuration, [self] {
      if (TableStatusTextController* controller = self.Get()) {
        SetText(controller->DotText(), "");
        controller->StopDotAnimation();
      }
    });
  }
}

void TableStatusTextController::CloseLine() {
  // The line's own dots and auto-close end here, before the next entry starts its own.
  StopDotAnimation();
  StopAutoClose();
  SetText(StatusText(), "");
  SetText(DotText(), "");
  EndOfLine();
}

// Removes the front entry only if it was being shown. When idle, the front has not been seen yet,
// so it is kept and shown now.
void TableStatusTextController::EndOfLine() {
  if (persistentMessages_.empty()) return;
  if (isViewBusy_) persistentMessages_.pop_front();
  isViewBusy_ = false;
  latestMessage_.reset();
  ProcessMessages();
}

void TableStatusTextController::StopDotAnimation() {
  if (tableStatusDotAnimationRoutine_.IsRunning()) StopCoroutine(tableStatusDotAnimationRoutine_);
  tableStatusDotAnimationRoutine_ = {};
}

void TableStatusTextController::StopAutoClose() {
  if (showTextRoutine_.IsRunning()) StopCoroutine(showTextRoutine_);
  showTextRoutine_ = {};
}

// Entries already queued are kept and still get their turn; only new requests are turned away.
void TableStatusTextController::DisableStatusText() {
  isEnabled_ = false;
  HideStatusText();
}

// The queue is emptied first, so an EndOfLine reached during the rest finds nothing to show.
// isEnabled_ is left as it was, so a disabled controller stays disabled.
void TableStatusTextController::Clear() {
  persistentMessages_.clear();
  StopAllCoroutines();
  tableStatusDotAnimationRoutine_ = {};
  showTextRoutine_ = {};
  latestMessage_.reset();
  isViewBusy_ = false;
  app::TweenExtensions::KillAnimation(StatusText());
  app::TweenExtensions::KillAnimation(DotText());
  SetText(StatusText(), "");
  SetText(DotText(), "");
  ProcessMessages();
}

}  // namespace kavrik::views
