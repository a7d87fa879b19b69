// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the web build through the whole questionnaire on phones and a tablet
// (Chromium's emulation: their size, pixel ratio and touch screen), with taps
// and drags alone: the program drawn at the device's own pixel ratio, the
// windows fitted to the screen with the reading start (the right-hand side)
// in view, every control brought into view by dragging the window's content
// with a finger (a drag never choosing an option nor pressing a button), a tap
// choosing each option and pressing each button, turning the device refitting
// the windows, and every verdict read back from the result window. Where the
// controls stand, and their states, come from the page's accessibility mirror.
// No page error, uncaught exception or console error may occur.
//   node phone_test.mjs URL DESKTOP_BUILD OUTPUT_DIR
import path from "node:path";
import { Watched, kFirstAnswers, kSecondAnswers, launch, spoken, verdictOf } from "./pagetools.mjs";

const [url, desktop, output] = process.argv.slice(2);
const kDevices = [
  { name: "phone-390x844", width: 390, height: 844, deviceScaleFactor: 3 },
  { name: "phone-360x800", width: 360, height: 800, deviceScaleFactor: 2 },
  { name: "tablet-768x1024", width: 768, height: 1024, deviceScaleFactor: 2 },
];
// Room kept from a window's edges, its scroll bars among them, for a finger.
const kMargin = 24;

const browser = await launch(path.join(output, "profile-phones"));
try {
  for (const device of kDevices) await takeThePath(device);
} finally {
  await browser.close();
}
console.log("web build on phones: the whole path passed by taps and drags");

