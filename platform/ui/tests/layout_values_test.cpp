// The layout values a screen sets on its nodes (label pivots, panel clips, input sizes) start
// neutral, so trees built before them look as they did, and survive a copy of the tree.
#include <gtest/gtest.h>

#include "platform/ui/ui.h"

namespace gostop::platform {
namespace {

TEST(LayoutValues, StartNeutralAndAreCopiedWithTheTree) {
  Node root("UI");
  Label& label = root.add<Label>("lb", "text");
  Panel& panel = root.add<Panel>("strip");
  Input& input = root.add<Input>("field");
  EXPECT_EQ(label.pivot(), Pivot::centre);
  EXPECT_FALSE(panel.clips());
  EXPECT_EQ(input.width(), 0);

  label.set_pivot(Pivot::top_left);
  panel.set_clip_size(400, 30);
  input.set_size(440, 48);
  const std::unique_ptr<Node> copy = root.clone();
  EXPECT_EQ(copy->find_as<Label>("lb")->pivot(), Pivot::top_left);
  EXPECT_TRUE(copy->find_as<Panel>("strip")->clips());
  EXPECT_EQ(copy->find_as<Panel>("strip")->clip_width(), 400);
  EXPECT_EQ(copy->find_as<Panel>("strip")->clip_height(), 30);
  EXPECT_EQ(copy->find_as<Input>("field")->width(), 440);
  EXPECT_EQ(copy->find_as<Input>("field")->height(), 48);

  panel.set_clip_size(400, 0);
  EXPECT_FALSE(panel.clips());
}

}  // namespace
}  // namespace gostop::platform
