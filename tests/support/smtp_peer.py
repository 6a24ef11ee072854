#!/usr/bin/env python3
"""SMTP peer for the mail tests: aiosmtpd on 127.0.0.1, optional STARTTLS
(or TLS from the first byte with --implicit) and AUTH, recipients answered 550 (--refuse). Prints "READY <port>" and then one JSON line per event (auth,
message) on stdout until stdin closes."""
import argparse, asyncio, json, socket, ssl, sys, time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


QUIET = False


def emit(event):
    if not QUIET:
        print(json.dumps(event), flush=True)


class Recorder:
    def __init__(self, refused):
        self.refused = refused

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refused:
            return "550 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        emit({"event": "message", "from": envelope.mail_from, "rcpt": envelope.rcpt_tos,
              "data": envelope.content.decode("utf-8", "replace")})
        return "250 OK"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--implicit", action="store_true", help="TLS from the first byte (smtps) instead of STARTTLS")
    p.add_argument("--user")
    p.add_argument("--password")
    p.add_argument("--refuse", default="")
    p.add_argument("--quiet", action="store_true", help="no event lines")
    a = p.parse_args()
    global QUIET
    QUIET = a.quiet

    def authenticator(server, session, envelope, mechanism, data):
        ok = isinstance(data, LoginPassword) and data.login.decode() == a.user and data.password.decode() == a.password
        emit({"event": "auth", "mechanism": mechanism, "tls": a.implicit or session.ssl is not None, "ok": ok})
        return AuthResult(success=ok, handled=False)

    options = {}
    if a.cert and a.implicit:
        # A context of both sides: the controller also opens one client
        # connection through it to see that the server is up.
        context = ssl.SSLContext(ssl.PROTOCOL_TLS)
        context.load_cert_chain(a.cert, a.key)
        options.update(ssl_context=context)
    elif a.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(a.cert, a.key)
        options.update(tls_context=context, require_starttls=False)
    if a.user:
        options.update(authenticator=authenticator, auth_require_tls=False, auth_exclude_mechanism=["CRAM-MD5"])
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    controller = Controller(Recorder({r for r in a.refuse.split(",") if r}), hostname="127.0.0.1", port=port, **options)
    controller.start()
    print(f"READY {port}", flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
