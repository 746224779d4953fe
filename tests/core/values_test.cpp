/*
 * Pins down the behaviour of the small value types Option, Either, Unit and Ref, above all where
 * an empty or unset value meets a default one. Option compares by its stored value and ignores
 * whether it is set, while Either does take its side into account. Unit has a single value, so its
 * comparisons are constant, and Ref starts with a default value that IsSet tells apart from an
 * assigned one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <unordered_set>

#include "core/result/either.h"
#include "core/result/option.h"
#include "core/result/ref.h"
#include "core/result/unit.h"

namespace kavrik::core {
namespace {

TEST(OptionTest, CreateSomeAndNone) {
  using Ptr = std::shared_ptr<int>;
  // Create turns a null pointer into an empty option, while Some keeps it as a set value. The loop
  // below therefore runs once for Some(nullptr) and not at all for None.
  EXPECT_FALSE(Option<Ptr>::Create(nullptr).IsSet());
  const auto some = Option<Ptr>::Some(nullptr);
  EXPECT_TRUE(some.IsSet());
  int count = 0;
  for (const auto& value : some) {
    EXPECT_EQ(value, nullptr);
    ++count;
  }
  EXPECT_EQ(count, 1);
  for ([[maybe_unused]] const auto& value : Option<int>::None()) ++count;
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Option<int>::Some(4).ToString(), "Some(4)");
  EXPECT_EQ(Option<int>::None().ToString(), "None");
}

TEST(OptionTest, EqualityIgnoresTheSetFlag) {
  // None stores the default value, 0 for int, and equality looks only at the stored value. Code
  // that must tell None from Some(0) has to ask IsSet.
  EXPECT_EQ(Option<int>::None(), Option<int>::Some(0));
  // Equal values must have equal hashes, or hashed containers would treat them as different keys.
  EXPECT_EQ(std::hash<Option<int>>{}(Option<int>::None()), std::hash<Option<int>>{}(Option<int>::Some(0)));
  EXPECT_NE(Option<int>::Some(1), Option<int>::Some(2));
  EXPECT_TRUE(Option<int>::ValueComparer()(Option<int>::None(), Option<int>::Some(0)));
}

TEST(OptionTest, MappingSkipsEmptyOptions) {
  bool called = false;
  // Sets a flag when it runs, so the test can tell a skipped mapper from one whose result was
  // thrown away.
  auto mapper = [&](int v) {
    called = true;
    return v + 1;
  };
  EXPECT_FALSE(Option<int>::None().Map(mapper).IsSet());
  EXPECT_FALSE(Option<int>::None().FlatMap([&](int v) { return Option<int>::Some(mapper(v)); }).IsSet());
  EXPECT_FALSE(called);
  EXPECT_EQ(Option<int>::Some(1).Map(mapper).Value(), 2);
  const std::map<int, std::string> names{{1, "one"}};
  EXPECT_EQ(Option<int>::Some(1).FlatLookup(&names).Value(), "one");
  // A missing key and a null map both give an empty option; neither throws.
  EXPECT_FALSE(Option<int>::Some(2).FlatLookup(&names).IsSet());
  EXPECT_FALSE((Option<int>::Some(1).FlatLookup<std::map<int, std::string>>(nullptr).IsSet()));
  EXPECT_FALSE(Option<int>::Some(3).Filter([](int v) { return v > 5; }).IsSet());
  EXPECT_TRUE(Option<int>::Some(3).Contains(3));
  // The predicate would accept anything, so false can only come from the option being empty.
  EXPECT_FALSE(Option<int>::None().Exists([](int) { return true; }));
  EXPECT_EQ(Option<int>::None().ValueOrElse(7), 7);
}

TEST(OptionTest, Sequences) {
  const std::vector<Option<int>> options{Option<int>::Some(1), Option<int>::None(), Option<int>::Some(3)};
  std::vector<int> values;
  for (int v : OptionExtensions::Flatten(options)) values.push_back(v);
  EXPECT_EQ(values, (std::vector<int>{1, 3}));
  const std::vector<std::pair<std::string, Option<int>>> pairs{{"a", Option<int>::None()},
                                                               {"b", Option<int>::Some(2)}};
  std::vector<std::pair<std::string, int>> flattened;
  for (auto p : OptionExtensions::FlattenValues(pairs)) flattened.push_back(p);
  EXPECT_EQ(flattened, (std::vector<std::pair<std::string, int>>{{"b", 2}}));
  EXPECT_FALSE(OptionExtensions::FirstOption(std::vector<int>{}).IsSet());
  // A null first element gives an empty option, just as an empty sequence does, so the two cases
  // cannot be told apart from the result.
  EXPECT_FALSE(OptionExtensions::FirstOption(std::vector<std::shared_ptr<int>>{nullptr}).IsSet());
  EXPECT_EQ(OptionExtensions::FirstOption(std::vector<int>{8, 9}).Value(), 8);
}

TEST(EitherTest, SidesAndText) {
  const auto left = Either<int, int>::Left(5);
  const auto right = Either<int, int>::Right(5);
  // Both sides hold 5 and have the same type, so only the side makes them differ.
  EXPECT_FALSE(left == right);
  EXPECT_TRUE((left == Either<int, int>::Left(5)));
  EXPECT_EQ(left.ToString(), "Either(Left(5))");
  EXPECT_EQ(right.ToString(), "Either(Right(5))");
  // Converts implicitly: the type of the value, here the second one, selects the right side.
  Either<int, std::string> converted = std::string("text");
  EXPECT_EQ(
      converted.Match([](int) { return 0; }, [](const std::string& s) { return static_cast<int>(s.size()); }),
      4);
  std::unordered_set<Either<int, std::string>> set{converted, Either<int, std::string>(3)};
  EXPECT_EQ(set.size(), 2u);
}

TEST(UnitTest, AllUnitsAreEqual) {
  EXPECT_TRUE(Unit{} == Unit{});
  EXPECT_TRUE(Unit{} <= Unit{});
  EXPECT_FALSE(Unit{} < Unit{});
  EXPECT_FALSE(Unit{} != Unit{});
  EXPECT_EQ(Unit{}.ToString(), "()");
  // Any unit sorts after an empty AnyValue, hence 1; a boxed unit compares as equal.
  EXPECT_EQ(Unit{}.CompareTo(AnyValue()), 1);
  EXPECT_EQ(Unit{}.CompareTo(AnyValue::From(Unit{})), 0);
  try {
    Unit{}.CompareTo(AnyValue::From(std::string("x")));
    // Reached only when CompareTo accepts the string, which would otherwise let the test pass
    // without checking the exception.
    FAIL() << "expected a throw";
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Argument other must be a Unit");
    EXPECT_EQ(e.ParamName(), "other");
  }
}

TEST(RefTest, StartsUnset) {
  Ref<int> ref;
  EXPECT_FALSE(ref.IsSet());
  EXPECT_EQ(ref.Value(), 0);
  ref.SetValue(3);
  EXPECT_TRUE(ref.IsSet());
  EXPECT_EQ(ref.Value(), 3);
}

}  // namespace
}  // namespace kavrik::core
