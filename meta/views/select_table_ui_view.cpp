/*
 * Drives the table selection screen and fills two information screens from text and table lists.
 * The selection screen stays at zero scale until table data arrives, then hands the slider its
 * levels and listens for its steps. A step goes to the controller first and then animates the
 * jackpot panel, upwards or downwards depending on the step shown before it. Buttons forward to
 * the controller, and the play button's action follows the buy-in flag stored with its text. Parts
 * are held as object references and checked at use, so a missing label, slider or button skips its
 * own work.
 */
#include "meta/views/select_table_ui_view.h"

#include <utility>

#include "app/audio/audio_manager.h"
#include "app/controllers/i_controller.h"
#include "app/util/util.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"

namespace kavrik::meta {

namespace {

constexpr double kPunchSeconds = 0.3;
constexpr double kTintSeconds = 0.15;
constexpr platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Builds a colour tween that does not depend on the image outliving it: both callbacks look the
// image up again, the getter falling back to white and the setter doing nothing once it is gone.
// The caller must place the returned tween in a sequence.
std::shared_ptr<platform::Tweener> Tint(platform::Image& image, platform::Color to, double seconds) {
  const platform::ObjectRef<platform::Image> target(&image);
  auto tween =
      platform::Tweens::To([target] { return target.Get() != nullptr ? target.Get()->GetColor() : kWhite; },
                           [target](platform::Color value) {
                             if (platform::Image* i = target.Get()) i->SetColor(value);
                           },
                           to, seconds);
  tween->SetTarget(platform::TweenTarget(image));
  return tween;
}

// Takes a null label so that callers can pass the result of a reference's Get() directly.
void Fill(platform::TextLabel* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}

}  // namespace

// makeStepMark may be empty; the view then leaves the slider's marks and step count as they are.
void SelectTableUiView::SetParts(Parts parts) {
  walletText_ = parts.walletText;
  stepColorSlider_ = parts.stepColorSlider;
  autoBuyToggle_ = parts.autoBuyToggle;
  buyAtMaxToggle_ = parts.buyAtMaxToggle;
  buyButtonText_ = parts.buyButtonText;
  jackpotPanel_ = parts.jackpotPanel;
  buyButton_ = parts.buyButton;
  makeStepMark_ = std::move(parts.makeStepMark);
}

// Grows the pool of marks to the table count and never shrinks it, since updates may bring fewer
// tables and later more. With five marks and three tables, marks 0 to 2 are active and listed in
// the slider, while 3 and 4 are only hidden.
void SelectTableUiView::SetStepMarks(app::StepColorSlider& slider, std::size_t tableCount) {
  // The knob snaps to the marks' points, so every table type needs its mark, and only those show.
  while (makeStepMark_ && stepMarks_.size() < tableCount) {
    app::StepUiView* mark = makeStepMark_();
    // A factory that yields nothing must end the loop, because the pool would not grow and the
    // condition would stay true.
    if (mark == nullptr) break;
    stepMarks_.emplace_back(mark);
  }
  // The slider's list is rebuilt from the pool on each call, so hidden or destroyed marks do not
  // linger in it.
  slider.stepUiViews.clear();
  for (std::size_t i = 0; i < stepMarks_.size(); ++i) {
    app::StepUiView* mark = stepMarks_[i].Get();
    if (mark == nullptr) continue;
    mark->GetSceneObject().SetActive(i < tableCount);
    if (i < tableCount) slider.stepUiViews.push_back(mark);
  }
  slider.stepCount = static_cast<int>(tableCount);
}

void SelectTableUiView::SetController(std::weak_ptr<app::controllers::IController> controller) {
  MonoUiView::SetController(std::move(controller));
  // Nothing shows before the data.
  GetSceneObject().GetTransform().SetLocalScale(platform::Vector3::Zero());
}

// Null when there is no controller or it does not implement ISelectTableController, so each caller
// tests the result before using it.
std::shared_ptr<ISelectTableController> SelectTableUiView::Controller() const {
  return std::dynamic_pointer_cast<ISelectTableController>(ViewController());
}

void SelectTableUiView::OnSelectTableUpdated(std::int64_t wallet, const std::shared_ptr<TableList>& tables,
                                             std::int64_t /*min*/, std::int64_t /*max*/, bool autoBuyIn,
                                             bool buyAtMax) {
  if (auto* toggle = autoBuyToggle_.Get()) toggle->SetValue(autoBuyIn);
  if (auto* toggle = buyAtMaxToggle_.Get()) toggle->SetValue(buyAtMax);
  // The list is shared, not copied; the view keeps it alive until the next update replaces it.
  tablePropertiesPrints_ = tables;
  wallet_ = wallet;
  Fill(walletText_.Get(), app::Util::ChipFormat("Wallet ", wallet, true, true));
  if (app::StepColorSlider* slider = stepColorSlider_.Get();
      slider != nullptr && tables != nullptr && !tables->empty()) {
    std::vector<app::SliderTableLevel> levels;
    for (const auto& print : *tables) {
      app::SliderTableLevel level;
      // Both values are needed here; a table with a shorter list keeps the level's default
      // buy-ins.
      if (print->MinMaxBuyIns != nullptr && print->MinMaxBuyIns->size() >= 2) {
        level.MinMaxBuyIns = {(*print->MinMaxBuyIns)[0], (*print->MinMaxBuyIns)[1]};
      }
      level.Ante = print->Ante;
      level.PotLimit = print->PotLimit;
      level.JackpotLimit = print->JackpotLimit;
      level.TableEnabled = print->TableEnabled;
      levels.push_back(level);
    }
    // The ends of the ranges are the first and last tables in list order; no minimum or maximum is
    // searched for, so the order of the list decides what the slider's texts span.
    const app::SliderTableLevel first = levels.front();
    const app::SliderTableLevel last = levels.back();
    slider->SetTablePropertiesPrint(levels, wallet);
    // Updates can come repeatedly but the listener is added once; otherwise one step would run
    // UpdateFillAmount several times. It captures an object reference instead of this, so a step
    // reported after the view is gone does nothing.
    if (!stepListenerAdded_) {
      stepListenerAdded_ = true;
      const platform::ObjectRef<SelectTableUiView> self(this);
      slider->AddListenerToUpdateStep([self](int step) {
        if (SelectTableUiView* view = self.Get()) view->UpdateFillAmount(step);
      });
    }
    if (makeStepMark_) SetStepMarks(*slider, levels.size());
    // Half the wallet by integer division, used for all five rows: a wallet of 1001 gives 500.
    const std::int64_t start = wallet / 2;
    slider->SetMinMaxBuyInForText({
        {first.Ante, last.Ante, start, wallet},
        {first.PotLimit, last.PotLimit, start, wallet},
        {first.MinMaxBuyIns[0], last.MinMaxBuyIns[0], start, wallet},
        {first.MinMaxBuyIns[1], last.MinMaxBuyIns[1], start, wallet},
        {first.JackpotLimit, last.JackpotLimit, start, wallet},
    });
  }
  // Outside the table check, so the screen appears even when the list is null or empty.
  GetSceneObject().GetTransform().SetLocalScale(platform::Vector3::One());
}

bool SelectTableUiView::GetBuyInToggleValue() const {
  const auto* toggle = autoBuyToggle_.Get();
  return toggle != nullptr && toggle->Value();
}

bool SelectTableUiView::GetBuyAtMaxToggleValue() const {
  const auto* toggle = buyAtMaxToggle_.Get();
  return toggle != nullptr && toggle->Value();
}

// Returns the panel to white and full scale. A sequence killed midway leaves its last colour and
// scale behind, and the next punch would otherwise start from those.
void SelectTableUiView::ResetJackpotPanel() {
  if (sequence_ != nullptr) {
    // The member is cleared before Kill, so anything that Kill runs already finds no current
    // sequence.
    const auto sequence = std::move(sequence_);
    sequence_ = nullptr;
    sequence->Kill();
  }
  if (platform::Image* image = jackpotPanel_.JackpotImage.Get()) {
    image->SetColor(kWhite);
    image->GetSceneObject().GetTransform().SetLocalScale(platform::Vector3::One());
  }
  if (platform::TextLabel* text = jackpotPanel_.JackpotLimitText.Get()) {
    text->GetSceneObject().GetTransform().SetLocalScale(platform::Vector3::One());
  }
}

// Runs for every step the slider reports. The controller call and the panel reset come before the
// comparison, so a repeated step still reports its id and stops a running animation, but starts no
// sound or new sequence.
void SelectTableUiView::UpdateFillAmount(int tableId) {
  if (auto controller = Controller()) controller->SetTableId(tableId);
  ResetJackpotPanel();
  if (tableId == tableId_) {
    initialUpdatedFillAmount_ = false;
    return;
  }
  const bool higher = tableId > tableId_;
  // The flag silences one step only: it is cleared on both paths, whether or not the table
  // changed.
  if (!initialUpdatedFillAmount_) {
    if (auto* audio = app::audio::AudioManager::ExistingInstance())
      audio->PlaySfx(app::audio::SoundType::SelectTable, false);
  }
  initialUpdatedFillAmount_ = false;
  sequence_ = platform::Tweens::NewSequence();
  // The sign turns the same punch into growth or shrinking: 0.2 on the image's x and y for a
  // higher table, -0.2 for a lower one, and half of that on the text.
  const float sign = higher ? 1.0f : -1.0f;
  if (higher) {
    if (auto* coins = jackpotPanel_.CoinParticle.Get()) coins->Play();
    if (auto* light = jackpotPanel_.JackpotLight.Get()) light->Play();
  }
  if (platform::Image* image = jackpotPanel_.JackpotImage.Get()) {
    if (!higher) {
      // Grey from 0 to 0.15 seconds, then back to white until 0.3, so the tint ends together with
      // the punch.
      sequence_->Insert(0.0, Tint(*image, kGrey, kTintSeconds));
      sequence_->Insert(kTintSeconds, Tint(*image, kWhite, kTintSeconds));
    }
    sequence_->Insert(0.0, platform::Tweens::Punch(image->GetSceneObject().GetTransform(),
                                                   platform::TransformProperty::Scale,
                                                   {0.2f * sign, 0.2f * sign, 1.0f}, kPunchSeconds, 1, 0.0f));
  }
  if (platform::TextLabel* text = jackpotPanel_.JackpotLimitText.Get()) {
    sequence_->Insert(0.0, platform::Tweens::Punch(text->GetSceneObject().GetTransform(),
                                                   platform::TransformProperty::Scale,
                                                   {0.1f * sign, 0.1f * sign, 1.0f}, kPunchSeconds, 1, 0.0f));
  }
  sequence_->Play();
  // Stored last, because the direction above is worked out against the previous table.
  tableId_ = tableId;
}

void SelectTableUiView::SetPlayButtonText(bool buyInEnabled) {
  if (app::ScaleButton* button = buyButton_.Get()) {
    button->SetButtonEnabled(true);
    button->SetInteractable(true);
  }
  // This flag, not the label, decides what OnBuyButtonPressed asks of the controller.
  buyInEnabled_ = buyInEnabled;
  Fill(buyButtonText_.Get(), buyInEnabled ? kPlayNowText : kBuyChipsText);
  if (auto controller = Controller()) controller->CloseDisableTopPopUp();
}

// Leaves buyInEnabled_ untouched, although the text changes; the next SetPlayButtonText sets flag
// and text together again and closes the popup opened here.
void SelectTableUiView::SetOnDisablePlayButton() {
  if (app::ScaleButton* button = buyButton_.Get()) {
    button->SetButtonEnabled(false);
    button->SetInteractable(false);
  }
  if (auto controller = Controller()) controller->ShowDisableTopPopUp();
  Fill(buyButtonText_.Get(), kPlayNowText);
}

void SelectTableUiView::OnBuyButtonPressed() {
  if (app::ScaleButton* button = buyButton_.Get()) button->SetButtonEnabled(true);
  const auto controller = Controller();
  if (controller == nullptr) return;
  buyInEnabled_ ? controller->OnBuyInButtonPressed() : controller->OnBuyChipsButtonPressed();
}

void SelectTableUiView::OnJackpotFAQButtonPressed() {
  if (auto controller = Controller()) controller->OnJackpotFAQPressed();
}

void SelectTableUiView::OnTableFAQButtonPressed() {
  if (auto controller = Controller()) controller->OnTableFAQPressed();
}

void SelectTableUiView::SetBuyInOnClosed() {
  if (auto controller = Controller()) controller->SetBuyInOnClosed();
}

// Asks the controller only while the toggle is off; a missing toggle counts as off.
void SelectTableUiView::CheckBuyInAtMaxToggle() {
  if (GetBuyAtMaxToggleValue()) return;
  if (auto controller = Controller()) controller->ShouldBuyInAtMaxToggleShow();
}

void SelectTableUiView::AddStep(bool add) {
  if (app::StepColorSlider* slider = stepColorSlider_.Get()) slider->AddStep(add);
}

// The sequence is killed before the base class releases the view, so it does not go on animating
// the panel afterwards.
void SelectTableUiView::Release() {
  if (sequence_ != nullptr) sequence_->Kill();
  sequence_ = nullptr;
  MonoUiView::Release();
}

// ---- Information screens ----

void TableFaqUiView::SetTexts(
    platform::TextLabel* header,
    const std::vector<std::pair<platform::TextLabel*, platform::TextLabel*>>& areas) {
  headerText_ = header;
  // Replaces the earlier labels, so a second call does not append to them.
  areas_.clear();
  for (const auto& [title, info] : areas) areas_.emplace_back(title, info);
}

void TableFaqUiView::SetLocalizedTextAreas(const std::string& header, const std::vector<TextArea>& areas) {
  Fill(headerText_.Get(), header);
  // Texts and label pairs are matched by index up to the shorter list; labels beyond the texts
  // keep what they showed.
  for (std::size_t i = 0; i < areas.size() && i < areas_.size(); ++i) {
    Fill(areas_[i].first.Get(), areas[i].Header);
    Fill(areas_[i].second.Get(), areas[i].Info);
  }
}

void TableFaqUiView::OnCloseButtonPressed() {
  if (const auto controller = ViewController()) controller->Close();
}

// The rows must come in table order, because SetTableProperties fills row i from table i.
void JackpotFaqUiView::SetTexts(
    platform::TextLabel* header,
    const std::vector<std::pair<platform::TextLabel*, platform::TextLabel*>>& areas,
    std::vector<TableOutputText> rows) {
  headerText_ = header;
  areas_.clear();
  for (const auto& [title, info] : areas) areas_.emplace_back(title, info);
  rows_ = std::move(rows);
}

void JackpotFaqUiView::SetLocalizedTextAreas(const std::string& header, const std::vector<TextArea>& areas) {
  Fill(headerText_.Get(), header);
  for (std::size_t i = 0; i < areas.size() && i < areas_.size(); ++i) {
    Fill(areas_[i].first.Get(), areas[i].Header);
    Fill(areas_[i].second.Get(), areas[i].Info);
  }
}

void JackpotFaqUiView::OnCloseButtonPressed() {
  if (const auto controller = ViewController()) controller->Close();
}

void JackpotFaqUiView::SetTableProperties(const std::shared_ptr<TableList>& tables) {
  if (tables == nullptr) return;
  auto chips = [](std::int64_t amount) { return app::Util::ChipFormat("$", amount, false, true); };
  // Rows without a table, and rows whose table is null, keep their previous text.
  for (std::size_t i = 0; i < rows_.size() && i < tables->size(); ++i) {
    const auto& table = (*tables)[i];
    if (table == nullptr) continue;
    // Each bound is read on its own, with 0 for a missing one: a list holding only 500 shows a
    // minimum of 500 and a maximum of 0.
    const std::int64_t minBuyIn =
        table->MinMaxBuyIns != nullptr && !table->MinMaxBuyIns->empty() ? (*table->MinMaxBuyIns)[0] : 0;
    const std::int64_t maxBuyIn =
        table->MinMaxBuyIns != nullptr && table->MinMaxBuyIns->size() > 1 ? (*table->MinMaxBuyIns)[1] : 0;
    const TableOutputText& row = rows_[i];
    Fill(row.AnteText.Get(), chips(table->Ante));
    Fill(row.MinText.Get(), chips(minBuyIn));
    Fill(row.PotLimitText.Get(), chips(table->PotLimit));
    Fill(row.BuyInMinText.Get(), chips(minBuyIn));
    Fill(row.BuyInMaxText.Get(), chips(maxBuyIn));
    Fill(row.JackpotLimitText.Get(), chips(table->JackpotLimit));
  }
}

}  // namespace kavrik::meta
