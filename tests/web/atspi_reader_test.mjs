// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the web build through the whole questionnaire as a screen reader on
// Linux does, in Firefox or WebKitGTK (engines.mjs): reading the browser's
// accessibility tree on the accessibility bus of its private desktop, which is
// what Orca reads (atspi_page.py), and activating its nodes by their own
// action, as Orca's Enter does. The instructions are a dialog with their text
// and Start; the questionnaire holds ten groups named by their prompts, 45
// radio buttons named by their captions as spoken, and its three buttons;
// answers, Result, Retry and Close work through the tree, a verdict reads in
// the result dialog as the answers give it, and the questionnaire, blocked by
// that dialog, takes no answer through the tree meanwhile. (Chromium's tree,
// read over the DevTools protocol, is reader_test.mjs's.)
//   node atspi_reader_test.mjs URL DESKTOP_BUILD OUTPUT_DIR
import { spawn } from "node:child_process";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { Watched, engine, kFirstAnswers, kSecondAnswers, launch, mirrored, spoken, verdictOf } from "./pagetools.mjs";

const [url, desktop, output] = process.argv.slice(2);
const here = path.dirname(fileURLToPath(import.meta.url));
// WebKitGTK gives a modal dialog no modal state on the bus.
const kModalShown = engine !== "webkit";

const browser = await launch(path.join(output, `profile-atspi-${engine}`));
if (!browser.desktop) throw new Error(`${engine} has no desktop of its own, nor a tree on its bus`);
let reader;
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const watched = new Watched(page, output, `atspi-${engine}`);
  await page.goto(url);
  await watched.reach("running");

  // Debian's Python, where pyatspi is.
  reader = spawn("/usr/bin/python3", [path.join(here, "atspi_page.py"), await page.title()], {
    env: { ...process.env, ...browser.desktop },
    stdio: ["pipe", "pipe", "inherit"],
  });
  const answers = createInterface({ input: reader.stdout })[Symbol.asyncIterator]();
  const ask = async command => {
    reader.stdin.write(`${JSON.stringify(command)}\n`);
    const { value, done } = await answers.next();
    if (done) await watched.fail("atspi_page.py ended");
    return JSON.parse(value);
  };
  const all = node => (node ? [node, ...node.children.flatMap(all)] : []);
  const has = (node, state) => node.states.includes(state);
  const dialogs = nodes => nodes.filter(n => n.role === "dialog");
  const waitForTree = (what, check) =>
    watched.waitFor(what, async () => {
      const tree = await ask({ tree: true });
      const nodes = tree && !tree.error ? all(tree) : [];
      const value = nodes.length ? check(nodes) : null;
      return { done: !!value, value, seen: dialogs(nodes).map(d => `"${d.name}"`).join(", ") || "no dialog" };
    });
  const activate = async node => {
    const done = await ask({ activate: node.path });
    if (done?.error) await watched.fail(`${node.role} "${node.name}" could not be activated: ${done.error}`);
  };
  const expect = async (what, ok) => {
    if (!ok) await watched.fail(what);
  };

  // What the page's mirror names a control, "window/object" by the program's
  // names: which node of the tree is which control.
  const labelOf = name => mirrored(page, name, "aria-label");
  const questionnaireOf = nodes => dialogs(nodes).find(d => all(d).filter(n => n.role === "radio button").length === 45);
  const modalOf = nodes => dialogs(nodes).find(d => !all(d).some(n => n.role === "radio button"));
  const named = (within, role, name) => all(within).find(n => n.role === role && n.name === name);
  const radioNamed = (nodes, caption) => named(questionnaireOf(nodes), "radio button", caption);
  const control = async (what, name, where, role = "push button") => {
    const label = await labelOf(name);
    return waitForTree(`${what} (${name}, "${label}")`, nodes => {
      const node = named(where(nodes), role, label);
      return node?.actions.length && node;
    });
  };

  const verdictShown = async (step, answers) => {
    const expected = spoken(verdictOf(desktop, answers));
    const text = await waitForTree(`result dialog (${step})`, nodes => {
      const result = questionnaireOf(nodes) && modalOf(nodes);
      return result && all(result).find(n => n.text && n.role !== "dialog")?.text;
    });
    await expect(`${step}: the result dialog reads "${text}", the answers give "${expected}"`, spoken(text) === expected);
  };
  const answer = async answers => {
    for (const name of answers) {
      const caption = await labelOf(`Form1/${name}`);
      await activate(await control(name, `Form1/${name}`, questionnaireOf, "radio button"));
      await waitForTree(`${name} checked`, nodes => has(radioNamed(nodes, caption), "checked"));
    }
  };

  const start = await control("Start", "Form3/Command1", nodes => dialogs(nodes)[0]);
  const instructions = await waitForTree("the instructions dialog", nodes => dialogs(nodes)[0]);
  const text = all(instructions).find(n => n.text && n.role !== "dialog")?.text ?? "";
  await expect(`the instructions are a dialog, named, with their text: "${instructions?.name}" "${text}"`,
               instructions?.name && text.length > 100 && (!kModalShown || has(instructions, "modal")));
  await activate(start);

  const form = await waitForTree("questionnaire with its questions", questionnaireOf);
  const within = all(form);
  const radios = within.filter(n => n.role === "radio button");
  const groups = within.filter(n => n.children.some(c => c.role === "radio button"));
  const buttons = within.filter(n => n.role === "push button");
  await expect(`ten groups named by their distinct prompts: ${groups.map(g => g.name)}`,
               groups.length === 10 && new Set(groups.map(g => g.name)).size === 10 && groups.every(g => g.name));
  await expect(`45 radio buttons named by their captions, as spoken: ${radios.map(r => r.name)}`,
               new Set(radios.map(r => r.name)).size === 45 && radios.every(r => r.name && r.name === spoken(r.name)));
  await expect(`Result, Programmer and Close: ${buttons.map(b => b.name)}`,
               buttons.length === 3 && buttons.every(b => b.name && b.actions.length));
  await expect("the questionnaire is not modal", !has(form, "modal"));

  await answer(kFirstAnswers);
  await activate(await control("Result", "Form1/Command1", questionnaireOf));
  await verdictShown("first", kFirstAnswers);

  // Blocked by the result dialog, the questionnaire takes no answer.
  await activate(await control("s1b", "Form1/s1b", questionnaireOf, "radio button"));
  await activate(await control("Retry", "Form2/Command2", modalOf));
  const after = await waitForTree("the result dialog gone", nodes => questionnaireOf(nodes) && !modalOf(nodes) && nodes);
  const [s1a, s1b] = [await labelOf("Form1/s1a"), await labelOf("Form1/s1b")];
  await expect("an answer reached the questionnaire through the tree while the result dialog blocked it",
               !has(radioNamed(after, s1b), "checked") && has(radioNamed(after, s1a), "checked"));

  await answer(kSecondAnswers);
  await activate(await control("Result", "Form1/Command1", questionnaireOf));
  await verdictShown("second", kSecondAnswers);
  await activate(await control("the result dialog's Close", "Form2/Command1", modalOf));
  await watched.reach("ended");
  await watched.checkClean("the screen reader's path");
  console.log(`${engine}: the screen reader's path through the accessibility bus: passed`);
} finally {
  reader?.stdin.end();
  await browser.close();
}
