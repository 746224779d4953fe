#define PCRE2_CODE_UNIT_WIDTH 8
#include "core/text/regex.h"

#include <pcre2.h>

#include "core/util/exception.h"

namespace kavrik::core {

struct Regex::Handles {
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;
  ~Handles() {
    pcre2_match_context_free(context);
    pcre2_code_free(code);
  }
};

Regex::Regex(std::string pattern, std::unique_ptr<Handles> handles)
    : pattern_(std::move(pattern)), handles_(std::move(handles)) {}

Regex::~Regex() = default;

std::shared_ptr<const Regex> Regex::Compile(std::string_view pattern) {
  auto handles = std::make_unique<Handles>();
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  handles->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                PCRE2_UTF | PCRE2_UCP, &errorCode, &errorOffset, nullptr);
  if (handles->code == nullptr) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(errorCode, message, sizeof message);
    throw ArgumentException("Invalid pattern '" + std::string(pattern) + "' at offset " +
                            std::to_string(errorOffset) + ": " + reinterpret_cast<const char*>(message));
  }
  handles->context = pcre2_match_context_create(nullptr);
  if (handles->context == nullptr)
    throw InvalidOperationException("Out of memory for a pattern's match context");
  pcre2_set_match_limit(handles->context, kMatchLimit);
  pcre2_set_depth_limit(handles->context, kDepthLimit);
  return std::shared_ptr<const Regex>(new Regex(std::string(pattern), std::move(handles)));
}

bool Regex::IsMatch(std::string_view subject) const {
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(handles_->code, nullptr);
  if (data == nullptr) return false;
  const int rc = pcre2_match(handles_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0,
                             0, data, handles_->context);
  pcre2_match_data_free(data);
  return rc >= 0;
}

}  // namespace kavrik::core
