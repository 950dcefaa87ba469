#!/usr/bin/env python3
"""rigel-server under load on loopback: 2,000 check requests from 64
concurrent clients (a bounded count, then it stops), each answer compared
with the first; prints the errors, the latencies and the server's peak RSS.
Usage: bench-server.py BIN_DIR"""
import concurrent.futures
import http.client
import json
import os
import re
import subprocess
import sys
import time

REQUESTS = 2000
CLIENTS = 64

bin_dir = sys.argv[1]
server = subprocess.Popen([os.path.join(bin_dir, "rigel-server"), "--port", "0"],
                          stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
port = int(re.search(r":(\d+)/", server.stderr.readline().decode()).group(1))
body = json.dumps({"length": 600, "load": 50, "class": "B25", "section": "300x600",
                   "bars": "6x22", "stirrups": "2x8@200"})


def one(_):
    started = time.monotonic()
    try:
        conn = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
        conn.request("POST", "/api/check", body, {"Content-Type": "application/json"})
        response = conn.getresponse()
        data = response.read()
        conn.close()
        return response.status, data, time.monotonic() - started
    except OSError as e:
        return str(e), b"", time.monotonic() - started


started = time.monotonic()
with concurrent.futures.ThreadPoolExecutor(CLIENTS) as pool:
    results = list(pool.map(one, range(REQUESTS)))
elapsed = time.monotonic() - started
with open("/proc/%d/status" % server.pid) as f:
    peak = re.search(r"VmHWM:\s+(\d+) kB", f.read()).group(1)
server.terminate()
server.wait(timeout=60)

first = results[0][1]
failed = [status for status, data, _ in results if status != 200 or data != first]
errors = len(failed)
if failed:
    print("  failures (first 5):", failed[:5])
latencies = sorted(t for _, _, t in results)
p = lambda q: latencies[min(len(latencies) - 1, int(q * len(latencies)))] * 1000
print("rigel-server: %d check requests from %d clients on loopback in %.1f s (%d a second)"
      % (REQUESTS, CLIENTS, elapsed, REQUESTS / elapsed))
print("  errors %d; latency median %.0f ms, 99th percentile %.0f ms, largest %.0f ms"
      % (errors, p(0.5), p(0.99), latencies[-1] * 1000))
print("  server's peak RSS %.1f MB (the check runs in the server's own process)"
      % (int(peak) / 1024))
sys.exit(1 if errors else 0)
