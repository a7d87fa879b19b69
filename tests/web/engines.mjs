// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browsers the web build is tested in, each from Debian's packages, and
// the one way the tests drive them: a page with the part of puppeteer's Page
// that every engine offers (goto, reload, waitForNavigation, evaluate,
// setContent, setViewport, screenshot, mouse.click, keyboard.press, click,
// title, on("console"), on("pageerror"), close).
//   chromium  Debian's chromium, headless, over the DevTools protocol (puppeteer)
//   firefox   Debian's firefox-esr over WebDriver BiDi (puppeteer), on a
//             screen of its own: headless Firefox has no WebGL here
//   webkit    WebKitGTK's MiniBrowser through Debian's WebKitWebDriver, over
//             the W3C WebDriver protocol, on a screen of its own
// NIROMAR_ENGINE chooses one (chromium unless told); a test that needs
// more than that part (touch, the DevTools protocol) asks for chromium.
import puppeteer from "puppeteer-core";
import { spawn } from "node:child_process";
import { readdirSync, existsSync } from "node:fs";
import { createServer } from "node:net";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

export const engine = process.env.NIROMAR_ENGINE || "chromium";
export const engines = ["chromium", "firefox", "webkit"];
if (!engines.includes(engine)) throw new Error(`NIROMAR_ENGINE=${engine}: not one of ${engines}`);

const here = path.dirname(fileURLToPath(import.meta.url));

// A browser of the engine, its profile in the folder profile (desktop holds
// the environment of its private desktop, where it has one):
//   scale   the device pixel ratio its pages will be given (WebKitGTK takes
//           it once, at its start, and only whole)
//   webgl   false: the browser has WebGL switched off
//   scripts false: Firefox and WebKitGTK start with the pages' scripts off
//           (in Chromium a page switches them off, setJavaScriptEnabled)
//   chromiumArgs  Chromium's switches for a run of a test's own
export async function launch(profile, { scale = 1, webgl = true, scripts = true, chromiumArgs = [] } = {}) {
  if (engine === "chromium") {
    return puppeteer.launch({
      executablePath: process.env.NIROMAR_CHROMIUM || "/usr/bin/chromium",
      headless: true,
      userDataDir: profile,
      args: [
        // Chromium's sandbox refuses to start as root, and only then is it left off.
        ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
        "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--no-first-run", "--disable-background-networking", "--disable-component-update",
        "--disable-sync", ...(webgl ? [] : ["--disable-webgl"]), ...chromiumArgs,
      ],
    });
  }
  const screen = await privateDesktop(scale);
  try {
    if (engine === "firefox") {
      const browser = await puppeteer.launch({
        browser: "firefox",
        executablePath: process.env.NIROMAR_FIREFOX || "/usr/bin/firefox-esr",
        headless: false,
        userDataDir: profile,
        // Its accessibility tree on the bus, as with a screen reader running.
        env: { ...process.env, ...screen.env, GNOME_ACCESSIBILITY: "1" },
        extraPrefsFirefox: { ...(webgl ? {} : { "webgl.disabled": true }), ...(scripts ? {} : { "javascript.enabled": false }) },
      });
      browser.desktop = screen.env;
      const close = browser.close.bind(browser);
      browser.close = async () => {
        await close();
        screen.end();
      };
      return browser;
    }
    return await WebKit.launch(screen, { scale, webgl, scripts });
  } catch (error) {
    screen.end();
    throw error;
  }
}

// The tests' private desktop (tests/desktop/desktop.sh): an X server of its
// own, a window manager and the buses, with room for a 1024x768 page at the
// pixel ratio. Ends when end() is called or this process ends.
async function privateDesktop(scale) {
  const size = `${Math.ceil(1400 * scale)}x${Math.ceil(1100 * scale)}`;
  const desktop = spawn(path.join(here, "..", "desktop", "desktop.sh"), [size], {
    stdio: ["pipe", "pipe", "inherit"],
  });
  const env = {};
  const lines = createInterface({ input: desktop.stdout });
  for await (const line of lines) {
    if (line === "") break;
    const equals = line.indexOf("=");
    if (equals > 0) env[line.slice(0, equals)] = line.slice(equals + 1);
    else env[line] = undefined;
  }
  if (!env.DISPLAY) throw new Error("the private desktop did not start (its reasons above)");
  desktop.unref();
  return { env, end: () => desktop.stdin.end() };
}

// A port on the loopback that nothing listens on.
const freePort = () =>
  new Promise((resolve, reject) => {
    const server = createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });

