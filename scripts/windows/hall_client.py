#!/usr/bin/env python3
"""A program of our own on the hall's protocol, with nothing but the standard library: reads the
state, or sends one trigger with the remote's token, as a display or a remote of one's own would.

usage: hall_client.py PORT state
       hall_client.py PORT trigger TOKEN ACTION   (prints the state that follows)
"""
import base64
import json
import os
import socket
import struct
import sys
import urllib.parse
import urllib.request


def get_state(port):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/state", timeout=10) as answer:
        return json.loads(answer.read().decode("utf-8"))


def _read_exact(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            raise ConnectionError("the server closed the connection")
        data += chunk
    return data


def _read_text(sock):
    head = _read_exact(sock, 2)
    length = head[1] & 0x7F
    if length == 126:
        length = struct.unpack(">H", _read_exact(sock, 2))[0]
    elif length == 127:
        length = struct.unpack(">Q", _read_exact(sock, 8))[0]
    payload = _read_exact(sock, length)
    return head[0] & 0x0F, payload


def _send_text(sock, text):
    payload = text.encode("utf-8")
    mask = os.urandom(4)
    header = bytes([0x81])
    if len(payload) < 126:
        header += bytes([0x80 | len(payload)])
    else:
        header += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
    sock.sendall(header + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))


def trigger(port, token, action):
    sock = socket.create_connection(("127.0.0.1", port), timeout=10)
    key = base64.b64encode(os.urandom(16)).decode()
    path = "/ws?token=" + urllib.parse.quote(token, safe="")
    sock.sendall((f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nUpgrade: websocket\r\n"
                  f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                  "Sec-WebSocket-Version: 13\r\n\r\n").encode())
    reply = b""
    while b"\r\n\r\n" not in reply:
        reply += _read_exact(sock, 1)
    if b" 101 " not in reply.split(b"\r\n", 1)[0]:
        raise ConnectionError(reply.split(b"\r\n", 1)[0].decode())
    _read_text(sock)  # the state on connect
    _send_text(sock, json.dumps({"trigger": action}))
    while True:
        opcode, payload = _read_text(sock)
        if opcode == 1:
            message = json.loads(payload.decode("utf-8"))
            if "error" in message:
                raise RuntimeError(f"{action}: {message['error']}")
            return message


if __name__ == "__main__":
    port = int(sys.argv[1])
    if sys.argv[2] == "state":
        result = get_state(port)
    else:
        result = trigger(port, sys.argv[3], sys.argv[4])
    print(json.dumps(result, ensure_ascii=False))
