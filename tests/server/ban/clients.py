"""Clients of the real server, for the tests of what fail2ban makes of its log: each comes from an address of its own
on loopback, or through a relay at 127.0.0.1 that names its client in a PROXY header."""

import socket


def registration(name, password="pw1"):
    return f"IFirst|-|aaa@example.org|{name}|{password}|web1234567890123456|456|English|United Kingdom|1|"


def login(name, password="pw1", version=456):
    return f"A|{name}|{password}|{version}|English|web1234567890123456|2|"


def connect(address, port, client=None):
    """A connection from `address`; with `client`, the relay's for that client."""
    connection = socket.socket()
    connection.settimeout(10)
    connection.bind((address, 0))
    connection.connect(("127.0.0.1", port))
    if client:
        family = "TCP6" if ":" in client else "TCP4"
        connection.sendall(f"PROXY {family} {client} {'::1' if family == 'TCP6' else '127.0.0.1'} 1 {port}\r\n"
                           .encode())
    return connection


def ask(address, port, *sent, until_closed=True, client=None):
    """Sends each message from `address`, and gives what the server said until it closed the connection."""
    with connect(address, port, client) as connection:
        connection.sendall("".join(sent).encode())
        heard = b""
        while until_closed and (piece := connection.recv(4096)):
            heard += piece
        return heard.decode(errors="replace")
