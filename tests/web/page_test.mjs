// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page around the program, where a browser cannot run it or takes it
// otherwise than a desktop's: served under the site's policy (the
// Content-Security-Policy docs/web.md gives, none of it broken); with scripts
// off, one note, readable; without WebGL (switched off, or no GPU at all),
// the failure note saying in Arabic that WebGL is missing, and the program
// never fetched; with the user agents of Android's Chrome and iOS's Safari,
// nothing a screen reader meets but the program's own controls (axe-core
// and Chromium's accessibility tree: no text box, no violation); no
// unhandled rejection where the browser refuses Qt's permission questions as
// WebKit does; and the icons an installed site shows, a maskable one within
// its safe zone and an iPhone's home-screen icon, opaque. In the engine
// NIROMAR_ENGINE names (engines.mjs); the checks that need Chromium's own
// ways (its user agent and touch emulated, its accessibility tree, a script
// before the page's) in Chromium alone.
//   node page_test.mjs URL OUTPUT_DIR
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { Watched, engine, launch } from "./pagetools.mjs";

const [url, output] = process.argv.slice(2);
const kPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'";
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// A new page of browser's, watched, its policy violations reported as errors
// where the engine runs a script before the page's.
async function openPage(browser, name) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument?.(() =>
    document.addEventListener("securitypolicyviolation", event =>
      console.error(`policy violation: ${event.violatedDirective} ${event.blockedURI}`)));
  return { page, watched: new Watched(page, output, `${engine}-${name}`) };
}

// The page, served under the site's policy.
async function visit(watched) {
  const policy = (await fetch(url)).headers.get("content-security-policy");
  if (policy !== kPolicy) await watched.fail(`the page comes with the policy "${policy}", not "${kPolicy}"`);
  await watched.page.goto(url);
}

// The notes and texts a user sees: every element with text of its own that is
// drawn within the page, with the box it takes.
const shownTexts = page =>
  page.evaluate(() =>
    [...document.body.querySelectorAll("*")]
      .filter(e => [...e.childNodes].some(n => n.nodeType === Node.TEXT_NODE && n.textContent.trim()))
      .map(e => ({ text: e.textContent.trim(), box: e.getBoundingClientRect().toJSON(),
                   style: getComputedStyle(e) }))
      .filter(e => e.box.width > 0 && e.box.height > 0 && e.style.visibility !== "hidden" &&
                   e.style.color !== "rgba(0, 0, 0, 0)")
      .map(({ text, box }) => ({ text, box })));

async function withoutScripts() {
  const browser = await launch(path.join(output, `profile-${engine}-no-script`), { scripts: false });
  try {
    const { page, watched } = await openPage(browser, "no-script");
    if (engine === "chromium") await page.setJavaScriptEnabled(false);
    await visit(watched);
    const texts = await shownTexts(page);
    const expected = await page.evaluate(() => document.querySelector("noscript .note")?.textContent.trim());
    await watched.save("page");
    if (texts.length !== 1 || texts[0].text !== expected)
      await watched.fail(`with scripts off the page shows ${JSON.stringify(texts)}, rather than the one note "${expected}"`);
    await watched.checkClean("scripts off");
    console.log(`scripts off: one note, "${texts[0].text}"`);
  } finally {
    await browser.close();
  }
}

