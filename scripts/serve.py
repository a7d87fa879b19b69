# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Serves a folder of static files on the loopback, as a static host does.

python3 serve.py [--port PORT] [--header 'NAME: VALUE']... FOLDER

Every response carries the headers given, besides Python's own (its type,
Last-Modified, and a 304 to a request whose copy is still the file's). The
folder is looked up at every request, so that a symbolic link to it can be
pointed at another build while serving. Port 0, the default, takes a free one;
the first line printed names the port.
"""

import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extra_headers = []

    def end_headers(self):
        for name, value in self.extra_headers:
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, format, *args):
        pass


def header(text):
    name, separator, value = text.partition(":")
    if not separator or not name.strip():
        raise argparse.ArgumentTypeError(f"not a header 'NAME: VALUE': {text!r}")
    return name.strip(), value.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--header", type=header, action="append", default=[])
    parser.add_argument("folder")
    arguments = parser.parse_args()
    Handler.extra_headers = arguments.header
    Handler.extensions_map = {**Handler.extensions_map, ".wasm": "application/wasm",
                              ".webmanifest": "application/manifest+json",
                              ".js": "text/javascript"}
    handler = functools.partial(Handler, directory=arguments.folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", arguments.port), handler) as server:
        print(f"Serving on port {server.server_address[1]}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            sys.exit(0)


if __name__ == "__main__":
    main()
