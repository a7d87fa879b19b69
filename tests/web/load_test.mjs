// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page on a slow phone link (DevTools' network emulation, in Chromium):
// while the program is on its way the instructions stand readable on the
// page, and a status says, in words a screen reader speaks, how much has
// arrived, the bar rising to the end; Start pressed on the page meanwhile is
// not lost: once the program is here it goes straight to the questionnaire,
// its instructions passed by. Not pressed, the program shows its own.
//   node load_test.mjs URL OUTPUT_DIR
import path from "node:path";
import { Watched, launch } from "./pagetools.mjs";

const [url, output] = process.argv.slice(2);
// Slow 4G, in bytes a second and milliseconds.
const kLink = { offline: false, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8, latency: 150 };

// The windows the program shows, by objectName, as its accessibility mirror has them.
const shownWindows = page =>
  page.evaluate(() => [...document.querySelectorAll("#access > [data-object]")].map(e => e.dataset.object));

async function load(browser, name, pressStart) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const watched = new Watched(page, output, `load-${name}`);
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2 });
  const session = await page.createCDPSession();
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions", kLink);
  await page.goto(url, { waitUntil: "domcontentloaded" });

  // The instructions, whole within the page's width and unhidden, while loading.
  const instructions = await page.evaluate(() => {
    const panel = document.querySelector("#loading .instructions");
    const box = panel.getBoundingClientRect();
    return { state: document.body.dataset.state, text: panel.querySelector("p").textContent,
             title: panel.querySelector("h1").textContent, start: panel.querySelector("button").textContent,
             shown: box.width > 0 && box.height > 0 && box.left >= 0 && box.right <= innerWidth,
             status: document.getElementById("progress-text").getAttribute("role") };
  });
  if (instructions.state !== "loading" || !instructions.shown || instructions.text.length < 100 ||
      !instructions.title || !instructions.start)
    await watched.fail(`while loading, the instructions are not shown whole: ${JSON.stringify(instructions)}`);
  if (instructions.status !== "status")
    await watched.fail(`the progress words are not a status a screen reader speaks: ${instructions.status}`);
  await watched.save("instructions");
  if (pressStart) await page.click("#start");

  // The bar rises as the program arrives, and the words say how far, in tenths.
  const seen = new Set();
  let last = -1;
  await watched.waitFor("progress to the end", async () => {
    const progress = await page.evaluate(() => ({
      value: document.getElementById("progress").value,
      words: document.getElementById("progress-text").textContent,
      state: document.body.dataset.state,
    }));
    if (progress.state !== "loading") return { done: true, value: progress };
    if (progress.value < last) await watched.fail(`the bar went back from ${last} to ${progress.value}`);
    last = progress.value;
    seen.add(progress.words);
    return { done: false, seen: JSON.stringify(progress) };
  });
  if (seen.size < 3 || ![...seen].some(words => /[٠-٩]+٪/.test(words)))
    await watched.fail(`the words never told the share that had arrived: ${JSON.stringify([...seen])}`);
  await watched.reach("running");
  return { page, watched, context, seen };
}

const browser = await launch(path.join(output, "profile-load"));
try {
  // Start pressed on the page: the questionnaire, and no instructions after it.
  {
    const { page, watched, context, seen } = await load(browser, "start-pressed", true);
    const windows = await watched.waitFor("the questionnaire", async () => {
      const shown = await shownWindows(page);
      return { done: shown.length === 1 && shown[0] === "Form1", value: shown, seen: shown.join(", ") };
    });
    await watched.checkClean("start pressed while loading");
    console.log(`slow link, Start pressed while loading: ${windows.join(", ")} shown; said ${[...seen].join(" | ")}`);
    await context.close();
  }
  // Not pressed: the program's own instructions.
  {
    const { page, watched, context } = await load(browser, "start-not-pressed", false);
    const windows = await watched.waitFor("the program's instructions", async () => {
      const shown = await shownWindows(page);
      return { done: shown.includes("Form3"), value: shown, seen: shown.join(", ") };
    });
    await watched.checkClean("loaded without Start");
    console.log(`slow link, nothing pressed: ${windows.join(", ")} shown`);
    await context.close();
  }
} finally {
  await browser.close();
}
