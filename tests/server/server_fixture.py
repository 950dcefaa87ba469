"""Starts rigel-server from the build on a free loopback port for a test."""
import http.client
import os
import re
import subprocess
import time


class Server:
    def __init__(self, bin_dir, *args):
        self.bin_dir = bin_dir
        self.process = subprocess.Popen(
            [os.path.join(bin_dir, "rigel-server"), "--port", "0", *args],
            stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
        line = self.process.stderr.readline().decode()
        match = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not match:
            self.process.kill()
            raise RuntimeError("rigel-server did not start: " + line)
        self.port = int(match.group(1))
        self.first_line = line

    def request(self, method, path, body=None, headers=None, timeout=60):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        if isinstance(body, str):
            body = body.encode()
        conn.request(method, path, body=body, headers=headers or {})
        response = conn.getresponse()
        data = response.read()
        conn.close()
        return response.status, dict(response.getheaders()), data

    def cli(self, args):
        """rigel-cli's stdout, stderr and exit code for the same options."""
        done = subprocess.run([os.path.join(self.bin_dir, "rigel-cli"), *args],
                              capture_output=True, stdin=subprocess.DEVNULL)
        return done.stdout, done.stderr, done.returncode

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        self.process.terminate()
        try:
            return self.process.wait(timeout=30)
        finally:
            self.process.stderr.close()


def option_args(options):
    """The command's arguments for a request's options, as the server makes them."""
    args = []
    for key, value in options.items():
        name = "--" + key.replace("_", "-")
        if value is True:
            args.append(name)
        elif value is False or value is None:
            continue
        else:
            args.append(name + "=" + str(value))
    return args
