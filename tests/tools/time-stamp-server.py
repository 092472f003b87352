#!/usr/bin/env python3
"""An RFC 3161 time-stamp server on 127.0.0.1 for the signing test: each POSTed request is
answered by `openssl ts -reply` with the test's own time-stamping certificate. It writes its port
to PORT_FILE, a line for each request it answered to LOG_FILE, and stops by itself after
SECONDS or after REQUESTS requests.

    time-stamp-server.py CONFIG PORT_FILE LOG_FILE SECONDS REQUESTS
"""

import http.server
import os
import subprocess
import sys
import tempfile
import time

config, port_file, log_file, seconds, requests = sys.argv[1:6]
deadline = time.monotonic() + float(seconds)
answered = 0


class TimeStamps(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        global answered
        answered += 1
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with tempfile.TemporaryDirectory() as scratch:
            query_file, reply_file = os.path.join(scratch, "query.tsq"), os.path.join(scratch, "reply.tsr")
            with open(query_file, "wb") as f:
                f.write(query)
            made = subprocess.run(
                ["openssl", "ts", "-reply", "-config", config, "-queryfile", query_file, "-out", reply_file],
                capture_output=True,
            )
            reply = open(reply_file, "rb").read() if made.returncode == 0 else b""
        with open(log_file, "a") as log:
            log.write(f"{self.headers.get('Content-Type')} {len(query)} bytes: {'answered' if reply else 'failed'}\n")
        self.send_response(200 if reply else 500)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), TimeStamps)
server.timeout = 0.5
with open(port_file + ".part", "w") as f:
    f.write(f"{server.server_address[1]}\n")
os.rename(port_file + ".part", port_file)
while time.monotonic() < deadline and answered < int(requests):
    server.handle_request()
server.server_close()
