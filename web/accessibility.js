// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's windows for screen readers: the program
// (ui/platform/webaccessibility.cpp) describes its shown windows whenever they
// change, and this mirrors them in elements with ARIA roles, laid over the
// canvas where the controls stand, so that a screen reader reads them, touch
// exploration finds them under the finger, and activating one does the
// control's own action in the program.
// The canvas keeps the keyboard, which the program reads there; the control
// with the program's focus is its active descendant.
"use strict";
window.niromarAccessibility = (() => {
  const layer = document.getElementById("access");
  const canvas = document.getElementById("screen");
  const elements = new Map(); // the program's object id -> its element
  const awaited = []; // { window, control, then }: see whenShown
  let shown = []; // the windows as last described
  let program = null;

  function elementFor(node) {
    let element = elements.get(node.id);
    if (element && element.dataset.role === node.role) return element;
    element?.remove();
    element = document.createElement("div");
    element.id = `control-${node.id}`;
    element.dataset.role = node.role;
    element.dataset.object = node.object;
    if (node.role !== "text") element.setAttribute("role", node.role);
    if (node.role === "button" || node.role === "radio")
      element.addEventListener("click", event => {
        event.preventDefault();
        program?.niromarActivate(node.id);
      });
    elements.set(node.id, element);
    return element;
  }

  // Brings node's element up to date, placed relative to origin, and what it
  // holds within it, in order; collects every id seen and the focused element.
  function mirror(node, origin, seen) {
    const element = elementFor(node);
    seen.add(node.id);
    Object.assign(element.style, {
      left: `${node.x - origin.x}px`, top: `${node.y - origin.y}px`,
      width: `${node.width}px`, height: `${node.height}px`,
    });
    if (node.role === "text") {
      if (element.textContent !== node.name) element.textContent = node.name;
    } else {
      element.setAttribute("aria-label", node.name);
    }
    if (node.role === "radio") element.setAttribute("aria-checked", String(!!node.checked));
    if (node.role === "dialog") {
      if (node.modal) element.setAttribute("aria-modal", "true");
      else element.removeAttribute("aria-modal");
    }
    if (node.disabled) element.setAttribute("aria-disabled", "true");
    else element.removeAttribute("aria-disabled");
    if (node.focused) seen.focused = element;
    let at = element.firstElementChild;
    for (const child of node.children) {
      const childElement = mirror(child, node, seen);
      if (at === childElement) at = at.nextElementSibling;
      else element.insertBefore(childElement, at);
    }
    return element;
  }

  // The id of the control named control in the shown window named window.
  function findControl(windows, window, control) {
    const within = node => node.object === control ? node.id
      : node.children.map(within).find(id => id !== undefined);
    return windows.filter(node => node.object === window).map(within).find(id => id !== undefined);
  }

  function look(wait) {
    const id = findControl(shown, wait.window, wait.control);
    if (id === undefined) awaited.push(wait);
    // Later, not within this call: the program may be in its own call to update.
    else setTimeout(() => wait.then(id));
  }

  return {
    // Calls then(id) once the program shows the window named window with the
    // control named control in it (their objectNames), with that control's id.
    whenShown(window, control, then) {
      look({ window, control, then });
    },
    // The program's instance, through which activations reach it.
    attach(instance) {
      program = instance;
    },
    // The shown windows, as the program describes them (JSON).
    update(json) {
      const seen = new Set();
      const windows = shown = JSON.parse(json);
      for (const wait of awaited.splice(0)) look(wait);
      let at = layer.firstElementChild;
      for (const window of windows) {
        const element = mirror(window, { x: 0, y: 0 }, seen);
        if (at === element) at = at.nextElementSibling;
        else layer.insertBefore(element, at);
      }
      for (const [id, element] of elements) {
        if (seen.has(id)) continue;
        element.remove();
        elements.delete(id);
      }
      canvas.setAttribute("aria-owns", windows.map(w => `control-${w.id}`).join(" "));
      if (seen.focused) canvas.setAttribute("aria-activedescendant", seen.focused.id);
      else canvas.removeAttribute("aria-activedescendant");
    },
  };
})();