// puppeteer's key names as WebDriver sends them.
const kWebDriverKeys = {
  Tab: "\uE004", Enter: "\uE007", Escape: "\uE00C", Space: " ", Backspace: "\uE003", Shift: "\uE008",
  ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014", ArrowDown: "\uE015", Home: "\uE011", End: "\uE010",
};

// Run in each document before anything of the test's: keeps what the page
// writes to its console and the errors nobody caught, for the test to collect.
// (WebDriver has no way to hear them from outside, nor to run a script before
// a document's own: what comes before the first command after a load, which
// waits for the load, goes unseen.)
const kWatch = String.raw`
  if (!window.__niromarWatch) {
    const kept = window.__niromarWatch = [];
    const text = value => value instanceof Error ? value.message : String(value);
    addEventListener("error", event => kept.push(["pageerror", event.message]));
    addEventListener("unhandledrejection", event =>
      kept.push(["pageerror", "unhandled promise rejection: " + text(event.reason) +
                 (event.reason?.stack ? " at " + event.reason.stack.replace(/\n/g, " < ") : "")]));
    for (const type of ["log", "info", "warn", "error", "debug"]) {
      const original = console[type];
      console[type] = function (...values) {
        kept.push(["console", type, values.map(text).join(" ")]);
        return original.apply(this, values);
      };
    }
  }
  return window.__niromarWatch.splice(0);`;

