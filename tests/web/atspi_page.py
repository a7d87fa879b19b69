# SPDX-FileCopyrightText: 2026 The Niromar developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page as a screen reader on Linux meets it: the browser's accessibility
tree on the accessibility bus (AT-SPI), as Orca reads it.

/usr/bin/python3 atspi_page.py TITLE

Reads commands on standard input, one JSON object a line, and answers each with
one JSON line:
  {"tree": true}        the web document named TITLE, as nested nodes: role,
                        name, states, text (what a text node holds), path (the
                        child indices from the document) and children; null
                        while there is no such document
  {"activate": PATH}    the node's first action (what Orca's Enter does);
                        answers its name
"""

import json
import sys

import pyatspi

KEPT_STATES = {
    pyatspi.STATE_CHECKED: "checked",
    pyatspi.STATE_FOCUSED: "focused",
    pyatspi.STATE_MODAL: "modal",
    pyatspi.STATE_SENSITIVE: "sensitive",
    pyatspi.STATE_SHOWING: "showing",
}


def document(title):
    """The web document named title, in whichever application shows it."""
    desktop = pyatspi.Registry.getDesktop(0)

    def search(node, depth):
        if depth > 14 or node is None:
            return None
        try:
            if node.getRoleName() == "document web" and node.name == title:
                return node
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:  # a node gone while being read
            return None
        for child in children:
            found = search(child, depth + 1)
            if found is not None:
                return found
        return None

    for application in desktop:
        found = search(application, 0)
        if found is not None:
            return found
    return None


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return ""
    return text.getText(0, text.characterCount).replace("\ufffc", "").strip()


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def describe(node, path):
    states = node.getState()
    children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    return {
        "role": node.getRoleName(),
        "name": node.name,
        "states": [name for state, name in KEPT_STATES.items() if states.contains(state)],
        "text": text_of(node),
        "actions": actions_of(node),
        "path": path,
        "children": [describe(child, path + [i]) for i, child in enumerate(children) if child is not None],
    }


def main():
    title = sys.argv[1]
    for line in sys.stdin:
        command = json.loads(line)
        root = document(title)
        try:
            if "tree" in command:
                answer = describe(root, []) if root is not None else None
            else:
                node = root
                for index in command["activate"]:
                    node = node.getChildAtIndex(index)
                node.queryAction().doAction(0)
                answer = node.name
        except Exception as error:  # the tree changed while being read: asked again
            answer = {"error": str(error)}
        print(json.dumps(answer, ensure_ascii=False), flush=True)


if __name__ == "__main__":
    main()
