// SPDX-FileCopyrightText: 2026 The Niromar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A new deploy reaches a returning user. SITE is a symbolic link to the built
// site, served at URL as common static hosts serve (Cache-Control:
// max-age=600, so that every file stays fresh in the browser's HTTP cache);
// the test visits build A (the site), then points the link at build B, the
// same site with one of the program's texts changed (the instructions
// window's title, in niromar.wasm) and its service worker stamped anew, and
// reloads: the first reload may still show A, the second must show B. At
// every visit the page is one build's whole, and every cache of the service
// worker's holds exactly its own build's files. In the engine NIROMAR_ENGINE
// names (engines.mjs).
//   node deploy_test.mjs URL SITE OUTPUT_DIR
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cpSync, readFileSync, readdirSync, readlinkSync, renameSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { Watched, engine, launch } from "./pagetools.mjs";

const [url, link, output] = process.argv.slice(2).map((argument, i) => (i ? path.resolve(argument) : argument));
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const buildA = readlinkSync(link);
const buildB = path.join(output, "deploy-b");

// A build's files and their digests, as its service worker should cache them.
const builtFiles = folder => {
  const files = new Map();
  // Not the compressed copies, which the server sends in the files' stead.
  for (const name of readdirSync(folder).filter(name => name !== "serviceworker.js" && !/\.(br|gz)$/.test(name)))
    files.set(name, createHash("sha256").update(readFileSync(path.join(folder, name))).digest("hex"));
  files.set("./", files.get("index.html"));
  return files;
};
const versionOf = folder =>
  readFileSync(path.join(folder, "serviceworker.js"), "utf8").match(/const version = "([^"]+)"/)[1];

// Build B: build A with the instructions window's title changed in the
// program (stored as UTF-16, the same length), stamped and compressed as the
// build does.
const makeBuildB = (titleA, titleB) => {
  rmSync(buildB, { recursive: true, force: true });
  cpSync(buildA, buildB, { recursive: true, preserveTimestamps: true });
  const wasmPath = path.join(buildB, "niromar.wasm");
  const wasm = readFileSync(wasmPath);
  const from = Buffer.from(titleA, "utf16le");
  const at = wasm.indexOf(from);
  if (at < 0 || wasm.indexOf(from, at + 1) >= 0)
    throw new Error(`the title "${titleA}" is not in niromar.wasm exactly once`);
  Buffer.from(titleB, "utf16le").copy(wasm, at);
  writeFileSync(wasmPath, wasm);
  execFileSync("cmake", [`-DSITE=${buildB}`, `-DTEMPLATE=${path.join(root, "web", "serviceworker.js.in")}`,
                         "-P", path.join(root, "web", "stamp.cmake")]);
  execFileSync("cmake", [`-DSITE=${buildB}`, "-P", path.join(root, "web", "compress.cmake")]);
};

// The site is now served from folder, at the same address.
const deploy = folder => {
  const next = `${link}.next`;
  symlinkSync(folder, next);
  renameSync(next, link);
};

const browser = await launch(path.join(output, `profile-${engine}-deploy`));
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const watched = new Watched(page, output, `${engine}-deploy`);
  // A look at the page that a navigation under way makes fail: taken again.
  const settledLook = (what, look) =>
    watched.waitFor(what, async () => {
      try {
        return await look();
      } catch (error) {
        return { done: false, seen: `the page navigating (${error.message})` };
      }
    });
  // The page running its program, and the instructions window's title as
  // the page's mirror of the windows gives it.
  const shownTitle = () =>
    settledLook("the instructions window", async () => {
      const title = await page.evaluate(() => document.body?.dataset.state === "running" &&
        document.querySelector("#access [role=dialog][data-object=Form3]")?.getAttribute("aria-label"));
      return { done: !!title, value: title, seen: "no instructions window" };
    });
  // Every cache's name and, file by file, the SHA-256 of what it holds.
  const caches = () =>
    page.evaluate(async () => {
      const hex = bytes => Array.from(new Uint8Array(bytes), b => b.toString(16).padStart(2, "0")).join("");
      const all = {};
      for (const name of await self.caches.keys()) {
        const cache = await self.caches.open(name);
        all[name] = {};
        for (const request of await cache.keys()) {
          const file = new URL(request.url).pathname.replace(/^.*\//, "") || "./";
          all[name][file] = hex(await crypto.subtle.digest("SHA-256", await (await cache.match(request)).arrayBuffer()));
        }
      }
      return all;
    });
  // Nothing but the builds' own caches, each holding its own build's files.
  const checkCaches = async (when, builds) => {
    const all = await caches();
    for (const [name, files] of Object.entries(all)) {
      const build = builds.find(b => b.version === name);
      if (!build) await watched.fail(`${when}: a cache of no build shown, ${name}`);
      const wrong = [...build.files].filter(([file, digest]) => files[file] !== digest).map(([file]) => file);
      const extra = Object.keys(files).filter(file => !build.files.has(file));
      if (wrong.length || extra.length)
        await watched.fail(`${when}: the cache ${name} holds another build's ${wrong.join(", ") || "-"}` +
                           ` and files of none ${extra.join(", ") || "-"}`);
    }
    return Object.keys(all);
  };

  // Build A, visited: the service worker in charge and its cache filled.
  await page.goto(url);
  const titleA = await shownTitle();
  const a = { version: versionOf(buildA), files: builtFiles(buildA), title: titleA };
  await settledLook("build A's service worker in charge, its files cached", async () => {
    const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
    const names = controlled ? await checkCaches("build A visited", [a]) : [];
    return { done: names.includes(a.version), seen: `controlled ${controlled}, caches ${names}` };
  });
  await watched.save("a");

  const titleB = [...titleA].reverse().join("");
  makeBuildB(titleA, titleB);
  const b = { version: versionOf(buildB), files: builtFiles(buildB), title: titleB };
  if (a.version === b.version) throw new Error("builds A and B have one version");
  deploy(buildB);

  // The first reload may show A while B is fetched, never anything else.
  await page.reload();
  const first = await shownTitle();
  if (first !== titleA && first !== titleB)
    await watched.fail(`after the first reload the title is "${first}", neither A's "${titleA}" nor B's "${titleB}"`);
  console.log(`first reload after the deploy: build ${first === titleA ? "A" : "B"}`);
  await settledLook("build B's service worker installed", async () => {
    const installing = await page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration())?.installing);
    // Filled while it installs: looked into once it has.
    const names = installing ? [] : await checkCaches("after the first reload", [a, b]);
    return { done: !installing && names.includes(b.version), seen: `installing ${installing}, caches ${names}` };
  });

  // The second reload shows B, from B's cache alone.
  await page.reload();
  const second = await shownTitle();
  await watched.save("b");
  if (second !== titleB)
    await watched.fail(`after the second reload the title is "${second}", not B's "${titleB}" (A's is "${titleA}")`);
  await settledLook("build A's cache gone", async () => {
    const names = await checkCaches("after the second reload", [b]);
    return { done: names.length === 1 && names[0] === b.version, seen: `caches ${names}` };
  });
  await watched.checkClean("the deploy");
  console.log(`a new deploy in ${engine}: build B shown by the second reload, every cache its own build's`);
} finally {
  await browser.close();
  deploy(buildA);
}
