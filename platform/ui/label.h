// A text node that understands colour marks.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/colour_marks.h"
#include "platform/ui/node.h"

namespace gostop::platform {

enum class TextAlign { left, centre, right };

// The point of a label's box that sits on the label's position: the centre (the default), an edge's
// middle or a corner. A left pivot lets a text grow to the right of where it is put, whatever its
// length.
enum class Pivot { centre, left, right, top, bottom, top_left, top_right, bottom_left, bottom_right };

// Where the box's centre lies from the pivot point, as fractions of the box's width and height
// (x to the right, y up): a left pivot gives (0.5, 0), a top-right one (-0.5, -0.5).
struct PivotOffset {
  float x = 0;
  float y = 0;
};
PivotOffset pivot_offset(Pivot pivot);

// A label: `text` may hold "[RRGGBB]" ... "[-]" marks; the node's colour is the base colour.
class Label : public Node {
 public:
  explicit Label(std::string name = {}, std::string text = {});
  static bool is_kind(NodeKind k) { return k == NodeKind::label; }

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  // The text split by its colour marks, over the node's colour.
  std::vector<ColouredRun> runs() const { return parse_colour_marks(text_, colour()); }
  std::string plain_text() const { return strip_colour_marks(text_); }

  bool outline() const { return outline_; }
  const Colour& outline_colour() const { return outline_colour_; }
  void set_outline(bool on, Colour colour = {0, 0, 0, 1}) { outline_ = on; outline_colour_ = colour; }
  int font_size() const { return font_size_; }
  void set_font_size(int size) { font_size_ = size; }
  TextAlign align() const { return align_; }
  void set_align(TextAlign align) { align_ = align; }
  // Box the text is laid out in (0 = unbounded).
  float width() const { return width_; }
  float height() const { return height_; }
  void set_size(float width, float height) { width_ = width; height_ = height; }
  // Which point of the box is at the position (centre by default).
  Pivot pivot() const { return pivot_; }
  void set_pivot(Pivot pivot) { pivot_ = pivot; }

 protected:
  Label(const Label& other);
  std::unique_ptr<Node> clone_self() const override;

 private:
  std::string text_;
  bool outline_ = false;
  Colour outline_colour_{0, 0, 0, 1};
  int font_size_ = 24;
  TextAlign align_ = TextAlign::centre;
  float width_ = 0;
  float height_ = 0;
  Pivot pivot_ = Pivot::centre;
};

}  // namespace gostop::platform
