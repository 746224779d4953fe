#include "login/accounts/sso_token_store_android.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/util/type_registry.h"
#include "tests/login/login_test_util.h"

namespace kavrik::login {
namespace {

using testing::MakeSso;

// The Java side of the shared store: tokens kept as their JSON text, keyed by user VID.
struct JavaSide {
  std::vector<std::string> tokens;
  std::vector<std::string> calls;
  std::string failOn;  // a method name that throws
  bool closed = false;
};

// One class plays all the Java types involved, and its kind decides what a call answers. The
// objects are linked by their calls: activity to context, store to list, list to token, token to
// JSON, JSON to text.
class JavaObject final : public NativeObject {
 public:
  enum class Kind { Activity, Context, Store, List, Token, Json };
  JavaObject(std::shared_ptr<JavaSide> side, Kind kind, std::string text = {})
      : text_(std::move(text)), side_(std::move(side)), kind_(kind) {}

  NativeValue Call(std::string_view method, const std::vector<NativeValue>& args) override {
    side_->calls.emplace_back(method);
    // Thrown before the call is carried out, so a failing method leaves the stored tokens
    // untouched. An empty name matches no method.
    if (method == side_->failOn) throw std::runtime_error("java exception");
    switch (kind_) {
      case Kind::Activity: return Make(Kind::Context);
      case Kind::Store: return OnStore(method, args);
      case Kind::List:
        if (method == "size") return static_cast<std::int64_t>(side_->tokens.size());
        return Make(Kind::Token,
                    side_->tokens.at(static_cast<std::size_t>(std::get<std::int64_t>(args.at(0)))));
      case Kind::Token: return Make(Kind::Json, text_);
      default: return text_;
    }
  }

  std::string text_;

 private:
  NativeValue Make(Kind kind, const std::string& text = {}) {
    return std::make_shared<JavaObject>(side_, kind, text);
  }

  NativeValue OnStore(std::string_view method, const std::vector<NativeValue>& args) {
    // The list holds no copy: size and element calls read the shared tokens at the time they are
    // made.
    if (method == "get") return Make(Kind::List);
    if (method == "save") {
      const auto token =
          std::dynamic_pointer_cast<JavaObject>(std::get<std::shared_ptr<NativeObject>>(args.at(0)));
      // Appended without looking for the same user, so saving a VID twice leaves two entries.
      side_->tokens.push_back(token->text_);
    } else if (method == "delete") {
      const auto vid = std::to_string(std::get<std::int64_t>(args.at(0)));
      // The VID arrives as a number and is compared as text with the id parsed from each stored
      // token; all matches are removed.
      std::erase_if(side_->tokens, [&](const std::string& t) {
        return SsoTokenInfo::Parse(t)->UserAccount()->Id.ToString() == vid;
      });
    } else if (method == "deleteAll") {
      side_->tokens.clear();
    } else if (method == "close") {
      side_->closed = true;
    }
    return std::monostate{};
  }

  std::shared_ptr<JavaSide> side_;
  Kind kind_;
};

class FakeBridge final : public NativeBridge {
 public:
  explicit FakeBridge(std::shared_ptr<JavaSide> side) : side_(std::move(side)) {}
  std::shared_ptr<NativeObject> CurrentActivity() override {
    // Plays a missing activity, which leaves the store without a context to be created from.
    if (noActivity) throw std::runtime_error("no player");
    return std::make_shared<JavaObject>(side_, JavaObject::Kind::Activity);
  }
  std::shared_ptr<NativeObject> New(std::string_view className,
                                    const std::vector<NativeValue>& args) override {
    EXPECT_EQ(className, SsoTokenStoreAndroid::kStoreClassName);
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<NativeObject>>(args.at(0))) << "made with the context";
    return std::make_shared<JavaObject>(side_, JavaObject::Kind::Store);
  }
  NativeValue CallStatic(std::string_view className, std::string_view method,
                         const std::vector<NativeValue>& args) override {
    EXPECT_EQ(className, SsoTokenStoreAndroid::kTokenClassName);
    EXPECT_EQ(method, "Parse");
    return std::make_shared<JavaObject>(side_, JavaObject::Kind::Token, std::get<std::string>(args.at(0)));
  }
  bool noActivity = false;

