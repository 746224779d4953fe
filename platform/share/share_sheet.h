// The system share sheet: hands a text to the app the player picks, under a chooser title.
//
// HeadlessShareSheet is this build's sheet: no app exists to pick, so it keeps every request, in
// order, for the run and the tests to see what the player would have shared. Main thread.
#pragma once

#include <string>
#include <vector>

namespace kavrik::platform {

class IShareSheet {
 public:
  virtual ~IShareSheet() = default;
  virtual void Share(const std::string& text, const std::string& chooserTitle) = 0;
};

struct SharedText {
  std::string text;
  std::string chooserTitle;
  bool operator==(const SharedText&) const = default;
};

class HeadlessShareSheet final : public IShareSheet {
 public:
  void Share(const std::string& text, const std::string& chooserTitle) override;
  const std::vector<SharedText>& Shared() const { return shared_; }
  void Clear() { shared_.clear(); }

 private:
  std::vector<SharedText> shared_;
};

}  // namespace kavrik::platform