async function takeThePath(device) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const viewport = { ...device, isMobile: true, hasTouch: true };
  await page.setViewport(viewport);
  const watched = new Watched(page, output, device.name);

  // What the mirror shows of a control, named "window/control" by their
  // object names, and of its window.
  const control = name =>
    page.evaluate(name => {
      const [window, object] = name.split("/");
      const element = document.querySelector(`#access [data-object="${window}"] [data-object="${object}"]`);
      if (!element) return null;
      const box = r => ({ x: r.x, y: r.y, right: r.right, bottom: r.bottom });
      return {
        ...box(element.getBoundingClientRect()),
        checked: element.getAttribute("aria-checked"),
        window: box(element.closest("[role=dialog]").getBoundingClientRect()),
        screen: { width: innerWidth, height: innerHeight },
      };
    }, name);
  const waitForControl = (name, what = name) =>
    watched.waitFor(what, async () => {
      const c = await control(name);
      return { done: !!c, value: c, seen: "not in the mirror" };
    });
  const checkedOptions = () =>
    page.evaluate(() =>
      [...document.querySelectorAll('#access [role=radio][aria-checked="true"]')].map(e => e.dataset.object).join(" "));
  const centre = c => ({ x: (c.x + c.right) / 2, y: (c.y + c.bottom) / 2 });
  // The part of a control's window a finger can use: within the screen, off its edges.
  const usable = c => ({
    x: Math.max(c.window.x, 0) + kMargin,
    y: Math.max(c.window.y, 0) + kMargin,
    right: Math.min(c.window.right, c.screen.width) - kMargin,
    bottom: Math.min(c.window.bottom, c.screen.height) - kMargin,
  });
  const shown = c => ({
    x: Math.max(c.window.x, 0),
    y: Math.max(c.window.y, 0),
    right: Math.min(c.window.right, c.screen.width),
    bottom: Math.min(c.window.bottom, c.screen.height),
  });
  const inside = (point, area) => point.x >= area.x && point.x <= area.right && point.y >= area.y && point.y <= area.bottom;

  // The control, once it stands still (a flick's momentum spent).
  const still = async name => {
    let previous = null;
    return watched.waitFor(`${name} standing still`, async () => {
      const now = await control(name);
      const done = previous !== null && JSON.stringify(now) === JSON.stringify(previous);
      previous = now;
      return { done, value: now, seen: JSON.stringify(now) };
    });
  };

  // A finger's slow drag from one point to another, held at its end so
  // that no flick follows; it must choose nothing and press nothing.
  const drag = async (from, to) => {
    const before = await checkedOptions();
    await page.touchscreen.touchStart(from.x, from.y);
    for (let step = 1; step <= 12; ++step)
      await page.touchscreen.touchMove(from.x + ((to.x - from.x) * step) / 12, from.y + ((to.y - from.y) * step) / 12);
    await new Promise(resolve => setTimeout(resolve, 400));
    await page.touchscreen.touchEnd();
    const after = await checkedOptions();
    if (after !== before) await watched.fail(`a drag changed the answers from [${before}] to [${after}]`);
  };

  // Drags the window's content until the control's middle is well in view;
  // near the window's edges will do in a window that a drag does not move,
  // which has no scroll bars there. (A control out of view stands as one
  // pixel on the edge nearest to it.)
  const bringIntoView = async name => {
    let before = null;
    for (let tries = 0; tries < 20; ++tries) {
      const c = await still(name);
      const area = usable(c);
      const target = centre(c);
      if (inside(target, area)) return target;
      const unmoved = before !== null && ["x", "y", "right", "bottom"].every(side => c[side] === before[side]);
      if (unmoved && c.right - c.x > 1 && inside(target, shown(c))) return target;
      before = c;
      const middle = centre(area);
      // Only along the directions in which it is out of reach: a drag mostly
      // along a direction the window does not scroll in scrolls nothing, as
      // on phones, where such a drag would be the page's.
      const towards = (low, high, point, mid) =>
        point >= low && point <= high ? 0 : Math.max(low - mid, Math.min(high - mid, mid - point));
      const by = {
        x: towards(area.x, area.right, target.x, middle.x),
        y: towards(area.y, area.bottom, target.y, middle.y),
      };
      // Short drags do not start: a finger moves a little before it drags.
      for (const axis of ["x", "y"])
        if (by[axis] !== 0 && Math.abs(by[axis]) < 60) by[axis] = Math.sign(by[axis]) * 60;
      const from = { x: middle.x - by.x / 2, y: middle.y - by.y / 2 };
      await drag(from, { x: from.x + by.x, y: from.y + by.y });
    }
    return watched.fail(`${name} cannot be dragged into view: ${JSON.stringify(await control(name))}`);
  };
  const tap = async name => {
    const point = await bringIntoView(name);
    await page.touchscreen.tap(point.x, point.y);
  };

  // Every window shown lies within the screen, whatever its size now.
  const fitted = async what =>
    watched.waitFor(`${what}: windows within the screen`, async () => {
      const windows = await page.evaluate(() =>
        [...document.querySelectorAll("#access > [role=dialog]")].map(e => {
          const r = e.getBoundingClientRect();
          return { x: r.x, y: r.y, right: r.right, bottom: r.bottom, width: innerWidth, height: innerHeight };
        }));
      const done = windows.length > 0 && windows.every(w => w.x >= 0 && w.y >= 0 && w.right <= w.width + 0.5 && w.bottom <= w.height + 0.5);
      return { done, seen: JSON.stringify(windows) };
    });

  const answer = async answers => {
    for (const name of answers) {
      const option = `Form1/${name}`;
      await tap(option);
      await watched.waitFor(`${option} chosen by a tap`, async () => {
        const c = await control(option);
        return { done: c.checked === "true", seen: `aria-checked ${c.checked}` };
      });
    }
  };
  const verdictShown = async (step, answers) => {
    const expected = spoken(verdictOf(desktop, answers));
    const text = await watched.waitFor(`result window (${step})`, async () => {
      const t = await page.evaluate(() => document.querySelector('#access [aria-modal="true"] [data-role="text"]')?.textContent);
      return { done: !!t, value: t, seen: "no verdict in the mirror" };
    });
    await watched.save(`result-${step}`);
    if (text !== expected) await watched.fail(`${step}: the result window says "${text}", the answers give "${expected}"`);
    console.log(`${device.name}: ${step} verdict as the answers give`);
  };

  await page.goto(url);
  await watched.reach("running");
  const start = await waitForControl("Form3/Command1", "Start in the instructions");
  // The program's screen is the device's, at its pixel ratio.
  const ratio = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    return { canvas: canvas.width / canvas.getBoundingClientRect().width, page: devicePixelRatio, width: innerWidth };
  });
  if (Math.abs(ratio.canvas - device.deviceScaleFactor) > 0.02 || ratio.width !== device.width)
    await watched.fail(`the program is drawn at ${ratio.canvas} device pixels to its pixel on a ${ratio.width} pixel wide page; the device has ${device.deviceScaleFactor} and ${device.width}`);
  await fitted("instructions");
  await watched.save("instructions");
  if (start.window.right > device.width) await watched.fail("the instructions are not within the screen");
  await tap("Form3/Command1");

  // The questionnaire, its right-hand column (the first question) in view first.
  const first = await waitForControl("Form1/s1a", "the questionnaire");
  await fitted("questionnaire");
  await watched.save("questionnaire");
  if (first.x < 0 || first.right > device.width)
    await watched.fail(`the first question is not in view as the questionnaire opens: ${JSON.stringify(first)}`);
  await watched.checkClean("start");

  await answer(kFirstAnswers);
  await tap("Form1/Command1");
  await verdictShown("first", kFirstAnswers);
  await tap("Form2/Command2");
  await watched.waitFor("Retry closing the result window", async () => {
    const open = await page.evaluate(() => !!document.querySelector('#access [aria-modal="true"]'));
    return { done: !open, seen: "the result window still open" };
  });

  // Turning the device, and back: the windows fit the screen each way.
  await page.setViewport({ ...viewport, width: device.height, height: device.width });
  await fitted("turned");
  await watched.save("turned");
  await page.setViewport(viewport);
  await fitted("turned back");

  await answer(kSecondAnswers);
  await tap("Form1/Command1");
  await verdictShown("second", kSecondAnswers);
  await tap("Form2/Command1");
  await watched.reach("ended");
  await watched.checkClean("close");
  await context.close();
}
