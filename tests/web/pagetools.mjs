// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the browser tests share: the browser (engines.mjs), a page watched
// for errors, waiting for a state with a deadline, and failing with what was
// seen.
import { execFileSync } from "node:child_process";
import path from "node:path";

export { engine, launch } from "./engines.mjs";

export const kDeadline = 60_000;

// A page of the program's, whose console and errors are kept: seen is printed
// when a step fails, problems must never occur. A failure saves a screenshot
// in output, named after the test.
export class Watched {
  constructor(page, output, name) {
    this.page = page;
    this.output = output;
    this.name = name;
    this.seen = [];
    this.problems = [];
    this.shots = 0;
    page.on("console", message => {
      this.seen.push(`console.${message.type()}: ${message.text()}`);
      if (message.type() === "error") this.problems.push(`console error: ${message.text()}`);
    });
    page.on("pageerror", error => {
      this.seen.push(`page error: ${error.message}`);
      this.problems.push(`page error: ${error.message}`);
    });
  }

  async fail(what) {
    const shot = path.join(this.output, `${this.name}-failure-${++this.shots}.png`);
    await this.page.screenshot({ path: shot }).catch(() => {});
    console.error(`FAIL (${this.name}): ${what}\nscreenshot: ${shot}\nwhat the page said:\n  ${this.seen.join("\n  ")}`);
    process.exit(1);
  }

  // Polls until check() gives { done: true, value }, or fails with what it saw last.
  async waitFor(what, check) {
    const end = Date.now() + kDeadline;
    for (;;) {
      const last = await check();
      if (last.done) return last.value;
      if (Date.now() > end) await this.fail(`no ${what} within ${kDeadline / 1000} s; last seen: ${last.seen}`);
      await new Promise(resolve => setTimeout(resolve, 100));
    }
  }

  state() {
    return this.page.evaluate(() => document.body.dataset.state);
  }

  async reach(state) {
    await this.waitFor(`${state} page`, async () => {
      const s = await this.state();
      return { done: s === state, seen: `page state ${s}` };
    });
  }

  async checkClean(step) {
    if (this.problems.length) await this.fail(`${step}: ${this.problems.join("; ")}`);
  }

  async save(name) {
    await this.page.screenshot({ path: path.join(this.output, `${this.name}-${name}.png`) });
  }
}

// The page's accessibility mirror: the control the program's focus is on,
// "window/object" by the program's names, as the canvas's active descendant.
export const focusedControl = page =>
  page.evaluate(() => {
    const id = document.getElementById("screen").getAttribute("aria-activedescendant");
    const element = id && document.getElementById(id);
    return element && `${element.closest("[role=dialog]").dataset.object}/${element.dataset.object}`;
  });

// An attribute of the mirror's element for the control "window/object" (null
// where the mirror has no such control or attribute).
export const mirrored = (page, name, attribute) =>
  page.evaluate(
    (name, attribute) => {
      const [window, object] = name.split("/");
      const element = document.querySelector(`#access [data-object="${window}"] [data-object="${object}"]`);
      return element?.getAttribute(attribute) ?? null;
    },
    name,
    attribute,
  );

// The verdict the answers give, as the desktop build's tool tells.
export const verdictOf = (desktop, answers) =>
  execFileSync(path.join(desktop, "tests", "tools", "verdict"), answers, { encoding: "utf8" });

// A text as the program gives it to assistive technology: no tatweel, runs
// of full stops one ellipsis, spaces and line breaks simplified.
export const spoken = text =>
  text.replace(/\u0640/g, "").replace(/\.{2,}/g, "\u2026").replace(/\s+/g, " ").trim();

// Two sets of answers that give different verdicts.
export const kFirstAnswers = ["s1a", "s2a", "s3a", "s4a", "s5a", "s6a", "s7a", "s8a", "s9a", "s10a"];
export const kSecondAnswers = ["s1c", "s2e", "s3e", "s4d", "s5d", "s6c", "s7c", "s8g", "s9e", "s10f"];
