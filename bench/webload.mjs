// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web build's load on a phone's network, in headless Chromium with the
// DevTools protocol's network emulation: for each link, a new browser
// context every round so that nothing comes from a cache, the time from
// navigation to the instructions readable (the page's first contentful
// paint: the instructions are its first text) and to the program's first
// frame (its first WebGL draw), and the bytes the server sent.
//   node webload.mjs URL ROUNDS PROFILE_DIR
import { launch } from "../tests/web/pagetools.mjs";

// Down and up in bytes a second, and the round trip, as DevTools' presets.
const links = [
  { name: "slow 4G: 1.6 Mbit/s, 150 ms", download: 1.6e6 / 8, upload: 750e3 / 8, latency: 150 },
  { name: "fast 4G: 9 Mbit/s, 40 ms", download: 9e6 / 8, upload: 1.5e6 / 8, latency: 40 },
];

const [url, rounds, profile] = process.argv.slice(2);
const browser = await launch(profile);
const median = values => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
try {
  for (const link of links) {
    const readable = [], firstFrame = [], bytes = [];
    for (let round = 0; round < Number(rounds); ++round) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({ width: 1024, height: 768 });
      const session = await page.createCDPSession();
      await session.send("Network.enable");
      await session.send("Network.emulateNetworkConditions", {
        offline: false, downloadThroughput: link.download, uploadThroughput: link.upload,
        latency: link.latency,
      });
      let sent = 0;
      session.on("Network.loadingFinished", event => { sent += event.encodedDataLength; });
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
      await page.waitForFunction(() => window.niromarFirstDraw !== undefined, { timeout: 180_000 });
      // performance.now() and the paint entries count from the navigation's start.
      const times = await page.evaluate(() => ({
        readable: performance.getEntriesByName("first-contentful-paint")[0]?.startTime,
        firstFrame: window.niromarFirstDraw,
      }));
      readable.push(times.readable);
      firstFrame.push(times.firstFrame);
      bytes.push(sent);
      await context.close();
    }
    console.log(`${link.name}, ${rounds} rounds (medians): instructions readable ` +
      `${median(readable).toFixed(0)} ms, first frame ${median(firstFrame).toFixed(0)} ms, ` +
      `${median(bytes)} bytes sent`);
  }
} finally {
  await browser.close();
}
