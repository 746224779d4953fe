// MsgPackParser: frames split across chunks and merged within them, empty frames, refused lengths
// (top bit set or over the limit), and a buffer cleared between connections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/protocol/decode_limits.h"
#include "net/protocol/message_formatter.h"
#include "net/protocol/msg_pack_parser.h"
#include "net/protocol/session_messages.h"
#include "tests/core/log_capture.h"
#include "tests/net/protocol_test_util.h"

namespace kavrik::net::protocol {
namespace {

using testing::Bytes;
using testing::Concat;
using testing::Frame;
using testing::Hex;

// Feeds hand-built byte chunks to one parser per test and compares the bodies it cuts out with the
// ones that were framed. Feed passes a chunk to the parser and Bodies strips the results down to
// plain bytes, so whole batches compare with one equality check. The parser keeps unfinished input
// between calls, so the order of Feed calls is part of each test, and ClearBuffer is what
// separates two streams. Captured log entries show whether a stream was accepted silently or
// refused.
const Bytes kPingBody = Hex("92 A4 31 39 39 39 92 01 00");
const Bytes kQuickPlayBody = Hex("92 A4 31 30 30 31 92 02 05");
const Bytes kLeaveBody = Hex("92 A4 31 30 31 37 94 03 00 06 2A");

std::vector<Bytes> Bodies(const std::vector<SocketMessageEventArgs>& messages) {
  std::vector<Bytes> bodies;
  bodies.reserve(messages.size());

  for (const auto& message : messages) bodies.push_back(message.Bytes);
  return bodies;
}

class MsgPackParserTest : public core::testing::LogCaptureTest {
 protected:
  std::vector<Bytes> Feed(const Bytes& chunk) { return Bodies(parser_.ParseMessage(chunk)); }

  MsgPackParser parser_;
};

// The ping frame is 13 bytes, a 4-byte prefix and a 9-byte body, so the splits run from 0 to 13
// and also fall inside the prefix. At 0 the first chunk is empty and at 13 the second one is. The
// parser is shared by all passes, so a byte left over from one split would spoil the next.
TEST_F(MsgPackParserTest, AFrameSplitAnywhereIsCutOnceComplete) {
  const Bytes frame = Frame(kPingBody);
  for (std::size_t split = 0; split <= frame.size(); ++split) {
    SCOPED_TRACE(split);
    const auto first = Feed(Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(split)));
    const auto second = Feed(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(split), frame.end()));
    const auto& whole = split == frame.size() ? first : second;
    EXPECT_EQ(whole, std::vector<Bytes>{kPingBody});
    EXPECT_TRUE((split == frame.size() ? second : first).empty());
  }
  EXPECT_TRUE(capture_->Entries().empty());
}

TEST_F(MsgPackParserTest, MergedFramesComeOutInStreamOrder) {
  const Bytes third = Frame(kLeaveBody);
  // The chunk ends 6 bytes into the third frame: its prefix and 2 of its 11 body bytes. The parser
  // must hold these until the next call brings the other 9.
  const Bytes chunk =
      Concat({Frame(kPingBody), Frame(kQuickPlayBody), Bytes(third.begin(), third.begin() + 6)});
  EXPECT_EQ(Feed(chunk), (std::vector<Bytes>{kPingBody, kQuickPlayBody}));
  EXPECT_EQ(Feed(Bytes(third.begin() + 6, third.end())), std::vector<Bytes>{kLeaveBody});
}

TEST_F(MsgPackParserTest, ByteByByteYieldsTheSameBodies) {
  const Bytes stream = Concat({Frame(kPingBody), Frame({}), Frame(kQuickPlayBody), Frame(kLeaveBody)});
  std::vector<Bytes> bodies;
  for (std::uint8_t byte : stream) {
    for (auto& body : Feed({byte})) bodies.push_back(body);
  }
  EXPECT_EQ(bodies, (std::vector<Bytes>{kPingBody, {}, kQuickPlayBody, kLeaveBody}));
}

