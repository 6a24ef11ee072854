#!/usr/bin/env python3
"""FTP peer for the transfer tests: pyftpdlib on 127.0.0.1 serving --root to
one user with every right, offering AUTH TLS with --cert/--key. Prints "READY <port>" and serves until stdin
closes."""
import argparse, logging, socket, sys, threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--cert", help="offer AUTH TLS with this certificate")
    p.add_argument("--key")
    a = p.parse_args()
    logging.basicConfig(level=logging.CRITICAL)

    authorizer = DummyAuthorizer()
    authorizer.add_user(a.user, a.password, a.root, perm="elradfmwMT")
    handler = FTPHandler
    if a.cert:
        from pyftpdlib.handlers import TLS_FTPHandler
        handler = TLS_FTPHandler
        handler.certfile = a.cert
        handler.keyfile = a.key
    handler.authorizer = authorizer
    handler.passive_ports = None
    # A wrong password is answered at once, not after pyftpdlib's 3 s pause.
    handler.auth_failed_timeout = 0
    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    thread = threading.Thread(target=server.serve_forever, kwargs={"timeout": 0.2}, daemon=True)
    thread.start()
    print(f"READY {port}", flush=True)
    sys.stdin.read()
    server.close_all()


if __name__ == "__main__":
    main()
