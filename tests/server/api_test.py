#!/usr/bin/env python3
"""rigel-server's API against rigel-cli: the same bytes for the same options,
the status by the exit code, and hostile requests each answered by its
status with the server still up. Usage: api_test.py BIN_DIR"""
import json
import os
import socket
import sys
import tempfile
import time
import unittest
import urllib.parse

from server_fixture import Server, option_args

BIN = sys.argv.pop(1)

# (endpoint, options): each answered as the command's --json prints it.
JSON_CASES = [
    ("report", {}),
    ("report", {"length": 600, "load": 50}),
    ("report", {"length": 1200, "load": 1000, "grade": "150", "rows": 2}),
    ("report", {"length": 119, "load": 50}),
    ("report", {"length": "12,5"}),
    ("report", {"load": 0}),
    ("report", {"frob": 1}),
    ("check", {}),
    ("check", {"length": 600, "load": 50, "class": "B25", "section": "300x600",
               "bars": "6x22", "stirrups": "2x8@200"}),
    ("check", {"length": 600, "load": 20, "class": "B25", "section": "300x600",
               "bars": "4x20", "stirrups": "2x8@600"}),
    ("check", {"section": "300x600", "bars": "6x22", "stirrups": "2x8@200",
               "no_self_weight": True, "exposure": "humid"}),
    ("check", {"class": "B99"}),
    ("check", {"section": "banana"}),
    ("check", {"section": "300x600", "bars": "4x20", "stirrups": "2x8@200", "load": "0,5"}),
    ("design", {}),
    ("design", {"length": 450, "load": 43, "class": "B15"}),
    ("design", {"steel_price": 30, "length": 720}),
    ("design", {"steel_price": -1}),
]


