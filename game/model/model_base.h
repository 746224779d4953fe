// ModelBase<T>: the ordered list of seat models that every part of the table asks for the seat of
// a user or at a table position. T implements IModel (only the operations that touch a model
// need T complete, so a list type can be named where T is only declared).
//
// The list object given at creation is held, not copied: the creator and every holder see the
// same list, and GetAll returns it live. Searches run in list order and stop at the first match;
// a null entry never matches. A model matches a user id when it has a user whose Uid is the id.
// Failed lookups log (class name of the list in brackets) and give a defined result: nullptr or
// -1. Swap exchanges two models' table positions, never their places in the list.
//
// The model name is T's class name followed by "sModel" ("DecksModel" for Deck). Main thread
// only; not synchronised.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/reporting/logger.h"
#include "app/util/list_extensions.h"
#include "game/model/i_model.h"
#include "net/protocol/field_table.h"

namespace kavrik::game::model {

template <typename T>
class ModelBase {
 public:
  using Models = std::vector<std::shared_ptr<T>>;
  using Predicate = std::function<bool(const T&)>;

  // A null list is logged and replaced by an empty one, so every operation stays defined.
  explicit ModelBase(std::shared_ptr<Models> models)
      : models_(std::move(models)), modelName_(std::string(ClassName()) + "sModel") {
    if (models_) return;
    Logger::Error("[" + modelName_ + "]::" + modelName_ + ": the list of models is null.");
    models_ = std::make_shared<Models>();
  }
  virtual ~ModelBase() = default;
  ModelBase(const ModelBase&) = delete;
  ModelBase& operator=(const ModelBase&) = delete;

  const std::string& ModelName() const { return modelName_; }

  // The first model at the table position, or nullptr with the no-match warning of Get.
  std::shared_ptr<T> Get(int tablePosition) const {
    return Get([tablePosition](const T& model) { return model.TablePosition() == tablePosition; });
  }

  // The first model the predicate holds for, or nullptr (Warn on no match, Error on no predicate).
  std::shared_ptr<T> Get(const Predicate& predicate) const {
    if (!predicate) {
      Logger::Error("[" + modelName_ + "]::Get: " + modelName_ + " is not found for predicate.");
      return nullptr;
    }
    const auto found = Find(predicate);
    if (found != models_->end()) return *found;
    Logger::Warn("[" + modelName_ + "]::Get: " + modelName_ + " is null.");
    return nullptr;
  }

  // The table position of the user's model, or -1.
  int GetTablePosition(std::int64_t userId) const {
    const std::shared_ptr<T> model = Get(HasUser(userId));
    if (!model) {
      Logger::Error("[{0}]::GetIndex: UID: {1} is not found.", ClassName(), userId);
      return -1;
    }
    const int position = model->TablePosition();
    Logger::Info("[{0}]::GetIndex: UID: {1} | {2} TablePosition: {3}", ClassName(), userId, modelName_,
                 position);
    return position;
  }

  // The first model whose user has this uid, or nullptr, without Get's no-match warning: a user
  // with no seat is an ordinary answer. At a served table a uid sits on one deck at most (the
  // seat positioner gives a user a deck only when no deck holds the uid), so the first is the one.
  std::shared_ptr<T> FindByUser(std::int64_t userId) const {
    const auto found = Find(HasUser(userId));
    return found != models_->cend() ? *found : nullptr;
  }

  // Holds for a model that has a user whose Uid is `userId`; the one rule of every by-user search.
  static Predicate HasUser(std::int64_t userId) {
    return [userId](const T& model) {
      const auto user = model.User();
      return user != nullptr && user->Uid == userId;
    };
  }

  // The held list itself, never null.
  const std::shared_ptr<Models>& GetAll() const { return models_; }
  int GetCount() const { return static_cast<int>(models_->size()); }

  // The list index of the user's model, or -1.
  int GetIndex(std::int64_t userId) const {
    Logger::Info("[" + modelName_ + "]::GetIndex: UserId: " + std::to_string(userId));
    return GetIndex(HasUser(userId));
  }

  // The list index of the first model the predicate holds for, or -1.
  int GetIndex(const Predicate& predicate) const {
    if (!predicate) {
      Logger::Error("[" + modelName_ + "]::GetIndex: UserId: ArgumentNullException");
      return -1;
    }
    return IndexOf(Find(predicate));
  }

  // The list index of this very model (by identity), or -1; -1 for nullptr.
  int GetIndexOf(const std::shared_ptr<T>& model) const {
    if (!model) return -1;
    return IndexOf(std::find(models_->begin(), models_->end(), model));
  }

  // Exchanges the table positions of the models at A and B through their setters. When either
  // position is held by no model nothing changes and an error is logged.
  void Swap(int tablePositionA, int tablePositionB) {
    try {
      app::ListExtensions::Swap(*models_, tablePositionA, tablePositionB);
    } catch (const std::invalid_argument&) {
      Logger::Error("[{0}]::Swap: {1} => {2} failed: a position is held by no model.", modelName_,
                    tablePositionA, tablePositionB);
      return;
    }
    Logger::Info("[{0}]::Swap: {1} => {2}", modelName_, tablePositionA, tablePositionB);
  }

  // Clears every model once, in list order, then empties the list.
  void Clear() {
    static_assert(std::is_base_of_v<IModel, T>, "ModelBase holds models that implement IModel");
    const Models models = *models_;  // a model's Clear may reach back into this list
    for (const auto& model : models) {
      if (model) model->Clear();
    }
    models_->clear();
    Logger::Info("[" + modelName_ + "]::Clear");
  }

 private:
  using Logger = app::reporting::Logger;

  static constexpr std::string_view ClassName() { return net::protocol::ShortTypeName<T>(); }

  typename Models::const_iterator Find(const Predicate& predicate) const {
    return std::find_if(models_->cbegin(), models_->cend(),
                        [&](const std::shared_ptr<T>& model) { return model && predicate(*model); });
  }

  int IndexOf(typename Models::const_iterator found) const {
    return found == models_->cend() ? -1 : static_cast<int>(found - models_->cbegin());
  }

  std::shared_ptr<Models> models_;
  std::string modelName_;
};

}  // namespace kavrik::game::model
