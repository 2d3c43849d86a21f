#!/usr/bin/env python3
"""Writes the seed corpus of the inbound fuzz target: real reply frames, whole and in bursts.

Each file is one piece-size byte followed by a stream of frames. Run from this folder:
    python3 make_corpus.py
"""
import os
import struct
import zlib


def deflate_raw(data: bytes) -> bytes:
    c = zlib.compressobj(6, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush()


def reply(code: str, result: int, count: int, payload: bytes, compressed: bool) -> bytes:
    body = bytes([result]) + struct.pack("<h", count) + payload
    if compressed:
        body = deflate_raw(body)
    return code.encode() + (b"1" if compressed else b"0") + body + b"<End>"


def text(s: str) -> bytes:
    return s.encode("utf-16-le")


def record(i: int) -> bytes:
    title = "보상 {}".format(i).ljust(20, "\0")[:20]
    return struct.pack("<qi", 1000 + i, i % 5) + text(title) + struct.pack("<H", 2) + b"ok" + struct.pack("<d", 1.5) + b"\x01"


seeds = {
    "set_turn_plain": reply("201600", 0, 0, text("1|"), False),
    "put_card": reply("210000", 0, 0, text("100234|12|-1|33|-1|-1|-1|"), True),
    "deal": reply("201000", 0, 0, text("|".join(str(n) for n in range(0, 40, 2)) + "|"), True),
    "db_failure": reply("110000", 250, 0, b"", True),
    "header_only": b"2100000<End>",
    "inventory_list": reply("120000", 0, 20, b"".join(record(i) for i in range(20)), True),
    "unknown_code": reply("999999", 0, 0, text("x|"), False),
    "odd_text": b"2016000" + b"\x00\x00\x00" + text("1|") + b"\x31<End>",
    "broken_then_good": b"2100001\x01\x02\x03<End>" + reply("201600", 0, 0, text("2|"), True),
    "ping_burst": b"".join(reply(c, 0, 0, text("7|"), True) for c in ("150000", "153100", "200100")),
}

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "inbound")
os.makedirs(out, exist_ok=True)
for name, stream in seeds.items():
    for piece in (0, 255):  # pieces of 1 byte and of up to 16321 bytes
        with open(os.path.join(out, "{}_{}".format(name, piece)), "wb") as f:
            f.write(bytes([piece]) + stream)
