#!/usr/bin/env python3
"""The HTTP server of the tests: a process of its own on 127.0.0.1 that
answers with raw bytes, so it can send any reply, broken ones too.

It listens on --port (0: one the system picks) and writes that port to
<dir>/port once it listens. For connection n (counted from 1) it reads the
request up to its empty line into <dir>/request-<n>, waits --delay-ms, and
sends the bytes of <dir>/reply-<n>, or else of <dir>/reply, read at that
moment. With neither file it sends nothing. Then, by --end:

  close  it closes the connection (FIN)
  reset  it resets the connection (RST), a moment after the bytes went out
  open   it leaves the connection open until the client closes it

Once it is done with connection n, <dir>/done-<n> appears and holds how many
reply bytes the system took. A connection it sends nothing on, or leaves
open, is done when the client closes it.

It ends on SIGTERM, or by itself after --lifetime seconds so that a crashed
test never leaves it behind. It exits with 2 when it cannot listen.
"""

import argparse
import os
import signal
import socket
import struct
import sys
import threading
import time


def write_atomic(path, data):
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def read_file(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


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


def wait_for_client_close(conn):
    conn.settimeout(None)
    try:
        while conn.recv(65536):
            pass
    except OSError:
        pass


def send(conn, reply):
    sent = 0
    view = memoryview(reply)
    try:
        while sent < len(reply):
            sent += conn.send(view[sent:sent + 65536])
    except OSError:
        pass  # the client went away, as several tests make it do
    return sent


def serve(conn, n, args):
    sent = 0
    try:
        write_atomic(os.path.join(args.dir, "request-%d" % n), read_request(conn))
        if args.delay_ms > 0:
            time.sleep(args.delay_ms / 1000.0)
        reply = read_file(os.path.join(args.dir, "reply-%d" % n))
        if reply is None:
            reply = read_file(os.path.join(args.dir, "reply"))
        if reply is None:
            wait_for_client_close(conn)
        else:
            sent = send(conn, reply)
            if args.end == "open":
                wait_for_client_close(conn)
            elif args.end == "reset":
                time.sleep(0.1)  # lets the bytes reach the client first
                conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    except OSError:
        pass
    finally:
        try:
            conn.close()
        except OSError:
            pass
        write_atomic(os.path.join(args.dir, "done-%d" % n), str(sent).encode())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--end", default="close", choices=["close", "reset", "open"])
    parser.add_argument("--delay-ms", type=int, default=0)
    parser.add_argument("--lifetime", type=float, default=60.0)
    args = parser.parse_args()

    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    os.makedirs(args.dir, exist_ok=True)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    try:
        server.bind(("127.0.0.1", args.port))
        server.listen(16)
    except OSError as e:
        print("http_server: cannot listen on port %d: %s" % (args.port, e), file=sys.stderr)
        sys.exit(2)
    server.settimeout(0.2)
    write_atomic(os.path.join(args.dir, "port"), str(server.getsockname()[1]).encode())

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
