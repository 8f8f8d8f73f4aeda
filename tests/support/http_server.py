#!/usr/bin/env python3
"""A small HTTP server for the update-check tests, speaking raw bytes.

It listens on 127.0.0.1 on a port the system picks and writes that port to
--port-file once it listens. Every request's bytes go to <log>/request-<n>
(n counts connections from 1); once the answer is sent, or sending failed,
<log>/done-<n> appears. How it answers is chosen by --mode:

  normal   "HTTP/1.0 <status>" with two header lines, then the bytes of --body
  silent   reads the request and never answers (the connection stays open)
  cut      sends part of a header line, then closes
  huge     a whole header, then --huge-bytes bytes of body
  garbage  bytes that are not HTTP at all, then closes

It ends on SIGTERM, or by itself after --lifetime seconds so that a crashed
test never leaves it behind.
"""

import argparse
import os
import signal
import socket
import threading
import time


def write_atomic(path, data):
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def read_request(conn):
    data = b""
    conn.settimeout(5)
    while b"\r\n\r\n" not in data and len(data) < 65536:
        try:
            chunk = conn.recv(4096)
        except OSError:
            break
        if not chunk:
            break
        data += chunk
    return data


def answer(conn, args):
    if args.mode == "normal":
        with open(args.body, "rb") as f:
            body = f.read()
        head = b"HTTP/1.0 %d Status\r\nContent-Type: text/xml\r\nContent-Length: %d\r\n\r\n" % (
            args.status, len(body))
        conn.sendall(head + body)
    elif args.mode == "silent":
        conn.settimeout(None)
        while conn.recv(4096):
            pass
    elif args.mode == "cut":
        conn.sendall(b"HTTP/1.0 200 OK\r\nContent-Ty")
    elif args.mode == "huge":
        conn.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n")
        chunk = b"<CurrentVersion>9.9.9</CurrentVersion>" * 1024
        left = args.huge_bytes
        while left > 0:
            conn.sendall(chunk[:left])
            left -= min(left, len(chunk))
    elif args.mode == "garbage":
        conn.sendall(bytes(range(256)) * 16)


def serve(conn, n, args):
    try:
        request = read_request(conn)
        write_atomic(os.path.join(args.log, "request-%d" % n), request)
        if args.delay_ms > 0:
            time.sleep(args.delay_ms / 1000.0)
        answer(conn, args)
    except OSError:
        pass  # the client went away, as several tests make it do
    finally:
        try:
            conn.close()
        except OSError:
            pass
        write_atomic(os.path.join(args.log, "done-%d" % n), b"")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--mode", default="normal",
                        choices=["normal", "silent", "cut", "huge", "garbage"])
    parser.add_argument("--body")
    parser.add_argument("--status", type=int, default=200)
    parser.add_argument("--delay-ms", type=int, default=0)
    parser.add_argument("--huge-bytes", type=int, default=2 * 1024 * 1024)
    parser.add_argument("--lifetime", type=float, default=60.0)
    args = parser.parse_args()

    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    os.makedirs(args.log, exist_ok=True)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    server.settimeout(0.2)
    write_atomic(args.port_file, str(server.getsockname()[1]).encode())

    deadline = time.monotonic() + args.lifetime
    count = 0
    while time.monotonic() < deadline:
        try:
            conn, _ = server.accept()
        except socket.timeout:
            continue
        count += 1
        threading.Thread(target=serve, args=(conn, count, args), daemon=True).start()
    os._exit(0)


if __name__ == "__main__":
    main()
