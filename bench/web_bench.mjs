// The web build's figures, in Debian's Chromium, headless, its WebGL drawn by SwiftShader (as
// in the tests) and then by Mesa's llvmpipe (as natively):
// - a busy screen's frame: the whole morning played in the test mode up to the dressed boy
//   (the demo's screen with the most draw calls and quads together), then rounds of frames,
//   each stepped, drawn and waited for (a one-pixel read), the median round's frame;
// - page load to the first drawn frame, from a fresh browser context (nothing cached);
// - the download: each file of the site and the total, raw and gzip.
// Compare the frames with bench/gles_bench's figure for the same screen (the native GL ES
// renderer on llvmpipe).
//   node bench/web_bench.mjs [ROUNDS [FRAMES]]   (default 7 rounds of 20 frames)
// It uses what `bash scripts/web.sh --test` builds and installs (see tests/web/support.mjs).
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { Player, openTestPage, root, site, start } from "../tests/web/support.mjs";

const rounds = Number(process.argv[2] || 7), perRound = Number(process.argv[3] || 20);
const BUSY_SHOT = "dress-up-4-dressed";
const median = xs => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The frame and the load in one browser, WebGL drawn through `angle` (tests/web/support.mjs).
async function measureIn(angle) {
  const web = await start({ angle });
  try {
    // Load to the first drawn frame, five fresh contexts, the median.
    const loads = [];
    for (let i = 0; i < 5; i++) {
      const context = await web.browser.newContext({ viewport: { width: 1100, height: 800 } });
      const page = await context.newPage();
      await page.goto(`${web.url}index.html?test=1&seed=1`);
      loads.push(await page.evaluate(async () => {
        await window.felquist.ready;
        window.felquist.frames(1);
        const gl = document.getElementById("canvas").getContext("webgl");
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
        return performance.now();
      }));
      await context.close();
    }

    const context = await web.browser.newContext({ viewport: { width: 1100, height: 800 } });
    const { page, box } = await openTestPage(context, web.url, 1);
    const player = new Player(page, box);
    const script = readFileSync(join(root, "tests/scenarios/whole_morning.script"), "utf8").split("\n");
    let reached = false;
    for (let i = 0; i < script.length && !reached; i++) {
      await player.line(script[i], async name => { reached = name === BUSY_SHOT; }, i + 1);
    }
    if (!reached) throw new Error(`the script has no shot ${BUSY_SHOT}`);
    const scene = (await page.evaluate(() => window.felquist.state())).scene;
    // kind 0: the whole frame, each waited for; 1: the step alone; 2: the drawing alone (and the
    // wait for it); 3: the drawing's calls alone (the engine's side, not waited for); 4: whole
    // frames back to back, only the round's last waited for (as a page's frames follow each other).
    const measure = kind => page.evaluate(([rounds, perRound, kind]) => {
      const gl = document.getElementById("canvas").getContext("webgl");
      const pixel = new Uint8Array(4);
      const out = [];
      for (let r = 0; r < rounds; r++) {
        const t0 = performance.now();
        for (let f = 0; f < perRound; f++) {
          if (kind === 2 || kind === 3) window.felquist.draw(); else window.felquist.frames(1, kind !== 1);
          if (kind === 0 || kind === 2 || (kind === 4 && f + 1 === perRound)) gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        }
        out.push((performance.now() - t0) / perRound);
      }
      return out;
    }, [rounds, perRound, kind]);
    const whole = median(await measure(0)), step = median(await measure(1)), draw = median(await measure(2));
    const calls = median(await measure(3)), flowing = median(await measure(4));
    await context.close();

    console.log(`${angle}: busy screen (${scene} at ${BUSY_SHOT}): frame ${whole.toFixed(3)} ms; its step ${step.toFixed(3)} ms, ` +
      `its drawing ${draw.toFixed(3)} ms, of which the calls ${calls.toFixed(3)} ms; back to back ${flowing.toFixed(3)} ms ` +
      `(medians of ${rounds} rounds of ${perRound}; the frame and the drawing waited for)`);
    console.log(`${angle}: page load to the first drawn frame: ${median(loads).toFixed(0)} ms (median of ${loads.length} cold loads)`);
  } finally {
    await web.close();
  }
}

// SwiftShader as the tests draw; Mesa's llvmpipe through ANGLE, the rasteriser of the native
// figure (gles_bench).
await measureIn("swiftshader");
await measureIn("gl-egl");

let raw = 0, packed = 0;
for (const name of readdirSync(site).sort()) {
  const file = join(site, name);
  if (!statSync(file).isFile()) continue;
  const bytes = readFileSync(file);
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`  ${name.padEnd(22)} ${(bytes.length / 1024).toFixed(0).padStart(7)} KiB  gzip ${(gz / 1024).toFixed(0).padStart(7)} KiB`);
}
console.log(`download: ${(raw / 1048576).toFixed(2)} MiB, gzip ${(packed / 1048576).toFixed(2)} MiB`);
