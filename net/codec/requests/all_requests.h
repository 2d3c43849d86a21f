// Every request builder and parser, for the connection's protocol handler and the server's dispatcher.
#pragma once

#include "net/codec/requests/account_requests.h"
#include "net/codec/requests/attendance_requests.h"
#include "net/codec/requests/item_requests.h"
#include "net/codec/requests/link_requests.h"
#include "net/codec/requests/lobby_requests.h"
#include "net/codec/requests/match_requests.h"
#include "net/codec/requests/notice_requests.h"
#include "net/codec/requests/profile_requests.h"
#include "net/codec/requests/request.h"
#include "net/codec/requests/request_headers.h"
#include "net/codec/requests/result_requests.h"
#include "net/codec/requests/room_requests.h"
#include "net/codec/requests/shop_requests.h"
#include "net/codec/requests/support_requests.h"
