// Every node kind of the ui tree, in one include.
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/colour_marks.h"
#include "platform/ui/draw_order.h"
#include "platform/ui/frame_animation.h"
#include "platform/ui/grid.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/node.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/tree_check.h"
#include "platform/ui/ui_dump.h"
