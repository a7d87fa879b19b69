// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the web build through the whole questionnaire with the keyboard
// alone, in the browser engines.mjs gives: Tab to Start and Enter, each
// answer reached by Tab and the arrow keys and chosen by Space, Space on
// Result, Enter on Retry, other answers, Enter on Result, Space on Close;
// then, the network gone (the server ended, as a connection drops), a reload
// and the whole path again, from the service worker's copy. Which control
// has the program's focus, which options are chosen and what the result
// window says are read from the page's accessibility mirror, which is what
// a screen reader follows. No page error, uncaught exception or console
// error may occur.
//   node keys_test.mjs SITE DESKTOP_BUILD OUTPUT_DIR
// It serves SITE itself, as the other browser tests' site is served
// (serve_on_loopback in scripts/serve.sh), so that it can take it away.
import { spawn } from "node:child_process";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import {
  Watched, engine, focusedControl, kFirstAnswers, kSecondAnswers, launch, mirrored, spoken, verdictOf,
} from "./pagetools.mjs";

const [site, desktop, output] = process.argv.slice(2);
const serveScript = path.join(path.dirname(fileURLToPath(import.meta.url)), "..", "..", "scripts", "serve.sh");

// The site on the loopback, until the server is told to end (or this process ends).
const server = spawn(
  "setpriv",
  ["--pdeathsig", "TERM", "--", "bash", "-c",
   'source "$0"; serve_on_loopback "$1"; trap \'kill "$server"; exit\' TERM; echo "$port"; wait "$server"',
   serveScript, site],
  { stdio: ["ignore", "pipe", "inherit"] },
);
const served = createInterface({ input: server.stdout })[Symbol.asyncIterator]();
const port = Number((await served.next()).value);
if (!port) throw new Error(`serve_on_loopback (${serveScript}) did not start`);
const browser = await launch(path.join(output, `profile-keys-${engine}`));
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const watched = new Watched(page, output, `keys-${engine}`);

  // The mirror: the control the program's focus is on, a control's state,
  // the modal window's text.
  const focused = () => focusedControl(page);
  const checked = name => mirrored(page, name, "aria-checked");
  const modalText = () =>
    page.evaluate(() => document.querySelector('#access [aria-modal="true"] [data-role="text"]')?.textContent ?? null);

  // Keys, one press at a time, until the focus is on the control: Tab from
  // one control or question to the next, the arrows within a question. Each
  // press waits for the focus to move (it may stay where Tab finds the canvas).
  const focusOn = async target => {
    for (let presses = 0; presses < 200; ++presses) {
      const focus = await focused();
      if (focus === target) return;
      const group = name => name?.match(/^Form1\/s(\d+)([a-z])$/);
      const [now, wanted] = [group(focus), group(target)];
      await page.keyboard.press(now && wanted && now[1] === wanted[1] ? (now[2] < wanted[2] ? "ArrowDown" : "ArrowUp") : "Tab");
      for (let looks = 0; looks < 20 && (await focused()) === focus; ++looks)
        await new Promise(resolve => setTimeout(resolve, 10));
    }
    await watched.fail(`the focus never came to ${target} by the keyboard; it is on ${await focused()}`);
  };
  const press = async (target, key) => {
    await focusOn(target);
    await page.keyboard.press(key);
  };
  const answer = async answers => {
    for (const name of answers) {
      const option = `Form1/${name}`;
      await press(option, " ");
      await watched.waitFor(`${option} chosen by Space`, async () => {
        const state = await checked(option);
        return { done: state === "true", seen: `aria-checked ${state}` };
      });
    }
  };
  const verdictShown = async (step, answers) => {
    const expected = spoken(verdictOf(desktop, answers));
    const text = await watched.waitFor(`result window (${step})`, async () => {
      const t = await modalText();
      return { done: !!t && (await focused())?.startsWith("Form2/"), value: t, seen: `modal text ${t}` };
    });
    await watched.save(`result-${step}`);
    if (text !== expected) await watched.fail(`${step}: the result window says "${text}", the answers give "${expected}"`);
  };
  const resultGone = what =>
    watched.waitFor(what, async () => {
      const t = await modalText();
      return { done: t === null, seen: `modal text ${t}` };
    });

  const takeThePath = async how => {
    await watched.reach("running");
    await watched.waitFor("the instructions", async () => {
      const t = await modalText();
      return { done: !!t, seen: "no instructions in the mirror" };
    });
    await watched.save(`instructions-${how}`);
    await press("Form3/Command1", "Enter");
    await watched.waitFor("the questionnaire", async () => {
      const state = await checked("Form1/s1a");
      return { done: state === "false", seen: `s1a ${state}` };
    });
    await resultGone("the instructions gone after Enter on Start");
    await answer(kFirstAnswers);
    await press("Form1/Command1", " ");
    await verdictShown(`first-${how}`, kFirstAnswers);
    await press("Form2/Command2", "Enter");
    await resultGone("the result window gone after Enter on Retry");
    await answer(kSecondAnswers);
    await press("Form1/Command1", "Enter");
    await verdictShown(`second-${how}`, kSecondAnswers);
    await press("Form2/Command1", " ");
    await watched.reach("ended");
    await watched.checkClean(how);
    console.log(`${engine}: the whole path by the keyboard ${how}: passed`);
  };

  await page.goto(`http://127.0.0.1:${port}/`);
  await watched.waitFor("the service worker in charge", async () => {
    const controlled = await page.evaluate(() => !!navigator.serviceWorker?.controller);
    return { done: controlled, seen: "no service worker controls the page" };
  });
  await takeThePath("online");

  // The network gone: nothing answers at the site's address any more.
  server.kill();
  await new Promise(resolve => server.once("exit", resolve));
  await page.reload();
  await takeThePath("offline");
} finally {
  server.kill();
  await browser.close();
}
