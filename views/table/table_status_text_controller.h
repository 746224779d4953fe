// TableStatusTextController: the one status line in the middle of the table (waiting for the
// players, the next hand or a decision, a tie, the pot at its limit, the amount over it), with an
// optional row of animated dots and an optional self-closing time. Requests that come while a line
// is shown wait in a queue; the queue's first entry is the line shown.
//
// A request's text is the localized term of the status's pair (the scene's pair list); an amount
// above 0 fills its "{0}" in chip format with "$". A text that is not a valid format is shown as
// it stands, with an Error, rather than failing the request. A request whose text is already
// queued (the shown line included) is dropped with a warning; a status without a pair is dropped
// with an Error. While disabled nothing is queued, but the line shown still plays out.
//
// Hiding is refused while the line's auto-close time runs, for an empty line, and for a line
// without auto-close that has others waiting behind it: a persistent waiting text then stays
// until its successor may take over. Otherwise the line fades out over 0.3 s, is closed, and the
// next queued entry shows with its own dots and auto-close.
//
// Dots: ".", "..", "..." at 0.25 s steps, 0.25 s more, then one fewer every 0.05 s, and again,
// until the dot text's object is switched off.
//
// A scene component beside the table view; main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/views/mono_view.h"
#include "game/tables/table_view.h"
#include "platform/engine/enumerator.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_types.h"

namespace kavrik::views {

enum class TableStatusPair : std::int32_t {
  TermPotLimitThePotHasReached = 0,
  TermPotLimitExceededAmount = 1,
  TermWaitForNextHand = 2,
  TermTieStatus = 3,
  TermWaitForDecision = 4,
  TermWaitingText = 5,
};

struct TableStatusTextPairs {
  game::tables::TableStatus TableStatus;
  TableStatusPair TextField;
};

// The term keys of the status texts, and their localized texts by field.
class TableStatusTextFields {
 public:
  static constexpr const char* TermPotLimitThePotHasReached = "pot_limit_status_reached";
  static constexpr const char* TermPotLimitExceededAmount = "pot_limit_status_exceeded";
  static constexpr const char* TermWaitForNextHand = "wait_for_next_hand";
  static constexpr const char* TermTieStatus = "tie_status_text";
  static constexpr const char* TermWaitForDecision = "wait_for_decision";
  static constexpr const char* TermWaitingText = "waiting_for_the_players";

  static const char* Key(TableStatusPair field);
  std::string operator[](TableStatusPair field) const;
};

struct TableTextAnimationSettings {
  std::string Message;
  platform::TextAnchor TextAlignmentOptions = platform::TextAnchor::MiddleCenter;
  bool EnableDotAnimation = false;
  float AutoCloseTimer = 0.0f;
};

class TableStatusTextController final : public app::views::MonoView {
 public:
  static constexpr const char* DotSuffix = ".";
  static constexpr double kFadeDuration = 0.3;

  // Scene set-up (the prefab's builder).
  void SetParts(platform::TextLabel* statusText, platform::TextLabel* dotText,
                platform::RectTransform* statusBox, std::vector<TableStatusTextPairs> pairs);

  void ShowStatusText(game::tables::TableStatus status, bool dotAnimation, std::int64_t amount,
                      float autoCloseTimer);
  void HideStatusText();
  void EnableStatusText() { isEnabled_ = true; }
  void DisableStatusText();
  void Clear();

  bool IsEnabled() const { return isEnabled_; }
  bool IsViewBusy() const { return isViewBusy_; }
  std::size_t QueuedCount() const { return persistentMessages_.size(); }
  platform::TextLabel* StatusText() const { return tableStatusText_.Get(); }
  platform::TextLabel* DotText() const { return tableDotText_.Get(); }

 private:
  std::optional<std::string> TextOf(game::tables::TableStatus status, std::int64_t amount) const;
  void ProcessMessages();
  void Show(const TableTextAnimationSettings& line);
  void CloseLine();
  void EndOfLine();
  void StopDotAnimation();
  void StopAutoClose();
  platform::Enumerator AutoClose(float seconds);
  platform::Enumerator DotAnimation(int dotCount);

  platform::ObjectRef<platform::TextLabel> tableStatusText_;
  platform::ObjectRef<platform::TextLabel> tableDotText_;
  platform::ObjectRef<platform::RectTransform> tableStatusTextTransform_;
  std::vector<TableStatusTextPairs> tableStatusTextPairs_;
  TableStatusTextFields filedTexts_;
  platform::RoutineHandle tableStatusDotAnimationRoutine_;
  std::deque<TableTextAnimationSettings> persistentMessages_;
  bool isViewBusy_ = false;
  bool isEnabled_ = true;
  std::optional<TableTextAnimationSettings> latestMessage_;
  platform::RoutineHandle showTextRoutine_;
};

}  // namespace kavrik::views
