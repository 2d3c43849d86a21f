/*
 * Builds small ui trees in memory, dumps them and compares the resulting JSON. Entries are read by
 * array index, so the order in which nodes are added decides which node each check looks at. One
 * test covers the values written for several node kinds; the other sends a dump through a
 * temporary file and then tries a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/ui/ui.h"

namespace gostop::platform {
namespace {

TEST(UiDump, ListsEveryNodeWithItsValues) {
  Node root("UI");
  Panel& pop = root.add<Panel>("p_Pop");
  pop.set_depth(500);
  pop.set_position(-1500, 0);
  Label& msg = pop.add<Label>("lb_Msg", "[FF0000]안내[-]");
  Button& ok = pop.add<Button>("btn_OK");
  ok.set_sprite_name("btn_ok");
  // A null function is enough here: the dump reads the handler's name and nothing clicks the
  // button.
  ok.add_handler("OnExit", nullptr);
  Sprite& gauge = root.add<Sprite>("spr_Gage");
  gauge.set_fill_amount(0.25f);
  gauge.set_active(false);
  Input& pw = root.add<Input>("input_PW");
  pw.set_masked(true);
  pw.set_text("secret");
  msg.set_alpha(0.1f);

  const nlohmann::json dump = dump_ui(root);
  ASSERT_TRUE(dump.is_array());
  // Children follow their parent before its next sibling: UI, p_Pop, lb_Msg, btn_OK, spr_Gage,
  // input_PW are entries 0 to 5.
  ASSERT_EQ(dump.size(), 6u);
  EXPECT_EQ(dump[0]["path"], "UI");
  EXPECT_EQ(dump[1]["path"], "UI/p_Pop");
  EXPECT_EQ(dump[1]["kind"], "panel");
  EXPECT_EQ(dump[1]["depth"], 500);
  EXPECT_EQ(dump[1]["position"], nlohmann::json::array({-1500.0, 0.0, 0.0}));
  EXPECT_EQ(dump[2]["kind"], "label");
  EXPECT_EQ(dump[2]["text"], "[FF0000]안내[-]");
  // Exact equality holds only because the dump rounds: 0.1f widened to double is not 0.1.
  EXPECT_EQ(dump[2]["alpha"], 0.1);
  EXPECT_EQ(dump[3]["path"], "UI/p_Pop/btn_OK");
  EXPECT_EQ(dump[3]["sprite"], "btn_ok");
  EXPECT_EQ(dump[3]["action"], "OnExit");
  EXPECT_EQ(dump[4]["fill"], 0.25);
  EXPECT_EQ(dump[4]["active"], false);
  EXPECT_EQ(dump[4]["active_in_hierarchy"], false);
  EXPECT_EQ(dump[4]["colour"], "FFFFFFFF");
  EXPECT_EQ(dump[4]["scale"], nlohmann::json::array({1.0, 1.0, 1.0}));
  EXPECT_EQ(dump[5]["text"], "******");  // a masked field never shows its text
}

TEST(UiDump, WritesAFileAndReportsAnUnwritablePath) {
  Node root("UI");
  root.add<Label>("lb", "텍스트");
  const auto file = std::filesystem::temp_directory_path() / "gostop_ui_dump_test.json";
  write_ui_dump(root, file);
  std::ifstream in(file);
  const nlohmann::json back = nlohmann::json::parse(in);
  EXPECT_EQ(back[1]["text"], "텍스트");
  std::filesystem::remove(file);
  EXPECT_THROW(write_ui_dump(root, "/nonexistent-dir/x/ui.json"), std::runtime_error);
}

}  // namespace
}  // namespace gostop::platform
