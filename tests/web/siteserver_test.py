#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The site's server sends each file's compressed copy to a browser that
takes it, and the file itself to one that does not, always with the file's
own type and the headers it was given. Usage: siteserver_test.py SITESERVER"""

import gzip
import http.client
import os
import subprocess
import sys
import tempfile
import unittest

SERVER = sys.argv.pop(1)
WASM = bytes(range(256)) * 64


class SiteServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.TemporaryDirectory()
        files = {"index.html": b"<!doctype html>", "niromar.wasm": WASM,
                 "niromar.wasm.gz": gzip.compress(WASM, mtime=0), "niromar.wasm.br": b"brotli copy",
                 "index.html.gz": gzip.compress(b"<!doctype html>"), "program-32.png": b"png"}
        for name, data in files.items():
            with open(os.path.join(cls.site.name, name), "wb") as file:
                file.write(data)
        cls.server = subprocess.Popen(
            [sys.executable, "-u", SERVER, "--header", "Cache-Control: max-age=600",
             cls.site.name, "0"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = cls.server.stdout.readline()  # waits for the server to listen
        cls.port = int(line.split(" port ")[1].split()[0])

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(timeout=30)
        cls.site.cleanup()

    def get(self, path, accept=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        connection.request("GET", path, headers={"Accept-Encoding": accept} if accept else {})
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_encodings(self):
        # (path, Accept-Encoding, the encoding sent, the body, the type)
        wasm = "application/wasm"
        cases = [
            ("/niromar.wasm", "gzip, deflate, br", "br", b"brotli copy", wasm),
            ("/niromar.wasm", "br;q=0, gzip", "gzip", gzip.compress(WASM, mtime=0), wasm),
            ("/niromar.wasm", "gzip;q=0.5, br;q=1.0", "br", b"brotli copy", wasm),
            ("/niromar.wasm", None, None, WASM, wasm),
            ("/niromar.wasm", "identity", None, WASM, wasm),
            ("/niromar.wasm", "*", "br", b"brotli copy", wasm),
            ("/", "br, gzip", "gzip", None, "text/html; charset=utf-8"),
            ("/index.html?v=2", None, None, b"<!doctype html>", "text/html; charset=utf-8"),
        ]
        for path, accept, encoding, body, kind in cases:
            with self.subTest(path=path, accept=accept):
                response, sent = self.get(path, accept)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), encoding)
                self.assertEqual(response.getheader("Content-Type"), kind)
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(response.getheader("Cache-Control"), "max-age=600")
                self.assertEqual(int(response.getheader("Content-Length")), len(sent))
                if body is not None:
                    self.assertEqual(sent, body)

    def test_a_file_with_no_copies_says_no_vary(self):
        response, sent = self.get("/program-32.png", "br, gzip")
        self.assertEqual((response.status, sent), (200, b"png"))
        self.assertIsNone(response.getheader("Content-Encoding"))
        self.assertIsNone(response.getheader("Vary"))
        self.assertEqual(response.getheader("Content-Type"), "image/png")

    def test_copies_are_not_files_of_their_own(self):
        for path in ("/niromar.wasm.br", "/index.html.gz", "/missing.wasm"):
            with self.subTest(path=path):
                self.assertEqual(self.get(path, "br, gzip")[0].status, 404)


if __name__ == "__main__":
    unittest.main()
