// Every typed reply: one include for the server's services and rooms, the fuzz targets and the tests.
#pragma once

#include "net/codec/replies/account_replies.h"
#include "net/codec/replies/attendance_replies.h"
#include "net/codec/replies/lobby_replies.h"
#include "net/codec/replies/profile_replies.h"
#include "net/codec/replies/room_replies.h"
#include "net/codec/replies/server_reply.h"
#include "net/codec/replies/shop_replies.h"
#include "net/codec/replies/support_replies.h"
