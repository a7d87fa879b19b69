#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Serves the web build's site as a static host would: each file with its
type, and the Brotli or gzip copy the site carries beside it (FILE.br,
FILE.gz) to a browser that accepts it, with Content-Encoding and
Vary: Accept-Encoding. Extra headers for every answer (a cache lifetime, a
content security policy) are given with --header.

Usage: siteserver.py [--bind ADDRESS] [--header 'Name: value']... DIRECTORY PORT
Port 0 takes a free one; the first line printed names it, as http.server's."""

import argparse
import email.utils
import functools
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".json": "application/json",
}
# The copies, best first, by the name their encoding goes by.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header takes (q above zero)."""
    taken = set()
    for part in header.split(","):
        name, _, parameters = part.strip().partition(";")
        quality = 1.0
        for parameter in parameters.split(";"):
            key, _, value = parameter.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            taken.add(name.strip().lower())
    return taken


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extra_headers = ()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to DIR/
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or path.endswith((".br", ".gz")):
            self.send_error(404, "File not found")
            return None
        variants = [(name, path + suffix) for name, suffix in ENCODINGS
                    if os.path.isfile(path + suffix)]
        taken = accepted(self.headers.get("Accept-Encoding", ""))
        encoding, sent = next(((name, file) for name, file in variants
                               if name in taken or "*" in taken), (None, path))
        file = open(sent, "rb")
        try:
            status = os.fstat(file.fileno())
            since = self.headers.get("If-Modified-Since")
            if since and "If-None-Match" not in self.headers:
                try:
                    if int(status.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                        self.send_response(304)
                        self.send_common(variants)
                        self.end_headers()
                        file.close()
                        return None
                except (TypeError, ValueError, OverflowError):
                    pass
            self.send_response(200)
            extension = os.path.splitext(path)[1]
            self.send_header("Content-Type", TYPES.get(extension, self.guess_type(path)))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(status.st_size))
            self.send_header("Last-Modified", self.date_time_string(int(status.st_mtime)))
            self.send_common(variants)
            self.end_headers()
            return file
        except BaseException:
            file.close()
            raise

    def send_common(self, variants):
        if variants:
            self.send_header("Vary", "Accept-Encoding")
        for name, value in self.extra_headers:
            self.send_header(name, value)

    def log_message(self, format, *args):  # noqa: A002: the base class's name
        sys.stderr.write("%s - %s\n" % (self.address_string(), format % args))


def header(text):
    name, colon, value = text.partition(":")
    if not colon or not name.strip():
        raise argparse.ArgumentTypeError("a header is 'Name: value'")
    return name.strip(), value.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--header", type=header, action="append", default=[])
    parser.add_argument("directory")
    parser.add_argument("port", type=int)
    arguments = parser.parse_args()
    handler = type("Handler", (SiteHandler,), {"extra_headers": tuple(arguments.header)})
    server = http.server.ThreadingHTTPServer(
        (arguments.bind, arguments.port),
        functools.partial(handler, directory=arguments.directory))
    host, port = server.server_address[:2]
    print(f"Serving HTTP on {host} port {port} (http://{host}:{port}/) ...", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
