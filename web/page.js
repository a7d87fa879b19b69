// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's own script, in a file of its own: the site runs under a policy
// that allows no script written in the page (docs/web.md). It starts the
// program where the browser can run it, and says so in Arabic where it cannot.
"use strict";

// The page's state, for whoever watches it: loading, running, ended or failed.
function enter(state) {
  document.body.dataset.state = state;
  for (const note of document.querySelectorAll(".note"))
    note.hidden = note.id !== state;
  document.getElementById("screen").hidden = state !== "running";
  document.getElementById("access").hidden = state !== "running";
}

// The failure note, with what the browser lacks where that is known:
// "webgl" or "webassembly".
function fail(reason, missing) {
  console.error("niromar:", reason);
  if (missing) document.getElementById(`missing-${missing}`).hidden = false;
  enter("failed");
}

// Qt draws through WebGL (1.0), and without it would run blind behind a blank
// page. Asked of a canvas of its own, so that the program's is left as new.
function canDrawWebGL() {
  try {
    return !!document.createElement("canvas").getContext("webgl");
  } catch {
    return false;
  }
}

// The ended and failed notes' buttons both start the program afresh.
for (const button of document.querySelectorAll("#ended button, #failed button"))
  button.addEventListener("click", () => location.reload());

// Start pressed in the page's instructions, before the program is here: the
// program's own Start is pressed for it as soon as it shows its instructions.
let startedEarly = false;
document.getElementById("start").addEventListener("click", event => {
  startedEarly = true;
  event.currentTarget.setAttribute("aria-disabled", "true");
  event.currentTarget.disabled = true;
});

// How much of the program has arrived, shown and spoken: the bar as it goes,
// the words at every tenth, so that a screen reader is not kept talking.
const progressBar = document.getElementById("progress");
const progressText = document.getElementById("progress-text");
const loadingWords = progressText.textContent;
let tenthsSaid = -1;
function showProgress(fraction) {
  const done = Math.min(1, fraction);
  progressBar.value = done;
  const tenths = Math.floor(done * 10);
  if (tenths === tenthsSaid) return;
  tenthsSaid = tenths;
  progressText.textContent =
    `${loadingWords} ${(tenths / 10).toLocaleString("ar-EG", { style: "percent" })}`;
}

// The program's WebAssembly, fetched by the page itself so that it can count
// what arrives, and compiled as it arrives where the browser can.
function instantiateWithProgress(imports, receive) {
  fetch("niromar.wasm")
    .then(response => {
      if (!response.ok) throw new Error(`niromar.wasm: ${response.status} ${response.statusText}`);
      const reader = response.body.getReader();
      let arrived = 0;
      const counted = new ReadableStream({
        async pull(controller) {
          const { done, value } = await reader.read();
          if (done) {
            controller.close();
            return;
          }
          arrived += value.byteLength;
          showProgress(arrived / niromarBuild.wasmSize);
          controller.enqueue(value);
        },
      });
      const wasm = new Response(counted, { headers: { "Content-Type": "application/wasm" } });
      return WebAssembly.instantiateStreaming
        ? WebAssembly.instantiateStreaming(wasm, imports)
        : wasm.arrayBuffer().then(bytes => WebAssembly.instantiate(bytes, imports));
    })
    .then(result => receive(result.instance, result.module), fail);
  return {};
}

// A browser zoomed out below 100 % reports fewer device pixels than page
// pixels; the program is drawn at one device pixel to its pixel at least,
// and the browser scales that down, whole, rather than Qt drawing it cut.
{
  const ratio = Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio")
    || Object.getOwnPropertyDescriptor(window, "devicePixelRatio");
  if (ratio && ratio.get && ratio.configurable)
    Object.defineProperty(window, "devicePixelRatio",
                          { get: () => Math.max(1, ratio.get.call(window)), configurable: true });
}

// Qt asks for the clipboard's permissions as it starts and lets the answers
// go; a browser that knows no such permission (WebKit) rejects the question,
// which would be reported as an unhandled rejection. Whoever asks still gets
// the answer, rejected or not.
if (navigator.permissions && typeof navigator.permissions.query === "function") {
  const query = navigator.permissions.query.bind(navigator.permissions);
  navigator.permissions.query = descriptor => {
    const answer = query(descriptor);
    answer.catch(() => {});
    return answer;
  };
}

if (typeof WebAssembly !== "object") {
  fail("this browser cannot run WebAssembly", "webassembly");
} else if (!canDrawWebGL()) {
  fail("this browser gives the page no WebGL", "webgl");
} else if (typeof createQtAppInstance !== "function") {
  fail("the program's script did not load");
} else {
  createQtAppInstance({
    qtContainerElements: [document.getElementById("screen")],
    instantiateWasm: instantiateWithProgress,
    onRuntimeInitialized: () => {
      enter("running");
      // Once the program is here, the service worker keeps the site for
      // next time, offline too, fetching it while nothing else is; and looks
      // for a newer build on the server at every visit, which it installs
      // meanwhile for the next (a browser's own look may wait a day).
      if ("serviceWorker" in navigator)
        navigator.serviceWorker.register("serviceworker.js").then(
          registration => registration.update()
            .catch(error => console.warn("niromar: no newer build looked for:", error.message)),
          error => console.warn("niromar: no offline copy:", error));
    },
    // Close ends the program: the page says so, and offers it again.
    onExit: status => {
      document.body.dataset.exitStatus = status;
      enter("ended");
    },
    onAbort: fail,
    print: text => console.log(text),
    printErr: text => console.warn(text),
  }).then(instance => {
    niromarAccessibility.attach(instance);
    if (startedEarly)
      niromarAccessibility.whenShown("Form3", "Command1", id => instance.niromarActivate(id));
  }, fail);
}
