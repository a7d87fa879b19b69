// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The time from navigation to the web build's first frame drawn, in headless
// Chromium: a new browser context each round, so nothing comes from a cache.
// The first frame is the first WebGL draw call, which Qt makes for the first
// window it shows.
//   node webstart.mjs URL ROUNDS PROFILE_DIR
// Chromium as the browser test starts it, with the driver it pins.
import { launch } from "../tests/web/pagetools.mjs";

const [url, rounds, profile] = process.argv.slice(2);
const browser = await launch(profile);
const times = [];
try {
  for (let round = 0; round < Number(rounds); ++round) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    await page.evaluateOnNewDocument(() => {
      for (const gl of [WebGLRenderingContext, WebGL2RenderingContext]) {
        for (const name of ["drawArrays", "drawElements"]) {
          const draw = gl.prototype[name];
          gl.prototype[name] = function (...args) {
            window.niromarFirstDraw ??= performance.now();
            return draw.apply(this, args);
          };
        }
      }
    });
    await page.goto(url);
    await page.waitForFunction(() => window.niromarFirstDraw !== undefined, { timeout: 60_000 });
    // performance.now() counts from the navigation's start.
    times.push(await page.evaluate(() => window.niromarFirstDraw));
    await context.close();
  }
} finally {
  await browser.close();
}
times.sort((a, b) => a - b);
const at = q => times[Math.round(q * (times.length - 1))];
console.log(
  `Navigation to first frame drawn, ${times.length} rounds: ${at(0.5).toFixed(0)} ms ` +
    `(middle half ${at(0.25).toFixed(0)}-${at(0.75).toFixed(0)} ms)`,
);
