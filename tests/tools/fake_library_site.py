#!/usr/bin/env python3
"""A loopback stand-in for the video site, for screenshots of the running program:
the music ranking with covers, and an empty success for everything else.

    fake_library_site.py PORT COVER_FOLDER

COVER_FOLDER holds <n>.png, served as /cover/<n>.png.
"""
import json
import os
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

PORT = int(sys.argv[1])
COVERS = sys.argv[2]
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


def ranking():
    entries = []
    for n, (title, author, tag) in enumerate(SONGS):
        entries.append({
            "aid": 9000 + n, "bvid": f"BV1fake{n}", "title": title,
            "pic": f"{BASE}/cover/{n % 9}.png", "tname": tag, "duration": 200 + 7 * n,
            "owner": {"name": author}, "stat": {"view": 123456 * (n + 1)},
        })
    return {"code": 0, "message": "0", "data": {"list": entries}}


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
        path = self.path.split("?")[0]
        if path.startswith("/cover/"):
            file = os.path.join(COVERS, os.path.basename(path))
            if os.path.isfile(file):
                with open(file, "rb") as f:
                    return self.send(200, f.read(), "image/png")
            return self.send(404, b"", "text/plain")
        if path == "/x/web-interface/ranking/v2":
            body = ranking()
        elif path == "/x/web-interface/nav":
            body = {"code": -101, "message": "账号未登录", "data": {"isLogin": False}}
        else:
            body = {"code": 0, "message": "0", "data": {}}
        self.send(200, json.dumps(body, ensure_ascii=False).encode(), "application/json")

    do_POST = do_GET


ThreadingHTTPServer(("127.0.0.1", PORT), Handler).serve_forever()
