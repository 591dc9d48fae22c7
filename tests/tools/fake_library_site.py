#!/usr/bin/env python3
"""A loopback stand-in for the video site, for screenshots of the running program:
the music ranking with covers, search suggestions (the typed text followed by "现场版" and
"钢琴版"), a video search whose hits have titles of every length followed by the ranking's
songs, and an empty success for everything else.

    fake_library_site.py PORT [COVER_FOLDER]

COVER_FOLDER holds <n>.png, served as /cover/<n>.png; without it the site draws nine covers
of its own (two-colour gradients with a light disc).
"""
import json
import os
import struct
import sys
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PORT = int(sys.argv[1])
COVERS = sys.argv[2] if len(sys.argv) > 2 else None
BASE = f"http://127.0.0.1:{PORT}"

SONGS = [
    ("晴天（钢琴版）", "钢琴师小林", "演奏"),
    ("夜曲 · 2024 巡回演唱会现场", "周杰伦官方", "音乐现场"),
    ("起风了", "买辣椒也用券", "翻唱"),
    ("孤勇者 交响乐版", "城市交响乐团", "演奏"),
    ("平凡之路", "朴树", "原创音乐"),
    ("【4K】光年之外 · 官方 MV", "G.E.M. 邓紫棋", "MV"),
    ("稻香", "周杰伦", "翻唱"),
    ("小幸运 cover", "唱见阿澄", "翻唱"),
    ("十年", "陈奕迅", "音乐综合"),
    ("成都", "赵雷", "原创音乐"),
    ("后来", "刘若英", "翻唱"),
    ("夏日漱石", "橘子海", "原创音乐"),
    ("初音未来 · 千本樱", "VOCALOID 社", "VOCALOID·UTAU"),
    ("吉他弹唱教学 第 3 课", "吉他老王", "音乐教学"),
]


COVER_COLOURS = [
    ((0xF2, 0x9E, 0x6B), (0x5B, 0x6E, 0xC9)), ((0x3E, 0xB4, 0x89), (0x1F, 0x3B, 0x73)),
    ((0xF6, 0xC3, 0x4A), (0xD9, 0x4F, 0x70)), ((0x8E, 0x7C, 0xE8), (0x2B, 0xB6, 0xC4)),
    ((0xE8, 0x6A, 0x5C), (0x40, 0x2A, 0x5E)), ((0x9A, 0xD4, 0xE8), (0x4A, 0x6F, 0xA8)),
    ((0xC6, 0xA4, 0x7E), (0x3D, 0x5A, 0x4C)), ((0xF4, 0x8F, 0xB1), (0x7B, 0x4D, 0xC8)),
    ((0x6B, 0xC8, 0x6B), (0x1E, 0x6E, 0x8C)),
]


def drawn_cover(n, size=240):
    """A PNG of a diagonal gradient with a light disc, so that covers tell apart."""
    (r0, g0, b0), (r1, g1, b1) = COVER_COLOURS[n % len(COVER_COLOURS)]
    cx, cy, radius = size * 0.64, size * 0.34, size * 0.2
    rows = bytearray()
    for y in range(size):
        rows.append(0)
        for x in range(size):
            t = (x + y) / (2 * size - 2)
            pixel = [r0 + (r1 - r0) * t, g0 + (g1 - g0) * t, b0 + (b1 - b0) * t]
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2:
                pixel = [c + (255 - c) * 0.35 for c in pixel]
            rows.extend(int(c) for c in pixel)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b""))


DRAWN_COVERS = {} if COVERS else {f"{n}.png": drawn_cover(n) for n in range(9)}


def ranking():
    entries = []
    for n, (title, author, tag) in enumerate(SONGS):
        entries.append({
            "aid": 9000 + n, "bvid": f"BV1fake{n}", "title": title,
            "pic": f"{BASE}/cover/{n % 9}.png", "tname": tag, "duration": 200 + 7 * n,
            "owner": {"name": author}, "stat": {"view": 123456 * (n + 1)},
        })
    return {"code": 0, "message": "0", "data": {"list": entries}}


def suggestions(term):
    tags = [{"value": term + suffix} for suffix in ("现场版", "钢琴版")] if term else []
    return {"result": {"tag": tags}}


# Titles as the site has them: many run to sixty characters and more.
SEARCH_TITLES = [
    "【4K修复】周杰伦 - 晴天 2004 无与伦比演唱会 完整版现场 · 全场大合唱 · 高音质收藏版本（附歌词字幕）",
    "夜曲",
    "起风了（钢琴版）- 一首稍长一点的歌名",
    "【无损音质】十年 · 陈奕迅 2019 Fear and Dreams 世界巡回演唱会 香港站 官方完整版 不剪辑",
    "Long title in Latin letters that keeps going well past the width of one line of the row",
    "稻香",
]


def search(keyword):
    hits = []
    for n, title in enumerate(SEARCH_TITLES):
        hits.append({
            "type": "video", "id": 7000 + n, "aid": 7000 + n, "bvid": f"BV1long{n}",
            "author": "音乐现场频道", "title": title, "pic": f"{BASE}/cover/{n % 9}.png",
            "play": 1234567 * (n + 1), "video_review": 4321, "pubdate": 1700000000,
            "duration": "4:05", "typename": "音乐现场" if n % 2 else "翻唱",
        })
    for n, (title, author, _) in enumerate(SONGS):
        hits.append({
            "type": "video", "aid": 9000 + n, "bvid": f"BV1fake{n}", "author": author,
            "title": f'<em class="keyword">{keyword}</em> {title}',
            "pic": f"{BASE}/cover/{n % 9}.png", "duration": f"{3 + n % 3}:{(7 * n) % 60:02d}",
        })
    return {"code": 0, "message": "0",
            "data": {"page": 1, "numPages": 1, "pagesize": 20, "numResults": len(hits),
                     "result": hits}}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        arguments = {key: values[0] for key, values in urllib.parse.parse_qs(query).items()}
        if path.startswith("/cover/"):
            name = os.path.basename(path)
            if not COVERS:
                if name in DRAWN_COVERS:
                    return self.send(200, DRAWN_COVERS[name], "image/png")
                return self.send(404, b"", "text/plain")
            file = os.path.join(COVERS, name)
            if os.path.isfile(file):
                with open(file, "rb") as f:
                    return self.send(200, f.read(), "image/png")
            return self.send(404, b"", "text/plain")
        if path == "/x/web-interface/ranking/v2":
            body = ranking()
        elif path == "/main/suggest":
            body = suggestions(arguments.get("term", ""))
        elif path == "/x/web-interface/wbi/search/type":
            body = search(arguments.get("keyword", ""))
        elif path == "/x/web-interface/nav":
            body = {"code": -101, "message": "账号未登录", "data": {"isLogin": False}}
        else:
            body = {"code": 0, "message": "0", "data": {}}
        self.send(200, json.dumps(body, ensure_ascii=False).encode(), "application/json")

    do_POST = do_GET


ThreadingHTTPServer(("127.0.0.1", PORT), Handler).serve_forever()
