// What the browser tests share: the built site served on 127.0.0.1, Debian's Chromium driven
// through playwright-core, the page's test mode, and the scenario language played with real
// pointer events.
//
// FELQUIST_WEB_SITE: the built site (default build-web/site); FELQUIST_WEB_MODULES: the
// node_modules the test packages were installed into (default build-web/tests/node_modules);
// FELQUIST_NATIVE: the desktop program (default build/app/felquist); FELQUIST_CHROMIUM: the
// browser (default /usr/bin/chromium).
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../../web/serve.mjs";

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const env = (name, fallback) => process.env[name] || fallback;
export const site = resolve(env("FELQUIST_WEB_SITE", join(root, "build-web/site")));
export const native = resolve(env("FELQUIST_NATIVE", join(root, "build/app/felquist")));
const modules = resolve(env("FELQUIST_WEB_MODULES", join(root, "build-web/tests/node_modules")));
const require = createRequire(join(modules, "noop.js"));
export const { chromium } = require("playwright-core");
export const { PNG } = require("pngjs");

// The machine has no network: the browser is told to reach for nothing outside.
const ARGS = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-background-networking",
  "--disable-component-update", "--no-first-run", "--disable-sync"];

/// Serves the site and launches the browser. WebGL draws through SwiftShader, the browser's own
/// CPU rasteriser, unless `angle` is "gl-egl": through the machine's GL (the benchmark's
/// comparison with the native renderer on the same rasteriser).
export async function start({ angle = "swiftshader" } = {}) {
  const { server, url } = await serve(site);
  const args = ARGS.map(a => a.startsWith("--use-angle=") ? `--use-angle=${angle}` : a);
  if (angle !== "swiftshader") args.push("--ignore-gpu-blocklist");
  const browser = await chromium.launch({ executablePath: env("FELQUIST_CHROMIUM", "/usr/bin/chromium"), args });
  return {
    url, browser,
    async close() {
      await browser.close();
      await new Promise(done => server.close(done));
    },
  };
}

/// A page in test mode (1024 x 768 canvas, pixel ratio 1, frames stepped by the test), loaded
/// and launched. Page errors fail the test that reads `errors`.
export async function openTestPage(context, url, seed = 1) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", e => errors.push(e.message));
  await page.goto(`${url}index.html?test=1&seed=${seed}`);
  await page.evaluate(() => window.felquist.ready);
  const box = await page.locator("#canvas").boundingBox();
  return { page, errors, box };
}

export const state = page => page.evaluate(() => window.felquist.state());
export const frames = (page, n, draw = true) => page.evaluate(([count, d]) => window.felquist.frames(count, d), [n, draw]);

/// Plays scenario lines in the page as the headless runner does: each pointer event, then one
/// frame; `wait S` is ceil(S * 60) frames. A design point (x, y) is the canvas's CSS point
/// (x, 768 - y). `onShot(name, lineNumber)` is called at every `shot NAME.png` line.
export class Player {
  constructor(page, box) {
    this.page = page;
    this.box = box;
    this.sent = 0;
    this.down = false;
  }

  async event(kind, x, y) {
    const px = this.box.x + x, py = this.box.y + 768 - y;
    const mouse = this.page.mouse;
    if (kind === "down") {
      await mouse.move(px, py);
      await mouse.down();
      this.down = true;
    } else if (kind === "move") {
      await mouse.move(px, py);
    } else {
      // A mouse lifts where it is: a move to another point first is one more event for the
      // game (the scripts lift where the last move went, so it does not happen there).
      if (px !== this.at?.[0] || py !== this.at?.[1]) {
        await mouse.move(px, py);
        if (this.down) this.sent++;
      }
      await mouse.up();
      this.down = false;
    }
    this.at = [px, py];
    this.sent++;
    // The browser delivers input on its own schedule: step only once the game has the event.
    await this.page.waitForFunction(n => window.felquist.received() >= n, this.sent, { polling: 1 });
    await frames(this.page, 1, false);
  }

  // The back key pressed and released (Escape unless `backKey` says Backspace), then one frame.
  async back() {
    for (const press of [true, false]) {
      if (press) await this.page.keyboard.down(this.backKey || "Escape");
      else await this.page.keyboard.up(this.backKey || "Escape");
      this.sent++;
      await this.page.waitForFunction(n => window.felquist.received() >= n, this.sent, { polling: 1 });
    }
    await frames(this.page, 1, false);
  }

  async line(text, onShot, lineNumber) {
    const words = text.replace(/#.*/, "").trim().split(/\s+/).filter(Boolean);
    if (words.length === 0) return;
    const [command, ...rest] = words;
    const n = rest.map(Number);
    switch (command) {
      case "wait": await frames(this.page, Math.max(0, Math.ceil(n[0] * 60 - 1e-6)), false); break;
      case "frames": await frames(this.page, n[0], false); break;
      case "down": case "move": case "up":
        if (n.length !== 2) throw new Error(`line ${lineNumber}: one pointer only in the page: ${text}`);
        await this.event(command, n[0], n[1]);
        break;
      case "tap": await this.event("down", n[0], n[1]); await this.event("up", n[0], n[1]); break;
      case "drag": {
        const [x1, y1, x2, y2] = n, steps = rest.length > 4 ? n[4] : 20;
        await this.event("down", x1, y1);
        for (let i = 1; i <= steps; i++) await this.event("move", x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
        await this.event("up", x2, y2);
        break;
      }
      case "shot":
        await this.page.evaluate(() => window.felquist.draw());
        await onShot(rest[0].replace(/\.png$/, ""), lineNumber); break;
      case "back": await this.back(); break;
      case "background": case "foreground":
        // As the browser tells of a hidden or shown tab.
        await this.page.evaluate(hidden => {
          Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
          document.dispatchEvent(new Event("visibilitychange"));
        }, command === "background");
        break;
      case "dump": break;
      default: throw new Error(`line ${lineNumber}: the page tests do not play "${command}"`);
    }
  }
}

/// The canvas as RGBA pixels (preserveDrawingBuffer keeps the last drawn frame).
export async function canvasPixels(page) {
  const url = await page.evaluate(() => document.getElementById("canvas").toDataURL("image/png"));
  return PNG.sync.read(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
}

/// How far two pictures of one size are apart: the worst channel's mean absolute difference
/// (0..255) and the share of pixels with some channel off by more than 32.
export function agreement(a, b) {
  if (a.width !== b.width || a.height !== b.height) throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  const total = [0, 0, 0];
  let off = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 4; c++) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      if (c < 3) total[c] += d;
      if (d > worst) worst = d;
    }
    if (worst > 32) off++;
  }
  const pixels = a.width * a.height;
  return { mean: Math.max(...total) / pixels, offBy32: off / pixels };
}
