// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the web build through the whole questionnaire on phones and a tablet
// (Chromium's emulation: their size, pixel ratio and touch screen), with taps
// and drags alone: the program drawn at the device's own pixel ratio, each
// window filling the screen and laid out for it, its controls in one column
// read by scrolling up and down only: every option and button brought wholly
// into view by dragging the window's content up or down with a finger (a drag
// never choosing an option nor pressing a button), nothing standing beyond
// the window's sides, every option a tap high at least; a tap choosing each
// option and pressing each button, turning the device halfway through the
// answers keeping them, the question in view and the focus, and every
// verdict read back from the result window. Where the controls stand, and
// their states, come from the page's accessibility mirror. No page error,
// uncaught exception or console error may occur.
//   node phone_test.mjs URL DESKTOP_BUILD OUTPUT_DIR
import path from "node:path";
import { Watched, kFirstAnswers, kSecondAnswers, launch, spoken, verdictOf } from "./pagetools.mjs";

const [url, desktop, output] = process.argv.slice(2);
const kDevices = [
  { name: "phone-390x844", width: 390, height: 844, deviceScaleFactor: 3 },
  { name: "phone-360x800", width: 360, height: 800, deviceScaleFactor: 2 },
  { name: "phone-320x640", width: 320, height: 640, deviceScaleFactor: 2 },
  { name: "tablet-768x1024", width: 768, height: 1024, deviceScaleFactor: 2 },
  { name: "tablet-1024x768", width: 1024, height: 768, deviceScaleFactor: 2 },
];
// Room kept from a window's edges, its scroll bar among them, for a finger.
const kMargin = 24;
// WCAG's target size, in CSS pixels.
const kTapHeight = 44;
// The middle of a narrow window's close button, at its title bar's left end.
const kTitleBarClose = { x: 22, y: 22 };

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

  // A control stands wholly in view where no edge of its window's view cuts
  // it (one out of view stands as a pixel on the edge nearest to it).
  const whole = c =>
    c.y > c.window.y && c.bottom < c.window.bottom && c.x > c.window.x && c.right < c.window.right &&
    c.x >= 0 && c.right <= c.screen.width && c.y >= 0 && c.bottom <= c.screen.height;
  // Drags the window's content up or down, never sideways, until the control
  // stands wholly in view with its middle within a finger's reach.
  const bringIntoView = async name => {
    for (let tries = 0; tries < 40; ++tries) {
      const c = await still(name);
      const area = usable(c);
      const target = centre(c);
      if (target.x < area.x || target.x > area.right)
        await watched.fail(`${name} stands beyond its window's sides, out of a vertical drag's reach: ${JSON.stringify(c)}`);
      if (whole(c) && target.y >= area.y && target.y <= area.bottom) return c;
      const middle = centre(area);
      const by = Math.max(area.y - middle.y, Math.min(area.bottom - middle.y, middle.y - target.y));
      // Short drags do not start: a finger moves a little before it drags.
      const length = Math.abs(by) < 60 ? Math.sign(by || 1) * 60 : by;
      await drag({ x: middle.x, y: middle.y - length / 2 }, { x: middle.x, y: middle.y + length / 2 });
    }
    return watched.fail(`${name} cannot be dragged wholly into view: ${JSON.stringify(await control(name))}`);
  };
  const tap = async name => {
    const c = await bringIntoView(name);
    if (name.split("/")[1].match(/^s\d/) && c.bottom - c.y < kTapHeight)
      await watched.fail(`${name} is ${c.bottom - c.y} pixels high, less than a tap's ${kTapHeight}`);
    const point = centre(c);
    await page.touchscreen.tap(point.x, point.y);
  };

  // Nothing scrolls sideways: the page is no wider than the screen, and no
  // control of a window reaches its sides, as one would that a view cut off
  // there or that stood out of view beside it.
  const noSideways = async what => {
    const seen = await page.evaluate(() => {
      const wide = [];
      if (document.documentElement.scrollWidth > innerWidth) wide.push(`the page, ${document.documentElement.scrollWidth} pixels wide`);
      for (const window of document.querySelectorAll("#access > [role=dialog]")) {
        const w = window.getBoundingClientRect();
        for (const e of window.querySelectorAll("[role=radio], [role=button], [role=radiogroup]")) {
          const r = e.getBoundingClientRect();
          if (r.x <= w.x || r.right >= w.right) wide.push(`${window.dataset.object}/${e.dataset.object} ${r.x}-${r.right} in ${w.x}-${w.right}`);
        }
      }
      return wide;
    });
    if (seen.length) await watched.fail(`${what}: sideways of the view: ${seen.join("; ")}`);
  };
  // What turning the device must keep: the answers, the question at the top of the view and the focus.
  const kept = () =>
    page.evaluate(() => {
      const window = document.querySelector('#access [data-object="Form1"]').getBoundingClientRect();
      const top = [...document.querySelectorAll("#access [role=radiogroup]")].find(e => {
        const r = e.getBoundingClientRect();
        return r.bottom > window.y + 1 && r.height > 1;
      });
      const focused = document.getElementById(document.getElementById("screen").getAttribute("aria-activedescendant"));
      return {
        answers: [...document.querySelectorAll('#access [role=radio][aria-checked="true"]')].map(e => e.dataset.object).join(" "),
        top: top?.dataset.object,
        focus: focused?.dataset.object,
      };
    });
  const turn = async (to, what) => {
    const before = await kept();
    await page.setViewport(to);
    await fitted(what);
    await watched.waitFor(`${what}: the answers, the question in view and the focus kept`, async () => {
      const after = await kept();
      return { done: JSON.stringify(after) === JSON.stringify(before), seen: `${JSON.stringify(after)}, before ${JSON.stringify(before)}` };
    });
    await noSideways(what);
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
  await waitForControl("Form3/Command1", "Start in the instructions");
  // The program's screen is the device's, at its pixel ratio.
  const ratio = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    return { canvas: canvas.width / canvas.getBoundingClientRect().width, page: devicePixelRatio, width: innerWidth };
  });
  if (Math.abs(ratio.canvas - device.deviceScaleFactor) > 0.02 || ratio.width !== device.width)
    await watched.fail(`the program is drawn at ${ratio.canvas} device pixels to its pixel on a ${ratio.width} pixel wide page; the device has ${device.deviceScaleFactor} and ${device.width}`);
  const resultClosed = what =>
    watched.waitFor(`${what} closing the result window`, async () => {
      const open = await page.evaluate(() => !!document.querySelector('#access [aria-modal="true"]'));
      return { done: !open, seen: "the result window still open" };
    });
  // Each window fills the screen.
  const fills = async (name, what) => {
    const c = await waitForControl(name, what);
    const gap = Math.max(c.window.x, device.width - c.window.right);
    if (gap > 8) await watched.fail(`${what}: the window leaves ${gap} pixels of the screen's width: ${JSON.stringify(c.window)}`);
  };
  await fitted("instructions");
  await fills("Form3/Command1", "instructions");
  await noSideways("instructions");
  await watched.save("instructions");
  await tap("Form3/Command1");

  // The questionnaire, the first question in view first.
  const first = await waitForControl("Form1/s1a", "the questionnaire");
  await fitted("questionnaire");
  await fills("Form1/s1a", "questionnaire");
  await watched.save("questionnaire");
  if (!whole(first))
    await watched.fail(`the first question is not in view as the questionnaire opens: ${JSON.stringify(first)}`);
  await noSideways("questionnaire");
  await watched.checkClean("start");

  // Half the answers, the device turned, the rest, and turned back.
  const turned = { ...viewport, width: device.height, height: device.width };
  await answer(kFirstAnswers.slice(0, 5));
  await turn(turned, "turned");
  await watched.save("turned");
  await answer(kFirstAnswers.slice(5));
  await turn(viewport, "turned back");
  await bringIntoView("Form1/Command3");
  await watched.save("questionnaire-end");
  await tap("Form1/Command1");
  await fills("Form2/Command1", "result");
  await noSideways("result");
  await verdictShown("first", kFirstAnswers);
  await tap("Form2/Command2");
  await resultClosed("Retry");

  await answer(kSecondAnswers);
  await tap("Form1/Command1");
  await verdictShown("second", kSecondAnswers);
  // The result window's own title bar: its close button, at its left end,
  // closes the window as Retry does, and Result builds it anew.
  await page.touchscreen.tap(kTitleBarClose.x, kTitleBarClose.y);
  await resultClosed("the title bar's close");
  await tap("Form1/Command1");
  await verdictShown("again", kSecondAnswers);
  await tap("Form2/Command1");
  await watched.reach("ended");
  await watched.checkClean("close");
  await context.close();
}
