#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Every test says how long it may run, a few times what it takes, so that a
hang fails within minutes under the test's own name rather than after CTest's
25 minutes. Usage: timeouts_test.py BUILD_DIR"""

import json
import subprocess
import sys

listed = json.loads(subprocess.run(["ctest", "--test-dir", sys.argv[1], "--show-only=json-v1"],
                                   check=True, capture_output=True, text=True).stdout)
untimed = [test["name"] for test in listed["tests"]
           if not any(p["name"] == "TIMEOUT" and float(p["value"]) > 0
                      for p in test.get("properties", []))]
if untimed:
    sys.exit("tests without a TIMEOUT: " + ", ".join(untimed))
print(f"{len(listed['tests'])} tests, each with a TIMEOUT")
