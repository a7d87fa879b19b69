// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's mirror of the program's windows (web/accessibility.js), run by
// node with as much of a document as the mirror uses: from descriptions as
// the program hands them over, the elements a browser's screen reader reads,
// their ARIA roles, names and states, where they stand, the modal window and
// the focus, and an activated element reaching the program.
//   node accessibility_test.mjs web/accessibility.js
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import test from "node:test";
import vm from "node:vm";

class Element {
  constructor() {
    this.attributes = new Map();
    this.children = [];
    this.parent = null;
    this.dataset = {};
    this.style = {};
    this.listeners = [];
    this.textContent = "";
    this.id = "";
  }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.get(name) ?? null; }
  removeAttribute(name) { this.attributes.delete(name); }
  get firstElementChild() { return this.children[0] ?? null; }
  get nextElementSibling() {
    const siblings = this.parent?.children ?? [];
    return siblings[siblings.indexOf(this) + 1] ?? null;
  }
  insertBefore(child, before) {
    child.remove();
    this.children.splice(before ? this.children.indexOf(before) : this.children.length, 0, child);
    child.parent = this;
    return child;
  }
  remove() {
    if (!this.parent) return;
    this.parent.children.splice(this.parent.children.indexOf(this), 1);
    this.parent = null;
  }
  addEventListener(type, listener) { if (type === "click") this.listeners.push(listener); }
  click() { for (const listener of this.listeners) listener({ preventDefault() {} }); }
}

// A fresh page with the mirror loaded, and what the program is asked to do.
function page() {
  const layer = new Element(), canvas = new Element();
  const document = {
    getElementById: id => ({ access: layer, screen: canvas })[id],
    createElement: () => new Element(),
  };
  const window = {};
  vm.runInNewContext(readFileSync(process.argv[2], "utf8"), { document, window });
  const activated = [];
  const mirror = window.niromarAccessibility;
  mirror.attach({ niromarActivate: id => activated.push(id) });
  const update = windows => mirror.update(JSON.stringify(windows));
  const find = object => {
    const search = element => element.dataset.object === object ? element
      : element.children.map(search).find(Boolean);
    return search(layer);
  };
  return { layer, canvas, update, find, activated };
}

const node = (id, role, object, name, rect, more = {}) =>
  ({ id, role, object, name, x: rect[0], y: rect[1], width: rect[2], height: rect[3],
     children: [], ...more });

// The questionnaire with one question of two options, the first chosen and
// focused, a prompt and a button; the result window over it, modal.
const questionnaire = () => node(1, "dialog", "Form1", "questionnaire", [4, 23, 792, 573], {
  children: [
    node(2, "radiogroup", "s1", "prompt", [604, 23, 190, 193], {
      children: [
        node(3, "radio", "s1a", "first", [612, 47, 169, 33], { checked: true, focused: true }),
        node(4, "radio", "s1b", "second", [612, 87, 169, 33], { checked: false }),
        node(5, "text", "Label1", "a prompt in a label", [612, 130, 169, 20]),
      ],
    }),
    node(6, "button", "Command1", "Result", [612, 431, 177, 89]),
  ],
});
const result = () => node(7, "dialog", "Form2", "result", [139, 122, 522, 392], {
  modal: true,
  children: [node(8, "text", "Label1", "the verdict", [139, 122, 521, 361]),
             node(9, "button", "Command2", "Retry", [395, 482, 121, 33])],
});

test("each object takes its ARIA role, name and state", () => {
  const { update, find } = page();
  update([questionnaire()]);
  const question = find("s1"), chosen = find("s1a"), other = find("s1b");
  assert.equal(find("Form1").getAttribute("role"), "dialog");
  assert.equal(question.getAttribute("role"), "radiogroup");
  assert.equal(question.getAttribute("aria-label"), "prompt");
  assert.equal(chosen.getAttribute("role"), "radio");
  assert.equal(chosen.getAttribute("aria-checked"), "true");
  assert.equal(other.getAttribute("aria-checked"), "false");
  assert.equal(other.getAttribute("aria-label"), "second");
  assert.equal(find("Command1").getAttribute("role"), "button");
  assert.equal(find("Command1").getAttribute("aria-label"), "Result");
  // A text is read as text: no role, its name its content.
  assert.equal(find("Label1").getAttribute("role"), null);
  assert.equal(find("Label1").textContent, "a prompt in a label");
  assert.equal(find("Form1").getAttribute("aria-modal"), null);
  assert.deepEqual(question.children.map(e => e.dataset.object), ["s1a", "s1b", "Label1"]);
});

test("elements stand where their objects do, within their parents", () => {
  const { update, find } = page();
  update([questionnaire()]);
  assert.deepEqual({ ...find("s1b").style }, { left: "8px", top: "64px", width: "169px", height: "33px" });
  assert.deepEqual({ ...find("Form1").style }, { left: "4px", top: "23px", width: "792px", height: "573px" });
});

test("a choice and the focus follow the program", () => {
  const { update, find, canvas } = page();
  update([questionnaire()]);
  assert.equal(canvas.getAttribute("aria-activedescendant"), find("s1a").id);
  const changed = questionnaire();
  const [first, second] = changed.children[0].children;
  Object.assign(first, { checked: false, focused: false });
  Object.assign(second, { checked: true, focused: true });
  update([changed]);
  assert.equal(find("s1a").getAttribute("aria-checked"), "false");
  assert.equal(find("s1b").getAttribute("aria-checked"), "true");
  assert.equal(canvas.getAttribute("aria-activedescendant"), find("s1b").id);
});

test("the result window is modal, above the questionnaire, and goes with its window", () => {
  const { update, find, canvas, layer } = page();
  update([questionnaire(), result()]);
  assert.equal(find("Form2").getAttribute("aria-modal"), "true");
  assert.equal(find("Form1").getAttribute("aria-modal"), null);
  assert.deepEqual(layer.children.map(e => e.dataset.object), ["Form1", "Form2"]);
  assert.equal(canvas.getAttribute("aria-owns"), `${find("Form1").id} ${find("Form2").id}`);
  assert.equal(canvas.getAttribute("aria-activedescendant"), find("s1a").id);
  update([questionnaire()]);
  assert.equal(find("Form2"), undefined);
  assert.equal(canvas.getAttribute("aria-owns"), find("Form1").id);
});

test("activating a button or an option asks the program, and nothing else does", () => {
  const { update, find, activated } = page();
  update([questionnaire(), result()]);
  for (const object of ["s1b", "Command2", "Label1", "s1"]) find(object).click();
  assert.deepEqual(activated, [4, 9]);
});