// WebGL switched off, or in Chromium taken away by its switches.
async function withoutWebGL(...switches) {
  const how = switches.join(" ") || "WebGL switched off";
  const browser = await launch(path.join(output, `profile-${engine}-${how.replace(/\W+/g, "")}`),
                               switches.length ? { chromiumArgs: switches } : { webgl: false });
  try {
    const { page, watched } = await openPage(browser, `no-webgl-${how.replace(/\W+/g, "")}`);
    await visit(watched);
    await watched.reach("failed");
    const seen = await page.evaluate(() => ({
      note: document.getElementById("failed").innerText.trim(),
      missing: document.getElementById("missing-webgl").textContent.trim(),
      fetched: performance.getEntriesByType("resource").map(r => r.name.replace(/^.*\//, "")),
    }));
    await watched.save("page");
    const texts = (await shownTexts(page)).map(t => t.text);
    if (!texts.includes(seen.missing) || !seen.missing.includes("WebGL"))
      await watched.fail(`${how}: the page shows ${JSON.stringify(texts)}, not what is missing, "${seen.missing}"`);
    if (seen.fetched.includes("niromar.wasm"))
      await watched.fail(`${how}: the program was fetched all the same`);
    // The page says in its console why it stopped, and nothing else goes wrong.
    const others = watched.problems.filter(p => !p.includes("niromar: this browser gives the page no WebGL"));
    if (others.length) await watched.fail(`${how}: ${others.join("; ")}`);
    console.log(`${how}: the failure note, "${seen.note.replace(/\s+/g, " ")}"`);
  } finally {
    await browser.close();
  }
}

// What axe-core finds wrong (WCAG A and AA), and the accessibility tree's
// text boxes; at the instructions, and in the questionnaire after Start.
async function asAPhone(browser, name, userAgent, platform) {
  const { page, watched } = await openPage(browser, name);
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setUserAgentOverride", { userAgent, platform });
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await visit(watched);
  await watched.reach("running");
  const audit = async step => {
    // Handed to the page as a script of the driver's, which its policy does not govern.
    if (!(await page.evaluate(() => !!window.axe))) await page.evaluate(axeSource);
    const violations = await page.evaluate(async () => {
      const result = await window.axe.run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa"] } });
      return result.violations.map(v => `${v.id} (${v.impact}): ${v.nodes.map(n => n.html).join(", ")}`);
    });
    await cdp.send("Accessibility.enable");
    const { nodes } = await cdp.send("Accessibility.getFullAXTree");
    const fields = nodes.filter(n => !n.ignored && ["textbox", "searchbox", "combobox"].includes(n.role?.value));
    // Text fields besides the program's own canvas, which Qt makes editable for the clipboard's keys.
    const inputs = await page.evaluate(() =>
      [...document.querySelectorAll("input, textarea, select, [contenteditable]:not(#screen)")].map(e => e.outerHTML));
    if (violations.length || fields.length || inputs.length)
      await watched.fail(`${name}, ${step}: axe-core finds ${JSON.stringify(violations)}; text boxes in the ` +
                         `accessibility tree ${fields.length}; fields in the page ${JSON.stringify(inputs)}`);
  };
  const startButton = () =>
    page.evaluate(() => {
      const button = document.querySelector("#access [data-object=Form3] [data-object=Command1]");
      const box = button?.getBoundingClientRect();
      return box && box.width > 0 ? { x: box.x + box.width / 2, y: box.y + box.height / 2 } : null;
    });
  const start = await watched.waitFor("the instructions' Start", async () => {
    const at = await startButton();
    return { done: !!at, value: at, seen: "no Start button in the mirror" };
  });
  await audit("the instructions");
  await page.touchscreen.tap(start.x, start.y);
  await watched.waitFor("the questionnaire alone", async () => {
    const shown = await page.evaluate(() =>
      [...document.querySelectorAll("#access > [role=dialog]")].map(d => d.dataset.object).join());
    return { done: shown === "Form1", seen: `windows ${shown}` };
  });
  await audit("the questionnaire");
  await watched.save("questionnaire");
  await watched.checkClean(name);
  console.log(`${name}: no text box, no violation, at the instructions and in the questionnaire`);
}

// WebKit rejects a permissions query for the clipboard, which it knows no
// permission of; Qt asks two as it starts, and lets the answers go.
async function withPermissionsRefused(browser) {
  const { page, watched } = await openPage(browser, "permissions-refused");
  await page.evaluateOnNewDocument(() => {
    window.niromarRefused = [];
    window.niromarUnhandled = [];
    addEventListener("unhandledrejection", event => window.niromarUnhandled.push(String(event.reason)));
    const query = Permissions.prototype.query;
    Permissions.prototype.query = function (descriptor) {
      if (!String(descriptor?.name).startsWith("clipboard")) return query.call(this, descriptor);
      window.niromarRefused.push(descriptor.name);
      return Promise.reject(new TypeError("Type error"));
    };
  });
  await visit(watched);
  await watched.reach("running");
  await watched.waitFor("the instructions window", async () => {
    const shown = await page.evaluate(() => !!document.querySelector("#access [data-object=Form3]"));
    return { done: shown, seen: "no instructions window" };
  });
  const { refused, unhandled } = await page.evaluate(() => ({
    refused: window.niromarRefused, unhandled: window.niromarUnhandled,
  }));
  if (!refused.length) await watched.fail("the program asked no clipboard permission: this check checks nothing");
  if (unhandled.length) await watched.fail(`unhandled rejections: ${unhandled.join("; ")}`);
  await watched.checkClean("permissions refused");
  console.log(`permissions refused (${refused.join(", ")}): no unhandled rejection`);
}

// The icons a phone shows: opaque, the right size, and the maskable one's
// drawing within its safe zone (the circle of 40 % of its side), the rest
// of it one colour.
async function icons(browser) {
  const { page, watched } = await openPage(browser, "icons");
  await visit(watched);
  const found = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
    const maskable = manifest.icons.find(i => i.purpose.split(" ").includes("maskable"));
    const touch = document.querySelector("link[rel=apple-touch-icon]");
    const look = async (src, wanted) => {
      const image = new Image();
      image.src = new URL(src, document.baseURI).href;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
      const side = canvas.width;
      let clear = 0, outside = 0;
      const at = i => data.slice(i * 4, i * 4 + 3).join();
      const corner = at(0);
      for (let i = 0; i < side * canvas.height; ++i) {
        if (data[i * 4 + 3] !== 255) ++clear;
        const x = i % side + 0.5 - side / 2, y = Math.floor(i / side) + 0.5 - side / 2;
        if (Math.hypot(x, y) > 0.4 * side && at(i) !== corner) ++outside;
      }
      return { src, size: `${canvas.width}x${canvas.height}`, wanted, clear, outside };
    };
    return [
      maskable ? await look(maskable.src, maskable.sizes) : { src: "no maskable icon in the manifest" },
      touch ? await look(touch.getAttribute("href"), "180x180") : { src: "no apple-touch-icon" },
    ];
  });
  for (const icon of found) {
    if (icon.size !== icon.wanted || icon.clear !== 0)
      await watched.fail(`the icon ${icon.src}: ${icon.size} for ${icon.wanted}, ${icon.clear} pixels not opaque`);
  }
  if (found[0].outside !== 0)
    await watched.fail(`the maskable icon ${found[0].src} draws ${found[0].outside} pixels beyond its safe zone`);
  await watched.checkClean("icons");
  console.log(`icons: ${found.map(i => `${i.src} ${i.size}`).join(", ")}, opaque, the maskable one within its safe zone`);
}

const browser = await launch(path.join(output, `profile-${engine}-page`));
try {
  await icons(browser);
  if (engine === "chromium") {
    await withPermissionsRefused(browser);
    await asAPhone(browser, "android-chrome",
                   "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
                     "Chrome/131.0.0.0 Mobile Safari/537.36", "Linux armv8l");
    await asAPhone(browser, "ios-safari",
                   "Mozilla/5.0 (iPhone; CPU iPhone OS 18_1 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) " +
                     "Version/18.1 Mobile/15E148 Safari/604.1", "iPhone");
  }
} finally {
  await browser.close();
}
await withoutScripts();
await withoutWebGL();
// No GPU, and no drawing in software instead (the switches this test's
// Chromium is given for WebGL would otherwise stand in).
if (engine === "chromium") await withoutWebGL("--use-gl=disabled", "--disable-software-rasterizer");
console.log(`the page in ${engine}: every check passed`);
