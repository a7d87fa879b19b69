// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the web build through the whole questionnaire in a browser (engines.mjs), as
// a user would with a mouse, at the pixel ratio SCALE: the instructions first
// and alone, Start, answers, Result, Retry, other answers, Result, Close; then
// the page's way to start again, and the questionnaire's title-bar close. Every
// verdict shown is read back by comparing the result window's label with the
// desktop build's drawing of every verdict (VERDICT_IMAGES/V*.png, with the
// text each shows in V*.txt): the nearest must be the one the answers give,
// which it is only where the label is drawn whole and sharp. No page error,
// uncaught exception or console error may occur at any step.
//   node browser_test.mjs URL DESKTOP_BUILD VERDICT_IMAGES OUTPUT_DIR SCALE
import { execFileSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";
import { Watched, engine, kFirstAnswers, kSecondAnswers, launch, verdictOf } from "./pagetools.mjs";

const [url, desktop, verdictImages, output, scaleArgument] = process.argv.slice(2);
const scale = Number(scaleArgument);

// Where the windows' client areas lie on the page, in pixels (tests/record/controls.h
// has them in twips). Qt's web platform keeps a title bar on the screen, so
// the questionnaire, designed 23 pixels from the top, comes 3 pixels lower.
const kQuestionnaire = { x: 4, y: 26 };
const kResult = { x: 139, y: 122 };
const kInstructions = { x: 156, y: 139, width: 481, height: 352 };
const kVerdictLabel = { x: kResult.x, y: kResult.y, width: 521, height: 361 };
// Qt's title bar, 26 pixels above the client area and 4 to its side, ends
// in its close button 14 pixels before its right end.
const kQuestionnaireTitleClose = { x: kQuestionnaire.x - 4 + 800 - 14, y: kQuestionnaire.y - 26 + 13 };

const at = (name, area) => {
  const [x, y] = execFileSync(path.join(desktop, "tests", "tools", "controlat"), [name], { encoding: "utf8" })
    .trim()
    .split(" ")
    .map(Number);
  return { x: area.x + x, y: area.y + y };
};

const browser = await launch(path.join(output, `profile-${engine}-${scale}`), { scale });
try {
  // A page of its own decodes screenshots and measures them, apart from the program's.
  const lab = await browser.newPage();
  await lab.setContent("<canvas></canvas>");
  // Pixels of a PNG (base64) as grey levels: rect (in page pixels, the PNG
  // having ratio device pixels to one) cut out, scaled to 1/4 of the page's
  // pixels with smoothing.
  const greys = (png, rect, ratio = 1) =>
    lab.evaluate(
      async (png, rect, ratio) => {
        const image = new Image();
        image.src = `data:image/png;base64,${png}`;
        await image.decode();
        const r = rect || { x: 0, y: 0, width: image.width, height: image.height };
        const canvas = document.querySelector("canvas");
        canvas.width = Math.ceil(r.width / 4);
        canvas.height = Math.ceil(r.height / 4);
        const context = canvas.getContext("2d", { willReadFrequently: true });
        context.imageSmoothingQuality = "high";
        context.drawImage(image, r.x * ratio, r.y * ratio, r.width * ratio, r.height * ratio,
                          0, 0, canvas.width, canvas.height);
        const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
        const grey = [];
        for (let i = 0; i < rgba.length; i += 4) grey.push((rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3);
        return grey;
      },
      png,
      rect,
      ratio,
    );
  const distance = (a, b) =>
    a.length !== b.length ? Infinity : a.reduce((sum, v, i) => sum + Math.abs(v - b[i]), 0) / a.length;
  const candidates = [];
  for (const file of readdirSync(verdictImages).filter(name => name.endsWith(".png")).sort()) {
    candidates.push({
      name: path.basename(file, ".png"),
      text: readFileSync(path.join(verdictImages, file.replace(/png$/, "txt")), "utf8"),
      greys: await greys(readFileSync(path.join(verdictImages, file)).toString("base64")),
    });
  }
  if (candidates.length < 2) throw new Error(`no verdict drawings in ${verdictImages}`);
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: scale });
  const watched = new Watched(page, output, `${engine}-${scale}`);
  const shot = async () => (await page.screenshot({ encoding: "base64" })).toString();
  const look = async rect => greys(await shot(), rect, scale);
  const click = async point => page.mouse.click(point.x, point.y);

  // A region ready (as ready() tells from its grey levels), and held still over two looks.
  const settled = async (what, rect, ready) => {
    let previous = null;
    return watched.waitFor(what, async () => {
      // A window can only come while the program runs.
      const s = await watched.state();
      if (s !== "running") await watched.fail(`waiting for the ${what}, the page is ${s}`);
      const now = await look(rect);
      const still = previous !== null && distance(now, previous) === 0;
      previous = now;
      return { done: ready(now) && still, value: now, seen: ready(now) ? "still drawing" : "not there" };
    });
  };
  const changedFrom = before => now => distance(now, before) > 1;
  const drawn = now => Math.max(...now) - Math.min(...now) > 64;

  const verdictShown = async (step, answers, before) => {
    const expected = verdictOf(desktop, answers);
    const label = await settled(`result window (${step})`, kVerdictLabel, changedFrom(before));
    const ranked = candidates
      .map(c => ({ name: c.name, distance: distance(label, c.greys) }))
      .sort((a, b) => a.distance - b.distance);
    const nearest = ranked[0];
    const listed = ranked.map(r => `${r.name}=${r.distance.toFixed(1)}`).join(" ");
    const expectedName = candidates.find(c => c.text === expected)?.name;
    await watched.save(`result-${step}`);
    if (nearest.name !== expectedName)
      await watched.fail(
        `${step}: the result window looks most like ${nearest.name}, but the answers give ` +
          `${expectedName} (${expected}); distances ${listed}`,
      );
    console.log(`${step}: ${nearest.name}, as the answers give (distances ${listed})`);
    return label;
  };

  // The page, loading, then the instructions: first, and alone on the screen.
  await page.goto(url);
  await watched.reach("running");
  {
    // Drawn at the page's pixel ratio, and never at less than one device pixel to a pixel.
    const drawnAt = await page.evaluate(() => {
      const canvas = document.getElementById("screen");
      return canvas.width / canvas.getBoundingClientRect().width;
    });
    if (Math.abs(drawnAt - Math.max(1, scale)) > 0.02)
      await watched.fail(`the program is drawn at ${drawnAt} device pixels to its pixel at a pixel ratio of ${scale}`);
  }
  await settled("instructions window", kInstructions, drawn);
  await watched.save("instructions");
  {
    // Left of and below the instructions window, the screen is bare: all one grey.
    const outside = { x: 0, y: kInstructions.y + kInstructions.height + 8, width: 1024, height: 200 };
    const left = { x: 0, y: 0, width: kInstructions.x - 8, height: 768 };
    const screen = await look(left);
    const bare = screen.every(v => v === screen[0]);
    const below = await look(outside);
    if (!bare || !below.every(v => v === screen[0]))
      await watched.fail("something besides the instructions window is on the screen");
  }
  await watched.checkClean("instructions");

  // Start; the questionnaire comes.
  const beforeStart = await settled("instructions, still", kVerdictLabel, () => true);
  await click(at("start", kInstructions));
  await settled("questionnaire window", kVerdictLabel, changedFrom(beforeStart));
  await watched.save("questionnaire");
  await watched.checkClean("start");

  const answer = async answers => {
    for (const option of answers) await click(at(option, kQuestionnaire));
  };
  const first = kFirstAnswers;
  const second = kSecondAnswers;
  if (verdictOf(desktop, first) === verdictOf(desktop, second))
    throw new Error("the two sets of answers give one verdict");

  await answer(first);
  const questionnaire = await settled("answers drawn", kVerdictLabel, () => true);
  await click(at("result", kQuestionnaire));
  const firstLabel = await verdictShown("first", first, questionnaire);
  await watched.checkClean("first result");

  // Retry: back to the questionnaire, the result window gone.
  await click(at("retry", kResult));
  await settled("questionnaire after Retry", kVerdictLabel, changedFrom(firstLabel));
  await watched.checkClean("retry");

  await answer(second);
  const changed = await settled("other answers drawn", kVerdictLabel, () => true);
  await click(at("result", kQuestionnaire));
  await verdictShown("second", second, changed);
  await watched.checkClean("second result");

  // Close ends the program; the page says so and offers it again.
  await click(at("result-close", kResult));
  await watched.reach("ended");
  const ended = await page.evaluate(() => ({
    status: document.body.dataset.exitStatus,
    note: document.getElementById("ended").innerText,
    shown: !document.getElementById("ended").hidden && document.getElementById("screen").hidden,
  }));
  await watched.save("ended");
  if (ended.status !== "0" || !ended.shown || !ended.note.trim())
    await watched.fail(`the ended page is not as it should be: ${JSON.stringify(ended)}`);
  await watched.checkClean("close");

  // Start again from the ended page, then end from the questionnaire's title bar.
  // The button reloads the page: waited for, or a look at the page's state
  // could be cut off by the navigation.
  await Promise.all([page.waitForNavigation(), page.click("#ended button")]);
  await watched.reach("running");
  await settled("instructions window again", kInstructions, drawn);
  await click(at("start", kInstructions));
  await settled("questionnaire window again", kVerdictLabel, changedFrom(beforeStart));
  await click(kQuestionnaireTitleClose);
  await watched.reach("ended");
  await watched.checkClean("title-bar close");
  console.log(`web build in ${engine} at ${scale}x: the whole path passed`);
} finally {
  await browser.close();
}