 private:
  std::shared_ptr<JavaSide> side_;
};

class AndroidStoreTest : public testing::LoginLogTest {
 protected:
  std::shared_ptr<JavaSide> side_ = std::make_shared<JavaSide>();
  std::shared_ptr<FakeBridge> bridge_ = std::make_shared<FakeBridge>(side_);
};

TEST_F(AndroidStoreTest, TokensCrossTheBridgeAsJson) {
  SsoTokenStoreAndroid store(bridge_);
  store.Save(MakeSso(1, 10));
  store.Save(MakeSso(2, 20));
  EXPECT_EQ(store.Get(), (std::vector<SsoTokenInfo>{MakeSso(1, 10), MakeSso(2, 20)}));
  store.Delete(kit::Vid(1));
  EXPECT_EQ(store.Get(), (std::vector<SsoTokenInfo>{MakeSso(2, 20)}));
  store.DeleteAll();
  EXPECT_TRUE(store.Get().empty());
  store.Dispose();
  EXPECT_TRUE(side_->closed);
  // After Dispose both calls do nothing but log, each with its own wording.
  store.Save(MakeSso(3, 1));
  EXPECT_TRUE(store.Get().empty());
  EXPECT_EQ(CountLogs("Save Error - Preconditions failure"), 1u);
  EXPECT_EQ(CountLogs("Get Error - Disposed already"), 1u);
}

TEST_F(AndroidStoreTest, NativeFailuresAreLoggedAndSwallowed) {
  SsoTokenStoreAndroid store(bridge_);
  store.Save(MakeSso(1, 10));
  store.Save(MakeSso(2, 20));
  struct Case {
    const char* method;
    std::function<void()> act;
    const char* log;
  };
  // Get is broken at toString, its last step, and not at the call that fetches the list. The list
  // and the first token have been obtained by then, and the result must still be empty.
  const Case cases[] = {
      {"toString", [&] { EXPECT_TRUE(store.Get().empty()); }, "native operation failed during Get"},
      {"save", [&] { store.Save(MakeSso(9, 1)); }, "native operation failed during Save"},
      {"delete", [&] { store.Delete(kit::Vid(1)); }, "native operation failed during Delete"},
      {"deleteAll", [&] { store.DeleteAll(); }, "native operation failed during DeleteAll"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    side_->failOn = c.method;
    c.act();
    EXPECT_EQ(CountLogs(c.log), 1u);
  }
  side_->failOn.clear();
  // The two tokens saved at the start are still there: the failed save added nothing and the
  // failed deletes removed nothing.
  EXPECT_EQ(store.Get().size(), 2u) << "nothing was changed by the failed calls";
  side_->failOn = "close";
  // A failing close is logged, and the store still counts as disposed: Get returns nothing
  // although both tokens remain on the Java side.
  store.Dispose();
  EXPECT_EQ(CountLogs("native operation failed during Dispose"), 1u);
  EXPECT_TRUE(store.Get().empty());
}

TEST_F(AndroidStoreTest, MissingNativeStoreAndFactoryRegistration) {
  // Set before construction, because the constructor is where the native store is fetched; the
  // failure is already logged on the next line.
  bridge_->noActivity = true;
  SsoTokenStoreAndroid broken(bridge_);
  EXPECT_EQ(CountLogs("native operation failed during GetNativeTokenStore"), 1u);
  EXPECT_TRUE(broken.Get().empty());
  // Without a native store a save is dropped without throwing.
  broken.Save(MakeSso(1, 1));
  EXPECT_TRUE(side_->tokens.empty());

  bridge_->noActivity = false;
  SsoTokenStoreAndroid::Register(bridge_);
  const auto store = SsoTokenStoreFactory().CreateTokenStore(nullptr, "5001", false);
  EXPECT_TRUE(std::dynamic_pointer_cast<SsoTokenStoreAndroid>(store));
  // The registry is process-wide; a leftover entry would give later tests the Android store from
  // the factory.
  core::TypeRegistry::Instance().Unregister(SsoTokenStoreFactory::kNativeStoreTypeName);
}

}  // namespace
}  // namespace kavrik::login