class WebKit {
  static async launch(screen, { scale, webgl, scripts }) {
    if (scale !== Math.round(scale)) throw new Error(`WebKitGTK draws only at whole pixel ratios, not ${scale}`);
    const port = await freePort();
    // Ended with this process, however it ends.
    const command = [process.env.NIROMAR_WEBKITWEBDRIVER || "WebKitWebDriver", `--port=${port}`];
    const driver = spawn("setpriv", ["--pdeathsig", "TERM", "--", ...command], {
      env: { ...process.env, ...screen.env, GDK_SCALE: String(scale), GDK_BACKEND: "x11" },
      stdio: ["ignore", "inherit", "inherit"],
    });
    const browser = new WebKit(`http://127.0.0.1:${port}`, driver, screen, scale);
    const end = Date.now() + 30_000;
    for (;;) {
      try {
        const status = await fetch(`${browser.base}/status`).then(r => r.json());
        if (status.value?.ready) break;
      } catch {
        // not listening yet
      }
      if (driver.exitCode !== null || Date.now() > end) throw new Error("WebKitWebDriver did not start");
      await new Promise(resolve => setTimeout(resolve, 50));
    }
    const args = ["--automation", `--enable-webgl=${webgl}`, `--enable-javascript=${scripts}`];
    const { sessionId } = await browser.send("POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: miniBrowser(), args } } },
    });
    browser.session = `/session/${sessionId}`;
    browser.first = await browser.send("GET", `${browser.session}/window`);
    return browser;
  }

  constructor(base, driver, screen, scale) {
    this.base = base;
    this.driver = driver;
    this.screen = screen;
    this.desktop = screen.env;
    this.scale = scale;
    this.current = null;
  }

  async send(method, where, body) {
    const response = await fetch(this.base + where, {
      method,
      headers: { "content-type": "application/json; charset=utf-8" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value?.error) throw new Error(`WebDriver ${method} ${where}: ${value.error}: ${value.message}`);
    return value;
  }

  // A command of a page's, in that page's window.
  async in(handle, method, where, body) {
    if (this.current !== handle) {
      await this.send("POST", `${this.session}/window`, { handle });
      this.current = handle;
    }
    return this.send(method, `${this.session}${where}`, body);
  }

  version() {
    return this.send("GET", "/status").then(() => "WebKitGTK");
  }

  async newPage() {
    let handle = this.first;
    this.first = null;
    if (!handle) ({ handle } = await this.send("POST", `${this.session}/window/new`, { type: "window" }));
    return new WebKitPage(this, handle);
  }

  async close() {
    await this.send("DELETE", this.session).catch(() => {});
    this.driver.kill();
    this.screen.end();
  }
}

// Where Debian puts WebKitGTK's MiniBrowser: under the architecture's library folder.
function miniBrowser() {
  if (process.env.NIROMAR_MINIBROWSER) return process.env.NIROMAR_MINIBROWSER;
  for (const folder of readdirSync("/usr/lib")) {
    const candidate = path.join("/usr/lib", folder, "webkit2gtk-4.1", "MiniBrowser");
    if (existsSync(candidate)) return candidate;
  }
  throw new Error("no WebKitGTK MiniBrowser under /usr/lib/*/webkit2gtk-4.1 (Debian's webkit2gtk-driver)");
}

class WebKitPage {
  constructor(browser, handle) {
    this.browser = browser;
    this.handle = handle;
    this.handlers = { console: [], pageerror: [] };
    this.document = 0; // the number given to the document last watched
    this.mouse = { click: (x, y) => this.#click(x, y) };
    this.keyboard = { press: key => this.#press(key) };
  }

  #send(method, where, body) {
    return this.browser.in(this.handle, method, where, body);
  }

  on(event, handler) {
    this.handlers[event]?.push(handler);
    return this;
  }

  #heard(kept) {
    for (const [kind, ...rest] of kept) {
      if (kind === "pageerror") for (const h of this.handlers.pageerror) h(new Error(rest[0]));
      else for (const h of this.handlers.console) h({ type: () => rest[0], text: () => rest[1] });
    }
  }

  // Runs the watch, then fn(...args) in the page; a promise fn gives is waited for.
  async evaluate(fn, ...args) {
    const number = this.document + 1;
    const { kept, document, value, error } = await this.#send("POST", "/execute/async", {
      script: `const done = arguments[arguments.length - 1];
        const kept = (() => { ${kWatch} })();
        window.__niromarDocument ||= ${number};
        const answer = fields => done({ kept, document: window.__niromarDocument, ...fields });
        new Promise(resolve => resolve((${fn}).apply(null, [...arguments].slice(0, -1))))
          .then(value => answer({ value }), error => answer({ error: String(error) }));`,
      args,
    });
    this.document = document;
    this.#heard(kept);
    if (error) throw new Error(`in the page: ${error}`);
    return value;
  }

  async goto(url) {
    await this.#send("POST", "/url", { url });
    await this.evaluate(() => {});
  }

  async reload() {
    await this.#send("POST", "/refresh", {});
    await this.evaluate(() => {});
  }

  async setContent(html) {
    await this.goto("about:blank");
    await this.evaluate(html => {
      document.open();
      document.write(html);
      document.close();
    }, html);
  }

  // Waits until a new document has replaced the one last watched, and has loaded.
  async waitForNavigation() {
    const watched = this.document;
    const end = Date.now() + 60_000;
    for (;;) {
      const now = await this.#send("POST", "/execute/sync", {
        script: "return document.readyState === 'complete' ? window.__niromarDocument || 0 : -1;",
        args: [],
      }).catch(() => -1);
      if (now === 0 || (now > 0 && now !== watched)) break;
      if (Date.now() > end) throw new Error("no navigation within 60 s");
      await new Promise(resolve => setTimeout(resolve, 50));
    }
    await this.evaluate(() => {});
  }

  title() {
    return this.evaluate(() => document.title);
  }

  // The window made as large as the page must be: WebKitGTK's window holds
  // the page and nothing besides but its frame, which is measured.
  async setViewport({ width, height, deviceScaleFactor = 1 }) {
    if (deviceScaleFactor !== this.browser.scale)
      throw new Error(`WebKitGTK was started at pixel ratio ${this.browser.scale}, not ${deviceScaleFactor}`);
    let size = { width, height };
    for (let tries = 0; tries < 3; ++tries) {
      const rect = await this.#send("POST", "/window/rect", size);
      const inner = await this.evaluate(() => ({ width: innerWidth, height: innerHeight }));
      if (inner.width === width && inner.height === height) return;
      size = { width: rect.width + width - inner.width, height: rect.height + height - inner.height };
    }
    throw new Error(`WebKitGTK's page cannot be made ${width}x${height}`);
  }

  // The page as shown, in device pixels, as a PNG.
  async screenshot({ path: file, encoding } = {}) {
    const png = await this.#send("GET", "/screenshot");
    if (file) (await import("node:fs")).writeFileSync(file, Buffer.from(png, "base64"));
    return encoding === "base64" ? png : Buffer.from(png, "base64");
  }

  async #click(x, y) {
    await this.#send("POST", "/actions", {
      actions: [{
        type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
        actions: [
          { type: "pointerMove", origin: "viewport", x: Math.round(x), y: Math.round(y), duration: 0 },
          { type: "pointerDown", button: 0 },
          { type: "pointerUp", button: 0 },
        ],
      }],
    });
    await this.evaluate(() => {});
  }

  async #press(key) {
    const value = kWebDriverKeys[key] ?? key;
    if ([...value].length !== 1) throw new Error(`no WebDriver key for ${key}`);
    await this.#send("POST", "/actions", {
      actions: [{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }],
    });
    await this.evaluate(() => {});
  }

  async click(selector) {
    const element = await this.#send("POST", "/element", { using: "css selector", value: selector });
    await this.#send("POST", `/element/${Object.values(element)[0]}/click`, {});
  }

  async close() {
    await this.#send("DELETE", "/window").catch(() => {});
    this.browser.current = null;
  }
}
