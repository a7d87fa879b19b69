// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the web build through the whole questionnaire as a screen reader
// does: reading Chromium's accessibility tree over the DevTools protocol
// (which is what NVDA, JAWS, VoiceOver and TalkBack are given) and activating
// its elements as they do. The instructions are a modal dialog with their text
// and Start; the questionnaire holds ten radio groups named by their prompts,
// 45 radio buttons named by their captions as spoken, and its three buttons;
// answers, Result, Retry and Close work through the tree and Result and Retry
// by the keyboard alone, a verdict reads in
// the result dialog as the answers give it, and the questionnaire, blocked by
// that dialog, takes no answer through the tree meanwhile. The focus the
// program gives a control is the tree's focus. The site is installable
// (Chromium reports no installability error, its manifest as it should be),
// and once visited the whole path works again with the network off.
//   node reader_test.mjs URL DESKTOP_BUILD OUTPUT_DIR
import path from "node:path";
import { Watched, focusedControl, kFirstAnswers, kSecondAnswers, launch, spoken, verdictOf } from "./pagetools.mjs";

const [url, desktop, output] = process.argv.slice(2);
const browser = await launch(path.join(output, "profile-reader"));
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const watched = new Watched(page, output, "reader");
  const cdp = await page.createCDPSession();
  await cdp.send("Accessibility.enable");
  await cdp.send("DOM.enable");

  // The accessibility tree: its nodes, each with its role, name, properties,
  // children and, once asked, the program's object it stands for.
  const objects = new Map(); // backend DOM node id -> "window/object"
  const call = async (node, functionDeclaration) => {
    const { object } = await cdp.send("DOM.resolveNode", { backendNodeId: node.backendDOMNodeId });
    const { result } = await cdp.send("Runtime.callFunctionOn", {
      objectId: object.objectId, functionDeclaration, returnByValue: true,
    });
    return result.value;
  };
  const tree = async () => {
    await cdp.send("DOM.getDocument", { depth: -1 });
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    const byId = new Map(nodes.map(n => [n.nodeId, n]));
    for (const n of nodes) {
      n.role = n.role?.value;
      n.label = n.name?.value ?? "";
      n.is = property => n.properties?.find(p => p.name === property)?.value?.value;
      n.kids = () => (n.childIds ?? []).map(id => byId.get(id)).filter(Boolean);
      n.all = () => n.kids().flatMap(k => [k, ...k.all()]);
    }
    const live = nodes.filter(n => !n.ignored);
    for (const n of live.filter(n => n.backendDOMNodeId && ["radio", "button", "dialog"].includes(n.role))) {
      if (!objects.has(n.backendDOMNodeId))
        objects.set(n.backendDOMNodeId, await call(n, "function() { return this.closest('[role=dialog]').dataset.object + '/' + this.dataset.object; }"));
      n.object = objects.get(n.backendDOMNodeId);
    }
    return live;
  };
  const find = (nodes, object) => nodes.find(n => n.object === object);
  const dialogs = nodes => nodes.filter(n => n.role === "dialog");
  const activate = node => call(node, "function() { this.click(); }");
  const waitForTree = (what, check) =>
    watched.waitFor(what, async () => {
      const nodes = await tree();
      const value = check(nodes);
      return { done: !!value, value, seen: dialogs(nodes).map(d => `${d.object} "${d.label}"`).join(", ") || "no dialog" };
    });
  const focused = () => focusedControl(page);
  // Tab, one press at a time, until the focus is on the control.
  const tabTo = object =>
    watched.waitFor(`the focus on ${object} by Tab`, async () => {
      const focus = await focused();
      if (focus !== object) await page.keyboard.press("Tab");
      return { done: focus === object, seen: `active descendant ${focus}` };
    });
  const expect = async (what, ok) => {
    if (!ok) await watched.fail(what);
  };

  const verdictShown = async (step, answers) => {
    const expected = spoken(verdictOf(desktop, answers));
    const text = await waitForTree(`result dialog (${step})`, nodes => {
      const result = find(nodes, "Form2/Form2");
      return result && result.is("modal") && result.all().find(n => n.role === "StaticText")?.label;
    });
    await expect(`${step}: the result dialog reads "${text}", the answers give "${expected}"`, text === expected);
  };

  const answer = async answers => {
    for (const name of answers) {
      const option = await waitForTree(name, nodes => find(nodes, `Form1/${name}`));
      await activate(option);
      await waitForTree(`${name} checked`, nodes => find(nodes, `Form1/${name}`).is("checked") === "true");
    }
  };

  // The whole path; the program is at its instructions.
  const takeThePath = async how => {
    const instructions = await waitForTree("instructions dialog", nodes => find(nodes, "Form3/Form3"));
    const text = instructions.all().find(n => n.role === "StaticText")?.label ?? "";
    await expect("the instructions are a modal dialog, named, with their text",
                 instructions.is("modal") && instructions.label && text.length > 100);
    await activate(instructions.all().find(n => n.object === "Form3/Command1"));

    const form = await waitForTree("questionnaire with its questions", nodes => {
      const f = find(nodes, "Form1/Form1");
      return f && f.all().filter(n => n.role === "radiogroup").length === 10 && f;
    });
    const within = form.all();
    const groups = within.filter(n => n.role === "radiogroup");
    const radios = within.filter(n => n.role === "radio");
    const buttons = within.filter(n => n.role === "button").map(n => n.object).sort();
    await expect(`ten radio groups named by their distinct prompts: ${groups.map(g => g.label)}`,
                 new Set(groups.map(g => g.label)).size === 10 && groups.every(g => g.label));
    await expect(`45 radio buttons named by their captions, as spoken: ${radios.map(r => r.label)}`,
                 radios.length === 45 && new Set(radios.map(r => r.label)).size === 45 &&
                 radios.every(r => r.label && r.label === spoken(r.label)));
    await expect(`Result, Programmer and Close: ${buttons}`,
                 buttons.join() === "Form1/Command1,Form1/Command2,Form1/Command3");
    await expect("the questionnaire is not modal", !form.is("modal"));
    // The program's focus is the canvas's active descendant, which screen readers follow.
    await page.keyboard.press("Tab");
    await watched.waitFor("the focus on a control of the questionnaire", async () => {
      const focus = await focused();
      return { done: !!focus?.startsWith("Form1/s"), seen: `active descendant ${focus}` };
    });

    await answer(kFirstAnswers);
    await activate(await waitForTree("Result", nodes => find(nodes, "Form1/Command1")));
    await verdictShown(`first, ${how}`, kFirstAnswers);

    // Blocked by the result dialog, the questionnaire takes no answer.
    await activate((await tree()).find(n => n.object === "Form1/s1b"));
    await activate(await waitForTree("Retry", nodes => find(nodes, "Form2/Command2")));
    const after = await waitForTree("the result dialog gone", nodes => !find(nodes, "Form2/Form2") && nodes);
    await expect("an answer reached the questionnaire through the tree while the result dialog blocked it",
                 find(after, "Form1/s1b").is("checked") === "false" && find(after, "Form1/s1a").is("checked") === "true");

    // The keyboard alone opens and closes the result window too: Space on
    // Result, Enter on Retry.
    await tabTo("Form1/Command1");
    await page.keyboard.press("Space");
    await verdictShown(`first again, by the keyboard, ${how}`, kFirstAnswers);
    await tabTo("Form2/Command2");
    await page.keyboard.press("Enter");
    await waitForTree("the result dialog gone after Enter on Retry", nodes => !find(nodes, "Form2/Form2") && nodes);

    await answer(kSecondAnswers);
    await activate(find(await tree(), "Form1/Command1"));
    await verdictShown(`second, ${how}`, kSecondAnswers);
    await activate(await waitForTree("the result dialog's Close", nodes => find(nodes, "Form2/Command1")));
    await watched.reach("ended");
    await watched.checkClean(how);
    console.log(`screen reader path ${how}: passed`);
  };

  await page.goto(url);
  await watched.reach("running");
  // Installable: a manifest as it should be, no installability error.
  const manifest = await cdp.send("Page.getAppManifest");
  const data = JSON.parse(manifest.data || "{}");
  const title = await page.title();
  const sides = (data.icons ?? []).map(i => `${i.sizes} ${i.purpose}`).sort().join();
  await expect(`the manifest: ${JSON.stringify(manifest.errors)} ${manifest.data}`,
               manifest.errors.length === 0 && data.name === title && data.lang === "ar" && data.dir === "rtl" &&
               data.display === "standalone" && sides === "192x192 any,512x512 any,512x512 maskable");
  await watched.waitFor("the service worker in charge", async () => {
    const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
    return { done: controlled, seen: "no service worker controls the page" };
  });
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  await expect(`installability errors: ${JSON.stringify(installabilityErrors)}`, installabilityErrors.length === 0);
  await takeThePath("online");

  // Again, with the network off.
  await page.setOfflineMode(true);
  objects.clear();
  await page.reload();
  await watched.reach("running");
  await takeThePath("offline");
} finally {
  await browser.close();
}