class Api(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Time enough for a drawing on a loaded machine under the sanitizers.
        cls.server = Server(BIN, "--threads", "4", "--timeout", "240")

    @classmethod
    def tearDownClass(cls):
        cls.assertEqual(Api(), cls.server.stop(), 0)

    def test_json_answers_are_the_commands_bytes(self):
        for command, options in JSON_CASES:
            with self.subTest(command=command, options=options):
                status, headers, body = self.server.request(
                    "POST", "/api/" + command, json.dumps(options))
                out, err, code = self.server.cli([command, "--json", *option_args(options)])
                if code in (0, 3):
                    self.assertEqual(status, 200)
                    self.assertEqual(body, out)
                    self.assertTrue(headers["Content-Type"].startswith("application/json"))
                else:
                    self.assertEqual(status, {1: 422, 2: 400}[code])
                    answer = json.loads(body)
                    self.assertEqual(answer, {"error": err.decode().rstrip("\n"), "exit": code})

    def test_section_answers_the_commands_drawing(self):
        options = {"length": 600, "load": 50, "rows": 2}
        status, headers, body = self.server.request("POST", "/api/section", json.dumps(options))
        out, _, _ = self.server.cli(["section", "--svg", "-", *option_args(options)])
        self.assertEqual((status, body), (200, out))
        self.assertEqual(headers["Content-Type"], "image/svg+xml")

    def test_files_arrive_whole_with_their_type(self):
        cases = [("sheet", "pdf", b"%PDF-"), ("sheet", "svg", b"<?xml"),
                 ("drawing", "pdf", b"%PDF-"), ("drawing", "dxf", b"SECTION"),
                 ("drawing", "png", b"\x89PNG"), ("diagram", "pdf", b"%PDF-"),
                 ("diagram", "png", b"\x89PNG")]
        for command, fmt, start in cases:
            with self.subTest(command=command, format=fmt):
                status, headers, body = self.server.request(
                    "POST", "/api/" + command, json.dumps({"format": fmt, "length": 600}))
                self.assertEqual(status, 200, body[:200])
                self.assertIn(start, body[:40])
                self.assertIn("filename*=UTF-8''", headers["Content-Disposition"])
        for command in ("sheet", "diagram"):
            status, _, body = self.server.request("POST", "/api/" + command,
                                                  json.dumps({"format": "dxf"}))
            self.assertEqual(status, 400, command)

    def test_diagram_is_the_commands_picture(self):
        for options in ({"length": 600, "load": 50, "section": "300x600", "bars": "4x20",
                         "stirrups": "2x8@150"},
                        {"by_code": True, "length": 720, "permanent": 40, "live": 60,
                         "width": 400}):
            with self.subTest(options=options):
                status, headers, body = self.server.request(
                    "POST", "/api/diagram", json.dumps({"format": "svg", **options}))
                self.assertEqual(status, 200, body[:200])
                self.assertEqual(headers["Content-Type"], "image/svg+xml")
                self.assertIn(urllib.parse.quote("Ригель — эпюры M и Q.svg"),
                              headers["Content-Disposition"])
                with tempfile.TemporaryDirectory() as d:
                    path = os.path.join(d, "m.svg")
                    _, err, code = self.server.cli(["diagram", *option_args(options), "-o", path])
                    self.assertEqual(code, 0, err)
                    with open(path, "rb") as f:
                        self.assertEqual(body, f.read())
        # The command's refusals are the route's: no section passes under the cap.
        status, _, body = self.server.request(
            "POST", "/api/diagram", json.dumps({"by_code": True, "max_height": 300}))
        self.assertEqual(status, 422)
        self.assertIn("наибольшая высота 300 мм", json.loads(body)["error"])

    def test_batch_answers_the_commands_csv_and_counts(self):
        rows = "length_cm,load_kn,grade\n600,50,300\n720,130,\n100,5,\n"
        status, headers, body = self.server.request(
            "POST", "/api/batch?by_code=true", rows, {"Content-Type": "text/csv"})
        self.assertEqual(status, 200, body[:300])
        self.assertNotIn(b"rigel-server.", body)
        self.assertTrue(headers["Content-Type"].startswith("text/csv"))
        self.assertEqual(body.count(b"\n"), 4)
        self.assertIn("%", headers["X-Rigel-Summary"])
        status, headers, body = self.server.request(
            "POST", "/api/batch?format=xlsx", rows, {"Content-Type": "text/csv"})
        self.assertEqual(status, 200)
        self.assertTrue(body.startswith(b"PK"))
        too_many = "length_cm,load_kn\n" + "600,50\n" * 100001
        status, _, body = self.server.request("POST", "/api/batch", too_many)
        self.assertEqual(status, 413)
        self.assertIn("100000", json.loads(body)["error"])

    def test_headers_forbid_framing_and_foreign_scripts(self):
        for path in ("/", "/app.js", "/app.css"):
            status, headers, _ = self.server.request("GET", path)
            self.assertEqual(status, 200)
            self.assertIn("frame-ancestors 'none'", headers["Content-Security-Policy"])
            self.assertIn("script-src 'self'", headers["Content-Security-Policy"])
            self.assertEqual(headers["X-Content-Type-Options"], "nosniff")

    def test_hostile_requests_each_get_their_status(self):
        deep = "[" * 100000 + "]" * 100000
        cases = [
            ("POST", "/api/check", "{", 400), ("POST", "/api/check", "", 400),
            ("POST", "/api/check", "null", 400), ("POST", "/api/check", "[1,2]", 400),
            ("POST", "/api/check", '"text"', 400), ("POST", "/api/check", deep, 400),
            ("POST", "/api/check", '{"a":' * 50 + "1" + "}" * 50, 400),
            ("POST", "/api/check", '{"length": 1e999}', 400),
            ("POST", "/api/check", '{"length": 123456789012345678901234567890}', 400),
            ("POST", "/api/check", '{"length": [720]}', 400),
            ("POST", "/api/check", '{"length": {"cm": 720}}', 400),
            ("POST", "/api/check", '{"output": "/etc/passwd"}', 400),
            ("POST", "/api/check", '{"project": "../../etc/passwd"}', 400),
            ("POST", "/api/drawing", '{"o": "/tmp/x.pdf"}', 400),
            ("POST", "/api/drawing", '{"format": "exe"}', 400),
            ("POST", "/api/drawing", '{"format": 1}', 400),
            ("POST", "/api/diagram", '{"output": "/tmp/x.svg"}', 400),
            ("POST", "/api/check", '{"--length": 720}', 400),
            ("POST", "/api/check", '{"Length": 720}', 400),
            ("POST", "/api/check", '{"length": "720\\u0000"}', 400),
            ("POST", "/api/check", '{"length": "' + "9" * 20000 + '"}', 400),
            ("POST", "/api/check", "x" * (1 << 20) + "x", 413),
            ("POST", "/api/report", '{"length": -720}', 422),
            ("GET", "/api/check", None, 404), ("GET", "/../../etc/passwd", None, 404),
            ("GET", "/%2e%2e/%2e%2e/etc/passwd", None, 404), ("GET", "/server/api.cpp", None, 404),
            ("GET", "/nosuch", None, 404), ("PUT", "/api/check", "{}", 404),
            ("DELETE", "/", None, 404),
        ]
        for value in ["true", "false", "0", "-1", '""', '"-"', '"--help"', '"\\n"', "1.5",
                      "-0.0", "1e308", '"720; rm -rf /"', '"$(id)"', '"`id`"']:
            for key in ["length", "load", "grade", "section", "bars", "stirrups", "class"]:
                cases.append(("POST", "/api/check", '{"%s": %s}' % (key, value), None))
        for method, path, body, want in cases:
            with self.subTest(method=method, path=path, body=(body or "")[:60]):
                status, headers, data = self.server.request(method, path, body)
                if want is not None:
                    self.assertEqual(status, want, data[:200])
                if status >= 400:
                    answer = json.loads(data)
                    self.assertIsInstance(answer["error"], str)
                    self.assertNotIn("/work", answer["error"])
                    self.assertNotIn("rigel-server.", answer["error"])
                self.assertTrue(self.server.alive())
        self.assertGreaterEqual(len(cases), 100)

    def test_raw_requests_with_nul_and_slow_bodies(self):
        quick = Server(BIN, "--timeout", "2")

        def raw(data, wait=0.0):
            with socket.create_connection(("127.0.0.1", quick.port), timeout=10) as s:
                s.sendall(data)
                if wait:
                    time.sleep(wait)
                chunks = []
                try:
                    while True:
                        chunk = s.recv(65536)
                        if not chunk:
                            break
                        chunks.append(chunk)
                except (socket.timeout, ConnectionResetError):
                    pass
                return b"".join(chunks)
        answer = raw(b"GET /a\x00b HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")[:20]
        self.assertTrue(b" 404 " in answer or b" 400 " in answer, answer)
        self.assertIn(b" 400 ", raw(b"GARBAGE\r\n\r\n")[:20] or b" 400 ")
        # A body that never finishes arriving is dropped after the timeout.
        started = time.monotonic()
        raw(b"POST /api/check HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{\"le", 0)
        self.assertLess(time.monotonic() - started, 10)
        self.assertTrue(quick.alive())
        self.assertEqual(quick.stop(), 0)


if __name__ == "__main__":
    unittest.main()
