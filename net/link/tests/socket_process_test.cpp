// Dispatch of inbound messages, the common reply start and the connection-loss watch.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "net/codec/requests/link_requests.h"
#include "net/link/tests/link_fixture.h"

namespace gostop::net {
namespace {

// A string literal passed here ends at its first zero byte. Data with zeros inside needs a
// std::string built with an explicit length.
Bytes ascii(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The header is the six-digit code plus the compression flag. The body is added as given, so the
// caller must make it match the flag.
Bytes raw_frame(std::string_view header7, Bytes body) {
  Bytes f = ascii(header7);
  f.insert(f.end(), body.begin(), body.end());
  f.insert(f.end(), kTerminator.begin(), kTerminator.end());
  return f;
}

// No test here connects the socket. Messages are put in through receive() or receive_piece(), and
// process.update() sees a lost connection from the first call.
class SocketProcessTest : public ::testing::Test, public LinkFixture {};

TEST_F(SocketProcessTest, RepliesReachTheirHandlersWithResultCountAndFields) {
  struct Case {
    const char* what;
    Bytes frame;
    std::string code;
    std::int32_t result;
    std::int32_t count;
    std::vector<std::string> fields;
  };
  // The plain body starts with one result byte and two count bytes, then UTF-16LE text. Read as a
  // signed byte, 250 would come out as -6. A frame with no body at all reads as result 0, count 0
  // and no fields, whichever flag it has.
  const Case cases[] = {
      {"plain turn start", raw_frame("2016000", {0, 0, 0, '1', 0, '|', 0}), "201600", 0, 0, {"1"}},
      {"result 250 stays unsigned", encode_reply_frame("110000", 250, 0, "", true), "110000", 250, 0, {}},
      {"header only", ascii("2100000<End>"), "210000", 0, 0, {}},
      {"compressed header only", ascii("2100001<End>"), "210000", 0, 0, {}},
      {"compressed text", encode_reply_frame("210000", 0, 0, "77|12|-1|", true), "210000", 0, 0, {"77", "12", "-1"}},
      {"count", encode_reply_frame_raw("120000", 0, 3, Bytes{}, true), "120000", 0, 3, {}},
      {"empty field list", encode_reply_frame("155000", 0, 0, "|", false), "155000", 0, 0, {}},
  };
  // Code 210000 stands in the table several times; record() skips a code that already has a
  // handler.
  for (const auto& c : cases) record(c.code.c_str());
  for (const auto& c : cases) {
    received.clear();
    receive(c.frame);
    socket.update(0);
    ASSERT_EQ(received.size(), 1U) << c.what;
    EXPECT_EQ(received[0].code, c.code) << c.what;
    EXPECT_EQ(received[0].result, c.result) << c.what;
    EXPECT_EQ(received[0].count, c.count) << c.what;
    EXPECT_EQ(received[0].fields, c.fields) << c.what;
  }
  EXPECT_TRUE(logged("Rec = 201600"));
}

TEST_F(SocketProcessTest, UnknownCodeOnlyWritesItsDebugLine) {
  record("201600");
  // Clears earlier lines so that the exact comparison below also shows that no drop or failure
  // line is written.
  app.log.clear_memory();
  receive(encode_reply_frame("999999", 0, 0, "1|", false));
  socket.update(0);
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Rec = 999999"});
}

TEST_F(SocketProcessTest, OddByteCountIsReadWithoutItsLastByteAndLogged) {
  record("201600");
  // Three bytes of result and count leave five bytes of text. Two whole characters, "7|", are read
  // and the lone '8' is ignored.
  receive(raw_frame("2016000", {0, 0, 0, '7', 0, '|', 0, '8'}));
  socket.update(0);
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received[0].fields, std::vector<std::string>{"7"});
  EXPECT_TRUE(logged("Rec odd text length; last byte ignored"));
}

TEST_F(SocketProcessTest, BadMessagesAreDroppedWithALineAndTheNextIsRead) {
  record("201600");
  struct Case {
    const char* what;
    // The flag says whether the terminator followed the piece, which is what ends a message.
    std::vector<std::pair<Bytes, bool>> pieces;
    std::string line;
  };
  // The byte counts include the 7-byte header. The oversize message is dropped at its third piece,
  // where 7 + 6000 + 6000 = 12007 first passes 10240, so the last 10 bytes are not in the figure.
  // They must still be discarded up to the terminator, or they would spoil the next message.
  const Case cases[] = {
      {"broken deflate", {{ascii("2016001\x01\x02\x03\x04"), true}}, "Rec dropped = broken DEFLATE stream (11 bytes)"},
      {"oversize in pieces", {{ascii("2016000"), false}, {Bytes(6000, 'a'), false}, {Bytes(6000, 'a'), false},
                              {Bytes(10, 'a'), true}},
       "Rec dropped = message longer than 10240 bytes (12007 bytes)"},
      {"bad header", {{ascii("20160x0abc"), true}}, "Rec dropped = bad message header (10 bytes)"},
  };
  for (const auto& c : cases) {
    received.clear();
    for (const auto& [bytes, ended] : c.pieces) socket.receive_piece(bytes, ended);
    receive(encode_reply_frame("201600", 0, 0, "2|", true));
    // Each update takes one piece, so the bad message needs as many as it has pieces and the good
    // reply one more; the oversize case runs five.
    for (std::size_t i = 0; i < c.pieces.size() + 1; ++i) socket.update(0);
    EXPECT_TRUE(logged(c.line)) << c.what;
    ASSERT_EQ(received.size(), 1U) << c.what;
    EXPECT_EQ(received[0].fields, std::vector<std::string>{"2"}) << c.what;
  }
}

TEST_F(SocketProcessTest, ABurstIsHandledOnePerFrameInArrivalOrder) {
  for (const char* code : {"150000", "153100", "200100"}) record(code);
  receive(encode_reply_frame("150000", 0, 0, "a|", true));
  receive(encode_reply_frame("153100", 0, 0, "b|", true));
  receive(encode_reply_frame("200100", 0, 0, "c|", false));
  for (std::size_t frame = 1; frame <= 3; ++frame) {
    socket.update(1.0 / 35);
    ASSERT_EQ(received.size(), frame);
  }
  EXPECT_EQ(received[0].fields[0], "a");
  EXPECT_EQ(received[1].fields[0], "b");
  EXPECT_EQ(received[2].fields[0], "c");
  // The queue is empty now, so a further frame must not deliver anything again.
  socket.update(1.0 / 35);
  EXPECT_EQ(received.size(), 3U);
}

TEST_F(SocketProcessTest, AMessageInPiecesIsHandledOnceAfterItsLastPiece) {
  record("201000");
  const Bytes frame = encode_reply_frame("201000", 0, 0, "1|2|3|4|5|6|7|8|9|10|", true);
  const auto body = std::span(frame).first(frame.size() - kTerminator.size());
  // The division rounds down, and the last piece runs to the end of the body so that it takes the
  // remainder.
  const std::size_t cut = body.size() / 3;
  socket.receive_piece(body.first(cut), false);
  socket.receive_piece(body.subspan(cut, cut), false);
  socket.receive_piece(body.subspan(2 * cut), true);
  // These two updates use up the unfinished pieces. The handler may run only on the third, which
  // brings the end of the message.
  socket.update(0);
  socket.update(0);
  EXPECT_TRUE(received.empty());
  socket.update(0);
  ASSERT_EQ(received.size(), 1U);
  EXPECT_EQ(received[0].fields.size(), 10U);
  // The text has 21 characters, so 42 bytes. The size is taken when the handler starts, after
  // result and count have been read off.
  EXPECT_EQ(received[0].payload_bytes, 2U * std::string("1|2|3|4|5|6|7|8|9|10|").size());
}

TEST_F(SocketProcessTest, DataProcessTakesTheGivenLengthOnly) {
  record("201600");
  // The length 11 is given because the text contains zero bytes: 3 for result and count, then 4
  // each for "5|" and "9|". The literals are split so that "\0" followed by 5 is not read as one
  // octal escape.
  const Bytes message = ascii(std::string("2016000") + std::string("\0\0\0" "5\0|\0" "9\0|\0", 11));
  // The message has 18 bytes; a length of 14 leaves out "9|".
  process.DataProcess(message, static_cast<std::int32_t>(message.size()) - 4);
  process.DataProcess(message, 1000);  // longer than the data: what is there
  process.DataProcess(message, 3);     // too short for a code
  ASSERT_EQ(received.size(), 2U);
  EXPECT_EQ(received[0].fields, std::vector<std::string>{"5"});
  EXPECT_EQ(received[1].fields, (std::vector<std::string>{"5", "9"}));
  EXPECT_TRUE(logged("Rec dropped = message shorter than its code"));
}

TEST_F(SocketProcessTest, AThrowingHandlerIsLoggedAndTheNextMessageIsHandled) {
  // The exception must not leave update(). It is logged with the code and its text, and the
  // following message is still handled.
  process.register_handler("210000", [](std::int32_t, std::int32_t, ByteBuffer&) { throw std::runtime_error("boom"); });
  record("201600");
  receive(encode_reply_frame("210000", 0, 0, "x|", true));
  receive(encode_reply_frame("201600", 0, 0, "1|", true));
  socket.update(0);
  socket.update(0);
  EXPECT_TRUE(logged("Rec failed = 210000 (boom)"));
  EXPECT_EQ(received.size(), 1U);
}

TEST_F(SocketProcessTest, OnlyInboundCodesTakeOneHandlerEach) {
  const auto noop = [](std::int32_t, std::int32_t, ByteBuffer&) {};
  EXPECT_NO_THROW(process.register_handler("201600", noop));
  EXPECT_THROW(process.register_handler("201600", noop), std::logic_error);  // already taken
  EXPECT_THROW(process.register_handler("215000", noop), std::logic_error);  // sent only
  EXPECT_THROW(process.register_handler("999999", noop), std::logic_error);
  EXPECT_THROW(process.register_handler("210000", {}), std::logic_error);
  EXPECT_TRUE(process.has_handler("201600"));
  // The refused empty handler leaves the code without an entry.
  EXPECT_FALSE(process.has_handler("210000"));
}

// A registration mistake stops the client at start-up with a message naming the code and the handler.
TEST_F(SocketProcessTest, ARegistrationMistakeNamesTheCodeAndTheHandler) {
  // Each case must throw std::logic_error with all its words in the text. The cases share one
  // process object, so a refused registration must leave nothing behind that affects the next.
  const auto noop = [](std::int32_t, std::int32_t, ByteBuffer&) {};
  struct Case {
    std::function<void()> registration;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {[&] { process.register_handler(Msg::Nagari, noop); }, {"215000", "_rec_Nagari", "never sends"}},
      {[&] { process.register_handler(Msg::Ping, noop); }, {"000000", "_rec_Ping", "never sends"}},
      {[&] { process.register_handler(Msg::GoStop, {}); }, {"214000", "_rec_GoStop", "empty"}},
      {[&] { process.register_handler("123456", noop); }, {"123456", "no message"}},
      {[&] {
         process.register_handler(Msg::FourCardChoice, noop);
         // Same code as Msg::FourCardChoice, given as plain text, so the second registration
         // collides with the first.
         process.register_handler("201500", noop);
       },
       {"201500", "_rec_4CardChoice", "already has a handler"}},
  };
  for (const Case& c : cases) {
    try {
      c.registration();
      ADD_FAILURE() << "no error for " << c.named[0];
    } catch (const std::logic_error& e) {
      for (const std::string& word : c.named) EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what();
    }
  }
  // The handler registered first stays in place when the second is refused.
  EXPECT_TRUE(process.has_handler(Msg::FourCardChoice));
  EXPECT_FALSE(process.has_handler(Msg::GoStop));
}

TEST_F(SocketProcessTest, BeginReplyHidesTheOverlayAndShowsTheDatabaseFailure) {
  screen->loading.EnableShow(app::PANEL_Loading::LOADING_TYPE::LOADING, true);
  EXPECT_EQ(process.begin_reply(0), cSocketProcess::ReplyStart::success);
  EXPECT_FALSE(screen->loading.IsLoadingActive());
  EXPECT_FALSE(screen->msg.is_open());
  // Other non-zero results open no dialog here; the caller gets other_code and has to deal with
  // them.
  EXPECT_EQ(process.begin_reply(3), cSocketProcess::ReplyStart::other_code);
  EXPECT_FALSE(screen->msg.is_open());
  // Result 250 is the database failure. The action passed in becomes the one the dialog runs when
  // confirmed.
  EXPECT_EQ(process.begin_reply(250, "OnGoLogin"), cSocketProcess::ReplyStart::db_failure);
  EXPECT_TRUE(screen->msg.is_open());
  EXPECT_EQ(screen->msg.lb_Msg.text(), app::kDbFailure);
  EXPECT_EQ(screen->msg.action(), "OnGoLogin");
}

TEST_F(SocketProcessTest, ConnectionLossOpensTheDialogOncePerLoss) {
  process.update();
  EXPECT_TRUE(process.bOneServerOut);
  ASSERT_TRUE(screen->msg.is_open());
  EXPECT_EQ(screen->msg.lb_Msg.text(), app::kConnectionLost);
  EXPECT_EQ(screen->msg.action(), "OnGoLogin");
  screen->msg.EnablePOP(false);
  // Closing the dialog does not arm the watch again. bOneServerOut is still true, so the same loss
  // stays silent.
  process.update();
  EXPECT_FALSE(screen->msg.is_open());
  // A successful login clears the flags: the next loss in the game opens it again.
  process.bOneServerOut = false;
  process.bLogout = false;
  // Loading a scene builds a new screen service set, so the dialog checked below cannot be the
  // earlier one.
  go_to("Game");
  process.update();
  EXPECT_TRUE(screen->msg.is_open());
}

TEST_F(SocketProcessTest, ConnectionLossOnTheLoginScreenOrAfterLogoutShowsNothing) {
  go_to("Login");
  for (int i = 0; i < 3; ++i) process.update();
  // The flag stays false on the login screen, so in the Lobby below only bLogout can be what keeps
  // the dialog closed.
  EXPECT_FALSE(process.bOneServerOut);
  EXPECT_FALSE(screen->msg.is_open());
  go_to("Lobby");
  process.bLogout = true;
  process.update();
  EXPECT_FALSE(screen->msg.is_open());
}

TEST_F(SocketProcessTest, TheLinkOnlyReportsTheLossUntilThePlayerWasTold) {
  int reports = 0;
  bool told = false;
  // Replaces the handler set by the fixture. Its return value says whether the player was told,
  // and only true sets bOneServerOut and ends the reports.
  process.set_connection_lost_handler([&] {
    ++reports;
    return told;
  });
  process.update();
  process.update();
  EXPECT_EQ(reports, 2);  // not told yet: reported again on the next frame
  EXPECT_FALSE(process.bOneServerOut);
  EXPECT_FALSE(screen->msg.is_open());  // the link itself opens nothing
  told = true;
  process.update();
  EXPECT_TRUE(process.bOneServerOut);
  process.update();
  EXPECT_EQ(reports, 3);  // once told, not again for this loss
  // Arms the watch again, so the missing handler is the only reason why nothing is reported.
  process.bOneServerOut = false;
  process.set_connection_lost_handler({});
  process.update();  // without a handler nothing happens
  EXPECT_FALSE(process.bOneServerOut);
}

TEST_F(SocketProcessTest, TheDialogsGoLoginActionDisconnectsAndLogsOut) {
  process.update();
  ASSERT_TRUE(screen->msg.is_open());
  // Confirming runs the action "OnGoLogin". It sets bLogout, which also keeps the watch from
  // reporting the disconnect it causes.
  screen->msg.OnOK();
  EXPECT_TRUE(process.bLogout);
  EXPECT_TRUE(logged("Main Server Out"));
}

TEST_F(SocketProcessTest, QuittingDisconnectsAndPauseIsNotSentWhileDisconnected) {
  app.log.clear_memory();
  process.OnApplicationPause(true);
  EXPECT_TRUE(log_lines().empty());
  // Quitting reaches the socket through the app's globals, and the disconnect line is written even
  // though no connection was open.
  app.globals.ApplicationQuit();
  EXPECT_TRUE(logged("Main Server Out"));
}

}  // namespace
}  // namespace gostop::net
