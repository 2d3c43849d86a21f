// The server's handler table refuses a wrong registration at start-up, and the server's own tables
// and the message table of server/README.md agree with the command table.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/codec/command_table.h"
#include "server/net/handler_table.h"
#include "server/tests/server_fixture.h"

namespace gostop::server {
namespace {

void noop(const std::shared_ptr<Session>&, const ClientMessage&) {}

TEST(HandlerTable, AWrongRegistrationThrowsNamingTheCodeAndTheHandler) {
  struct Case {
    std::function<void(HandlerTable&)> registration;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {[](HandlerTable& t) {
         t.add({net::Msg::PutCard, "PutCard", true, std::nullopt, noop});
         t.add({net::Msg::PutCard, "PutCardAgain", true, std::nullopt, noop});
       },
       {"210000", "PutCardAgain", "already has a handler"}},
      {[](HandlerTable& t) { t.add({net::Msg::RoomEntry, "RoomEntry", true, std::nullopt, noop}); },
       {"151000", "RoomEntry", "never sends"}},
      {[](HandlerTable& t) { t.add({net::Msg::MySeat, "MySeat", true, std::nullopt, noop}); },
       {"200100", "MySeat", "never sends"}},
      {[](HandlerTable& t) { t.add({net::Msg::GoStop, "GoStop", true, std::nullopt, Handler{}}); },
       {"214000", "GoStop", "empty"}},
      {[](HandlerTable& t) { t.add({static_cast<net::Msg>(200), "Stray", true, std::nullopt, noop}); },
       {"Stray", "200", "not in the command table"}},
  };
  for (const Case& c : cases) {
    HandlerTable table;
    try {
      c.registration(table);
      ADD_FAILURE() << "no error for " << c.named[0];
    } catch (const std::logic_error& e) {
      for (const std::string& word : c.named) EXPECT_NE(std::string(e.what()).find(word), std::string::npos) << e.what();
    }
  }
}

TEST(HandlerTable, FindsAnEntryByItsCode) {
  HandlerTable table;
  table.add({net::Msg::TurnEnd, "TurnEnd", true, std::nullopt, noop});
  const HandlerEntry* entry = table.find("201600");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->message, net::Msg::SetTurn);
  EXPECT_EQ(table.find("210000"), nullptr);
}

// Every request the client can send has a handler on the main server, except the ones only the
// gateway answers.
class MainServerTable : public testing::ServerFixture {};

TEST_F(MainServerTable, HandlesEveryRequestButTheGatewayQuestion) {
  const HandlerTable& table = server->handlers();
  for (const net::CommandInfo& c : net::all_commands()) {
    const bool handled = table.find(c.code) != nullptr;
    EXPECT_EQ(handled, c.outbound() && c.id != net::Msg::GetIP) << c.code;
  }
}

// The message table of server/README.md has one row per message, with its code and id.
TEST(HandlerTable, TheReadmeListsEveryMessage) {
  std::ifstream in(std::string(GOSTOP_SOURCE_DIR) + "/server/README.md");
  ASSERT_TRUE(in) << "server/README.md not found";
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(text, line)) {
    if (line.size() > 9 && line[0] == '|' && line[1] == ' ' && std::isdigit(static_cast<unsigned char>(line[2]))) {
      rows.push_back(line);
    }
  }
  ASSERT_EQ(rows.size(), net::kCommandCount);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const net::CommandInfo& c = net::kCommands[i];
    EXPECT_EQ(rows[i].rfind("| " + std::string(c.code) + " | " + std::string(c.name) + " |", 0), 0U) << rows[i];
  }
}

}  // namespace
}  // namespace gostop::server
