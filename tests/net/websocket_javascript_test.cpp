#include <gtest/gtest.h>

#include "core/engine/plugin_callback_bridge.h"
#include "net/websocket/web_socket_javascript.h"
#include "socket_test_util.h"

namespace kavrik::net::websocket {
namespace {

using socket::testing::HasLog;

class WebSocketJavascriptTest : public core::testing::LogCaptureTest {
 protected:
  void SetUp() override {
    LogCaptureTest::SetUp();
    socket_->Connect("ws://page/socket", std::vector<std::string>());
    ASSERT_TRUE(socket_->Reference().has_value());
    socket_->OnOpen().Subscribe(
        [this](WebSocketBase&, const WebSocketOpenEvent&) { events_.push_back("open"); });
    socket_->OnError().Subscribe(
        [this](WebSocketBase&, const WebSocketErrorEvent&) { events_.push_back("error"); });
    socket_->OnMessage().Subscribe([this](WebSocketBase&, const WebSocketMessageEvent& e) {
      events_.push_back(e.Data.Match(
          [](const std::string& text) { return "text:" + text; },
          [](const Bytes& bytes) { return "bytes:" + std::string(bytes.begin(), bytes.end()); }));
    });
    socket_->OnClose().Subscribe([this](WebSocketBase&, const WebSocketCloseEvent& e) {
      events_.push_back(core::Format("close:{0}:{1}:{2}", e.Code, e.Reason.value_or(""), e.WasClean));
    });
  }
  void TearDown() override {
    socket_.reset();
    LogCaptureTest::TearDown();
  }
  void Report(const std::string& data, const std::string& error = "null") {
    core::PluginCallbackBridge::Instance().InvokeCallback(
        "{\"callbackId\":\"" + *socket_->Reference() + "\",\"data\":" + data + ",\"error\":" + error + "}");
  }

  std::shared_ptr<WebSocketJavascript> socket_ = std::make_shared<WebSocketJavascript>();
  std::vector<std::string> events_;
};

TEST_F(WebSocketJavascriptTest, PageReportsBecomeEvents) {
  Report("{\"eventType\":1}");
  Report("{\"eventType\":2,\"type\":\"string\",\"data\":\"hi\"}");
  Report("{\"eventType\":2,\"type\":\"byte[]\",\"data\":\"AQJh\"}");
  Report("{\"eventType\":4}");
  Report("{\"eventType\":3,\"code\":4001,\"reason\":\"bye\",\"wasClean\":true}");
  EXPECT_EQ(events_, (std::vector<std::string>{"open", "text:hi",
                                               std::string("bytes:\x01\x02"
                                                           "a"),
                                               "error", "close:4001:bye:True"}));
}

TEST_F(WebSocketJavascriptTest, BadReportsAreLoggedAndRaiseNothing) {
  struct Case {
    const char* name;
    std::string data;
    std::string error;
    const char* log;
  };
  for (const Case& c : {
           Case{"no event type", "{\"type\":\"string\"}", "null", "PluginCallback unknown event type: "},
           Case{"carries an error", "{\"eventType\":1}", "\"boom\"", "PluginCallback error: "},
           Case{"no map", "\"text\"", "null", "PluginCallback null data: "},
           Case{"bad base64", "{\"eventType\":2,\"type\":\"byte[]\",\"data\":\"A*==\"}", "null",
                "HandleEventTypeMessage error parsing "},
           Case{"unknown type", "{\"eventType\":2,\"type\":\"blob\",\"data\":\"x\"}", "null",
                "HandleEventTypeMessage error parsing "},
           Case{"code too large", "{\"eventType\":3,\"code\":65536,\"reason\":\"r\",\"wasClean\":true}",
                "null", "HandleEventTypeClose error parsing "},
           Case{"negative code", "{\"eventType\":3,\"code\":-1,\"reason\":\"r\",\"wasClean\":true}", "null",
                "HandleEventTypeClose error parsing "},
           Case{"no reason", "{\"eventType\":3,\"code\":1000,\"wasClean\":true}", "null",
                "HandleEventTypeClose error parsing "},
       }) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    Report(c.data, c.error);
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(HasLog(*capture_, c.log));
  }
}

TEST_F(WebSocketJavascriptTest, DisposeClosesWith1000BeforeUnregistering) {
  const std::string reference = *socket_->Reference();
  capture_->Clear();
  socket_->Dispose();
  EXPECT_FALSE(socket_->Reference().has_value());
  const auto messages = capture_->Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], "Close 1000, ");
  EXPECT_TRUE(HasLog(*capture_, "Plugin callback with id: " + reference + " unregistered"));
  EXPECT_FALSE(core::PluginCallbackBridge::Instance().UnregisterCallback(reference));
}

}  // namespace
}  // namespace kavrik::net::websocket
