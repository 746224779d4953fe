// Registration units of the container: a package says how its services are made by deriving a
// class from VdkDependency<> (reached as Vdk::Dependency<>) and declaring them in Init.
//
//   class CorePackage : public Vdk::Dependency<LoggingPackage, TimePackage> {
//    public:
//     void Init(VdkBuilder& builder) override { builder.SetFactory<IClock>(...); }
//   };
//
// Dependencies() lists the registration classes this one needs; VdkDependency<T1, ..., Tn> lists
// exactly T1..Tn in that order, the base lists none. A registration class needs a public
// constructor without arguments; DependencyType::Of<R>() remembers how to make one (in place of
// the platform's reflection). DependencyUnionsExpected() gives the class's
// DependencyUnionExpectedAttribute marks, checked by VdkBuilder::Build.
//
// Registration classes hold no state of their own and are used on the building thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/container/service_type.h"

namespace kavrik::core {

class VdkBuilder;

template <typename... T>
class VdkDependency;

// One registration class: its identity and how to make an instance of it.
class DependencyType {
 public:
  DependencyType() = default;

  template <typename R>
  static DependencyType Of() {
    static_assert(std::is_base_of_v<VdkDependency<>, R>, "a registration class derives from Vdk::Dependency");
    static_assert(!std::is_abstract_v<R> && std::is_default_constructible_v<R>,
                  "a registration class is concrete and has a constructor without arguments");
    return DependencyType(ServiceType::Of<R>(), [] { return std::unique_ptr<VdkDependency<>>(new R()); });
  }

  bool IsNone() const { return type_.IsNone(); }
  const ServiceType& Type() const { return type_; }
  std::string_view Name() const { return type_.Name(); }
  std::unique_ptr<VdkDependency<>> Create() const { return create_(); }

  friend bool operator==(const DependencyType& a, const DependencyType& b) { return a.type_ == b.type_; }

 private:
  DependencyType(ServiceType type, std::function<std::unique_ptr<VdkDependency<>>()> create)
      : type_(type), create_(std::move(create)) {}

  ServiceType type_;
  std::function<std::unique_ptr<VdkDependency<>>()> create_;
};

// "If the registration IfPresent... is registered, then ThenRequired... should (IsRequired: must)
// be registered too." Full class names split at their last "::" (or ".") into package and class.
class DependencyUnionExpectedAttribute {
 public:
  DependencyUnionExpectedAttribute(std::string_view ifPresentFullClassName,
                                   std::string_view thenRequiredFullClassName, bool isRequired);

  const std::string& IfPresentPackageName() const { return ifPresentPackageName_; }
  const std::string& IfPresentDependencyClassName() const { return ifPresentDependencyClassName_; }
  const std::string& ThenRequiredPackageName() const { return thenRequiredPackageName_; }
  const std::string& ThenRequiredDependencyClassName() const { return thenRequiredDependencyClassName_; }
  bool IsRequired() const { return isRequired_; }

 private:
  std::string ifPresentPackageName_;
  std::string ifPresentDependencyClassName_;
  std::string thenRequiredPackageName_;
  std::string thenRequiredDependencyClassName_;
  bool isRequired_;
};

template <>
class VdkDependency<> {
 public:
  virtual ~VdkDependency() = default;

  virtual std::vector<DependencyType> Dependencies() const { return {}; }
  virtual std::vector<DependencyUnionExpectedAttribute> DependencyUnionsExpected() const { return {}; }
  virtual void Init(VdkBuilder& builder) = 0;
};

template <typename... T>
class VdkDependency : public VdkDependency<> {
 public:
  static_assert(sizeof...(T) <= 18, "a registration class lists at most 18 dependencies");

  std::vector<DependencyType> Dependencies() const override { return {DependencyType::Of<T>()...}; }
};

}  // namespace kavrik::core