// A zero length is valid framing, so the parser returns an empty body and moves on. Only the
// formatter rejects it, with a null result and one Error entry.
TEST_F(MsgPackParserTest, AnEmptyFrameFailsToDecodeWithoutDisturbingTheNext) {
  const auto bodies = Feed(Concat({Hex("00 00 00 00"), Frame(kPingBody)}));
  ASSERT_EQ(bodies, (std::vector<Bytes>{{}, kPingBody}));
  MessageFormatter formatter;
  EXPECT_EQ(formatter.FormatResponse(bodies[0]), nullptr);
  ASSERT_EQ(capture_->Entries().size(), 1u);
  EXPECT_EQ(capture_->Entries()[0].level, core::logging::LogLevel::Error);
  EXPECT_NE(std::dynamic_pointer_cast<PingResponse>(formatter.FormatResponse(bodies[1])), nullptr);
}

// A refused length prefix means the stream has lost its framing: nothing after it is cut as a
// frame until the buffer is cleared for the next connection.
TEST_F(MsgPackParserTest, ARefusedLengthStopsCuttingUntilTheBufferIsCleared) {
  const struct {
    const char* name;
    Bytes prefix;
    std::string error;
  } cases[] = {
      {"top bit set", Hex("80 00 00 00"),
       "[MsgPackParser]::ParseMessage Error: Invalid frame length -2147483648: the top bit is set"},
      {"over the limit", Hex("00 10 00 01"),
       "[MsgPackParser]::ParseMessage Error: Frame of 1048577 bytes exceeds the limit of 1048576 bytes"},
  };
  // The second prefix and its message are written for a limit of 1048576, so a changed limit stops
  // the test here.
  ASSERT_EQ(DecodeLimits::kMaxFrameLength + 1, 0x100001u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    capture_->Clear();
    parser_.ClearBuffer();
    // The ping ahead of the bad prefix is still returned by the same call, while the well-formed
    // frame behind it is not.
    EXPECT_EQ(Feed(Concat({Frame(kPingBody), c.prefix, Hex("01 02"), Frame(kQuickPlayBody)})),
              std::vector<Bytes>{kPingBody});
    EXPECT_TRUE(parser_.IsFramingLost());
    EXPECT_EQ(capture_->Messages(), std::vector<std::string>{c.error});

    // One loss, one line: the chunks that follow are dropped without logging it again.
    for (int chunk = 0; chunk < 3; ++chunk) EXPECT_TRUE(Feed(Frame(kLeaveBody)).empty());
    EXPECT_EQ(capture_->Messages(), std::vector<std::string>{c.error});

    parser_.ClearBuffer();
    EXPECT_FALSE(parser_.IsFramingLost());
    EXPECT_EQ(Feed(Frame(kLeaveBody)), std::vector<Bytes>{kLeaveBody});
    // The count is still the one from the refusal, so neither clearing nor the recovered frame
    // logs anything.
    EXPECT_EQ(capture_->Messages().size(), 1u);
  }
}

// The limit is inclusive: a body of exactly 1048576 bytes passes, and one byte more is refused in
// the test above.
TEST_F(MsgPackParserTest, AFrameAtTheLengthLimitIsCut) {
  const Bytes body(DecodeLimits::kMaxFrameLength, 0xC0);
  EXPECT_EQ(Feed(Frame(body)), std::vector<Bytes>{body});
  EXPECT_TRUE(capture_->Entries().empty());
}

TEST_F(MsgPackParserTest, ClearingTheBufferDropsAFrameCutShort) {
  const Bytes frame = Frame(kLeaveBody);
  // Seven bytes are the prefix and 3 of 11 body bytes. Without the clear, the first 8 bytes of the
  // ping frame would be taken as the rest of this body.
  EXPECT_TRUE(Feed(Bytes(frame.begin(), frame.begin() + 7)).empty());
  parser_.ClearBuffer();
  EXPECT_EQ(Feed(Frame(kPingBody)), std::vector<Bytes>{kPingBody});
}

TEST_F(MsgPackParserTest, ManySmallFramesInOneChunk) {
  Bytes stream;
  std::vector<Bytes> expected;
  for (int i = 0; i < 1000; ++i) {
    // Bodies alternate between 9 and 11 bytes, so each cut depends on reading that frame's own
    // prefix.
    const Bytes body = Concat({Hex("92 A4 31 39 39 39 92"), Hex(i % 2 == 0 ? "01" : "CD 01 00"), Hex("00")});
    stream = Concat({stream, Frame(body)});
    expected.push_back(body);
  }
  EXPECT_EQ(Feed(stream), expected);
}

}  // namespace
}  // namespace kavrik::net::protocol
